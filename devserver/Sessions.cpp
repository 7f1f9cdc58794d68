#include "devserver/Sessions.h"

#include "devserver/Refusal.h"
#include "engine/io/Crypto.h"
#include "engine/runtime/OrderedMap.h"
#include "engine/runtime/Strings.h"

#include <algorithm>

namespace DevServer
{
namespace
{
constexpr size_t kTokenBytes = 16;
} // namespace

const std::string* Session::Admit(const std::string& token, int sequence) const
{
    const Answered* answered = FindValue(mAnswers, sequence);
    // The request that renewed the token is resent with the old one.
    if (!answered || answered->Token != token)
        Check(token);
    Require(answered || sequence > mForgottenUpTo, "InvalidSequenceId");
    return answered ? &answered->Answer : nullptr;
}

void Session::Check(const std::string& token) const
{
    Require(token == mToken, "ExpiredToken");
}

std::string Sessions::NewToken()
{
    return Strings::ToHex(Crypto::RandomBytes(kTokenBytes));
}

void Sessions::Begin(uint64_t accountId, const std::string& token)
{
    std::string lastToken;
    if (const auto earlier = mByAccount.find(accountId); earlier != mByAccount.end())
    {
        lastToken = earlier->second.mToken;
        mAccountByToken.erase(lastToken);
        End(accountId);
        mAccountByToken[lastToken] = accountId;
    }
    Session& session = mByAccount.emplace(accountId, Session(accountId, token)).first->second;
    session.mLastLoginToken = std::move(lastToken);
    mAccountByToken[token] = accountId;
}

void Sessions::Renew(Session& session, const std::string& token)
{
    // The old token is forgotten once no kept answer was given under it, the renewing request's own among them.
    session.mEarlierTokens.push_back(std::exchange(session.mToken, token));
    mAccountByToken[token] = session.AccountId();
}

void Sessions::End(uint64_t accountId)
{
    const auto found = mByAccount.find(accountId);
    if (found == mByAccount.end())
        return;
    Session& session = found->second;
    ForgetAll(session);
    ForgetUnusedTokens(session);
    mAccountByToken.erase(session.mToken);
    mAccountByToken.erase(session.mLastLoginToken);
    mByAccount.erase(found);
}

Session& Sessions::Of(const std::string& token)
{
    const uint64_t* accountId = FindValue(mAccountByToken, token);
    Require(accountId, "InvalidToken");
    return mByAccount.at(*accountId);
}

Session& Sessions::Current(const std::string& token)
{
    Session& session = Of(token);
    session.Check(token);
    return session;
}

void Sessions::Remember(Session& session, const std::string& token, int sequence, std::string answer)
{
    if (const auto earlier = session.mAnswers.find(sequence); earlier != session.mAnswers.end())
    {
        mAnswerBytes -= earlier->second.Answer.size();
        mAnswersByAge.erase(earlier->second.Age);
        session.mAnswers.erase(earlier);
    }
    const uint64_t age = ++mAge;
    mAnswerBytes += answer.size();
    session.mAnswers.emplace(sequence, Session::Answered{token, std::move(answer), age});
    mAnswersByAge.emplace(age, std::pair(session.AccountId(), sequence));
    if (session.mAnswers.size() > kAnswersPerLogin)
        Forget(session, session.mAnswers.begin());
    // The answer just given stays, however large, as its request may be resent at once.
    while (mAnswerBytes > kAnswerBytes && mAnswersByAge.size() > 1)
    {
        const auto [accountId, oldest] = mAnswersByAge.begin()->second;
        Session& holder = mByAccount.at(accountId);
        Forget(holder, holder.mAnswers.find(oldest));
    }
    if (!session.mEarlierTokens.empty())
        ForgetUnusedTokens(session);
}

void Sessions::Forget(Session& session, std::map<int, Session::Answered>::iterator answer)
{
    session.mForgottenUpTo = std::max(session.mForgottenUpTo, answer->first);
    mAnswerBytes -= answer->second.Answer.size();
    mAnswersByAge.erase(answer->second.Age);
    session.mAnswers.erase(answer);
}

void Sessions::ForgetAll(Session& session)
{
    while (!session.mAnswers.empty())
        Forget(session, session.mAnswers.begin());
}

void Sessions::ForgetUnusedTokens(Session& session)
{
    std::erase_if(session.mEarlierTokens, [&](const std::string& token) {
        if (std::ranges::any_of(session.mAnswers, [&](const auto& answer) { return answer.second.Token == token; }))
            return false;
        mAccountByToken.erase(token);
        return true;
    });
}
} // namespace DevServer
