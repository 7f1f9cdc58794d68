#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace DevServer
{
// One login of an account.
class Session
{
public:
    Session(uint64_t accountId, std::string token) : mAccountId(accountId), mToken(std::move(token)) {}

    uint64_t AccountId() const { return mAccountId; }
    const std::string& Token() const { return mToken; }
    void SetToken(std::string token) { mToken = std::move(token); }

    // The answer already given to this request, or null when it is new. Refuses a token or number that is outdated.
    const std::string* Admit(const std::string& token, int sequence) const;
    void Remember(const std::string& token, int sequence, std::string answer);

private:
    struct Answered
    {
        std::string Token;
        std::string Answer;
    };

    uint64_t mAccountId;
    std::string mToken;
    std::map<int, Answered> mAnswers;
    int mForgottenUpTo = 0;
};

// The current login of each account. Logins end with the server, so no token is ever stored.
class Sessions
{
public:
    static std::string NewToken();

    // Ends the account's earlier login.
    void Begin(uint64_t accountId, const std::string& token);
    void Renew(Session& session, const std::string& token);
    // The login that the token belongs to; refuses any other token.
    Session& Of(const std::string& token);

private:
    std::map<uint64_t, Session> mByAccount;
    std::map<std::string, uint64_t> mAccountByToken;
};
} // namespace DevServer
