#include "devserver/Sessions.h"

#include "devserver/Refusal.h"
#include "engine/io/Crypto.h"
#include "engine/runtime/OrderedMap.h"
#include "engine/runtime/Strings.h"

namespace DevServer
{
namespace
{
constexpr size_t kTokenBytes = 16;
constexpr size_t kRememberedAnswers = 256;
} // namespace

const std::string* Session::Admit(const std::string& token, int sequence) const
{
    const Answered* answered = FindValue(mAnswers, sequence);
    // The request that renewed the token is resent with the old one.
    Require(token == mToken || (answered && answered->Token == token), "ExpiredToken");
    Require(answered || sequence > mForgottenUpTo, "InvalidSequenceId");
    return answered ? &answered->Answer : nullptr;
}

void Session::Remember(const std::string& token, int sequence, std::string answer)
{
    mAnswers[sequence] = {token, std::move(answer)};
    if (mAnswers.size() > kRememberedAnswers)
        mForgottenUpTo = mAnswers.extract(mAnswers.begin()).key();
}

std::string Sessions::NewToken()
{
    return Strings::ToHex(Crypto::RandomBytes(kTokenBytes));
}

void Sessions::Begin(uint64_t accountId, const std::string& token)
{
    mByAccount.insert_or_assign(accountId, Session(accountId, token));
    mAccountByToken[token] = accountId;
}

void Sessions::Renew(Session& session, const std::string& token)
{
    session.SetToken(token);
    mAccountByToken[token] = session.AccountId();
}

Session& Sessions::Of(const std::string& token)
{
    const uint64_t* accountId = FindValue(mAccountByToken, token);
    Require(accountId, "InvalidToken");
    return mByAccount.at(*accountId);
}
} // namespace DevServer
