#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace DevServer
{
// One login of an account.
class Session
{
public:
    Session(uint64_t accountId, std::string token) : mAccountId(accountId), mToken(std::move(token)) {}

    uint64_t AccountId() const { return mAccountId; }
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
    };

    uint64_t mAccountId;
    std::string mToken;
    // The tokens that this login renewed, which its requests answered under them are resent with.
    std::vector<std::string> mEarlierTokens;
    // The token of the account's login before this one, which is refused as expired rather than as unknown.
    std::string mLastLoginToken;
    std::map<int, Answered> mAnswers;
    int mForgottenUpTo = 0;
};

// The current login of each account, with the answers that its requests are resent for. Logins end with the server,
// so no token is ever stored. What all logins keep is bounded together, as accounts are free to make: the oldest
// answers of all give way first.
class Sessions
{
public:
    // A login keeps the answers to its latest requests, as many as this.
    static constexpr size_t kAnswersPerLogin = 256;
    // What the answers that every login keeps may hold together, in bytes: some hundreds of the largest, a whole
    // account's state.
    static constexpr size_t kAnswerBytes = 16 << 20;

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
    size_t AnswerBytes() const { return mAnswerBytes; }
    size_t Tokens() const { return mAccountByToken.size(); }

private:
    void Forget(Session& session, std::map<int, Session::Answered>::iterator answer);
    void ForgetAll(Session& session);
    // Lets go of the earlier tokens that no kept answer was given under.
    void ForgetUnusedTokens(Session& session);

    std::map<uint64_t, Session> mByAccount;
    std::map<std::string, uint64_t> mAccountByToken;
    // Every kept answer by age, oldest first: its login's account and its sequence number.
    std::map<uint64_t, std::pair<uint64_t, int>> mAnswersByAge;
    uint64_t mAge = 0;
    size_t mAnswerBytes = 0;
};
} // namespace DevServer
