#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace DevServer
{
// A login that has been answered as many in-game requests as this is in use; one answered fewer is new, as each of a
// crowd of logins made only to push others out is.
inline constexpr int kRequestsOfALoginInUse = 2;

// One login of an account.
class Session
{
public:
    Session(uint64_t accountId, std::string token) : mAccountId(accountId), mToken(std::move(token)) {}

    uint64_t AccountId() const { return mAccountId; }
    bool InUse() const { return mAnswered >= kRequestsOfALoginInUse; }
    const std::string& Token() const { return mToken; }

    // The answer already given to this request, or null when it is new. Refuses a token or number that is outdated.
    const std::string* Admit(const std::string& token, int sequence) const;
    // Refuses a token that a newer one has replaced, as every request that carries a token must.
    void Check(const std::string& token) const;

private:
    friend class Sessions;
    struct Answered
    {
        std::string Token;
        std::string Answer;
        // Its place among the answers that every login keeps.
        uint64_t Age = 0;
        // The answer to the login's latest request, which stays whatever other logins ask.
        bool Latest = false;
    };

    uint64_t mAccountId;
    std::string mToken;
    // The tokens that this login renewed, which its requests answered under them are resent with.
    std::vector<std::string> mEarlierTokens;
    // The token of the account's login before this one, which is refused as expired rather than as unknown.
    std::string mLastLoginToken;
    std::map<int, Answered> mAnswers;
    int mForgottenUpTo = 0;
    // When it last began or was answered, among every login's.
    uint64_t mLastUse = 0;
    int mAnswered = 0;
};

// The current login of each account, with the answers that its requests are resent for. Logins end with the server,
// so no token is ever stored. A login's answer to its latest request stays until that login asks again, whatever other
// logins ask, as that is the one a player's retry resends. What all logins keep is bounded together, as accounts are
// free to make: of the answers before each login's latest, the oldest of all give way first; the latest answers and the
// logins are bounded apart, and beyond those bounds a new login gives way before one in use (see
// `kRequestsOfALoginInUse`), the longest idle first, so that a crowd of new logins pushes out only its own.
class Sessions
{
public:
    // A login keeps the answers to its latest requests, as many as this.
    static constexpr size_t kAnswersPerLogin = 256;
    // What the answers before each login's latest may hold together, in bytes: some hundreds of the largest, a whole
    // account's state.
    static constexpr size_t kAnswerBytes = 16 << 20;
    // What the latest answers of all logins may hold together: a thousand of the largest.
    static constexpr size_t kLatestAnswerBytes = 64 << 20;
    // Beyond this many logins, the new one idle longest ends, or where none is new, the one idle longest.
    static constexpr size_t kMostLogins = 1 << 16;

    static std::string NewToken();

    // Ends the account's earlier login, whose token is refused as expired until the next one begins.
    void Begin(uint64_t accountId, const std::string& token);
    void Renew(Session& session, const std::string& token);
    // As the account goes: its tokens are refused from now on.
    void End(uint64_t accountId);
    // The login that the token belongs to; refuses any other token.
    Session& Of(const std::string& token);
    // The login whose token it is now: for what the token opens outside the game's routes, which resend nothing.
    Session& Current(const std::string& token);
    void Remember(Session& session, const std::string& token, int sequence, std::string answer);

    // What the answers that are kept hold, in bytes, and how many tokens are known.
    size_t AnswerBytes() const { return mAnswerBytes + mLatestBytes; }
    size_t Tokens() const { return mAccountByToken.size(); }
    size_t Logins() const { return mByAccount.size(); }

private:
    void Forget(Session& session, std::map<int, Session::Answered>::iterator answer);
    void ForgetAll(Session& session);
    // Lets go of the earlier tokens that no kept answer was given under.
    void ForgetUnusedTokens(Session& session);
    void Used(Session& session);
    // Counts an answer of the login's, which may put it in use.
    void Answered(Session& session);
    std::map<uint64_t, std::pair<uint64_t, int>>& LatestOf(const Session& session)
    {
        return session.InUse() ? mLatestInUse : mLatestOfNew;
    }
    std::map<uint64_t, uint64_t>& LoginsLike(const Session& session)
    {
        return session.InUse() ? mLoginsInUseByUse : mNewLoginsByUse;
    }

    std::map<uint64_t, Session> mByAccount;
    std::map<std::string, uint64_t> mAccountByToken;
    // Every kept answer but the logins' latest by age, oldest first: its login's account and its sequence number.
    std::map<uint64_t, std::pair<uint64_t, int>> mAnswersByAge;
    // The same for the logins' latest answers, those of new logins apart from those of logins in use.
    std::map<uint64_t, std::pair<uint64_t, int>> mLatestOfNew;
    std::map<uint64_t, std::pair<uint64_t, int>> mLatestInUse;
    // The account of every login, by its last use, the longest idle first, the new ones apart from those in use.
    std::map<uint64_t, uint64_t> mNewLoginsByUse;
    std::map<uint64_t, uint64_t> mLoginsInUseByUse;
    uint64_t mAge = 0;
    size_t mAnswerBytes = 0;
    size_t mLatestBytes = 0;
};
} // namespace DevServer
