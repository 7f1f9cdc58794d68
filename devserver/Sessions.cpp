/*
 * Keeps one login per account and the answers its requests may be resent for. A token leads
 * through `mAccountByToken` to its session, where `Admit` finds the kept answer or lets the number
 * through as new; `Remember` then files the new answer and evicts what exceeds the bounds. One
 * counter, `mAge`, stamps both answers and uses, so the front of each age map is its oldest entry.
 * `InUse` decides which map an entry lies in, so entries must move whenever it changes.
 */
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
    // Without a kept answer, a number counts as new only above the mark. After 1 to 257 are
    // answered in turn, 1 is forgotten, so its resend is refused instead of running twice, while
    // 258 passes.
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
        // Copied before `End` destroys the session that holds it. `End` drops the old login's
        // tokens, so this one is mapped again afterwards for `Of` to find and `Check` to refuse as
        // expired.
        lastToken = earlier->second.mToken;
        mAccountByToken.erase(lastToken);
        End(accountId);
        mAccountByToken[lastToken] = accountId;
    }
    Session& session = mByAccount.emplace(accountId, Session(accountId, token)).first->second;
    session.mLastLoginToken = std::move(lastToken);
    mAccountByToken[token] = accountId;
    Used(session);
    // Never the login just begun, which is the newest of the new ones.
    if (mByAccount.size() > kMostLogins)
        End((mNewLoginsByUse.size() > 1 ? mNewLoginsByUse : mLoginsInUseByUse).begin()->second);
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
    // With no answers left, the next call finds every earlier token unused and unmaps it. In the
    // other order some would stay mapped to an account without a login, and `Of` would throw from
    // `at`.
    ForgetAll(session);
    ForgetUnusedTokens(session);
    mAccountByToken.erase(session.mToken);
    mAccountByToken.erase(session.mLastLoginToken);
    LoginsLike(session).erase(session.mLastUse);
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
        Forget(session, earlier);
    // Must run before `LatestOf` is used below, as it may switch the login to the in-use maps.
    Answered(session);
    const uint64_t age = ++mAge;
    const bool latest = session.mAnswers.empty() || session.mAnswers.rbegin()->first < sequence;
    if (latest && !session.mAnswers.empty())
    {
        // The answer that was the latest joins those that give way to every login's newer ones.
        Session::Answered& before = session.mAnswers.rbegin()->second;
        before.Latest = false;
        mLatestBytes -= before.Answer.size();
        mAnswerBytes += before.Answer.size();
        LatestOf(session).erase(before.Age);
        mAnswersByAge.emplace(before.Age, std::pair(session.AccountId(), session.mAnswers.rbegin()->first));
    }
    (latest ? mLatestBytes : mAnswerBytes) += answer.size();
    session.mAnswers.emplace(sequence, Session::Answered{token, std::move(answer), age, latest});
    (latest ? LatestOf(session) : mAnswersByAge).emplace(age, std::pair(session.AccountId(), sequence));
    if (session.mAnswers.size() > kAnswersPerLogin)
        Forget(session, session.mAnswers.begin());
    // The answer just given stays, however large, as its request may be resent at once.
    while (mAnswerBytes > kAnswerBytes && !mAnswersByAge.empty() && mAnswersByAge.begin()->first != age)
    {
        // A copy, since `Forget` erases the map entry that this pair comes from.
        const auto [accountId, oldest] = mAnswersByAge.begin()->second;
        Session& holder = mByAccount.at(accountId);
        Forget(holder, holder.mAnswers.find(oldest));
    }
    Used(session);
    // The new logins' give way first; the answer just given, the newest of all, stays.
    while (mLatestBytes > kLatestAnswerBytes && mLatestOfNew.size() + mLatestInUse.size() > 1)
    {
        // If the answer just given is at the front of the new ones, it is alone there, being the
        // newest, so a login in use gives way instead.
        const auto& byAge = mLatestOfNew.empty() || mLatestOfNew.begin()->first == age ? mLatestInUse : mLatestOfNew;
        const auto [accountId, oldest] = byAge.begin()->second;
        Session& idle = mByAccount.at(accountId);
        Forget(idle, idle.mAnswers.find(oldest));
    }
    if (!session.mEarlierTokens.empty())
        ForgetUnusedTokens(session);
}

void Sessions::Used(Session& session)
{
    // `mLastUse` is the key, so the old entry goes before it changes. A login just begun has 0,
    // which no entry uses, as `mAge` is raised first.
    LoginsLike(session).erase(session.mLastUse);
    session.mLastUse = ++mAge;
    LoginsLike(session).emplace(session.mLastUse, session.AccountId());
}

void Sessions::Answered(Session& session)
{
    if (session.InUse() || session.mAnswered + 1 < kRequestsOfALoginInUse)
    {
        ++session.mAnswered;
        return;
    }
    // The login and its latest answer move to those of the logins in use.
    mNewLoginsByUse.erase(session.mLastUse);
    // The highest number kept need not be marked latest: once the latest answer was itself
    // forgotten, those left lie in `mAnswersByAge` and stay there.
    const auto latest = session.mAnswers.empty() || !session.mAnswers.rbegin()->second.Latest
                            ? session.mAnswers.end()
                            : std::prev(session.mAnswers.end());
    if (latest != session.mAnswers.end())
        mLatestOfNew.erase(latest->second.Age);
    ++session.mAnswered;
    mLoginsInUseByUse.emplace(session.mLastUse, session.AccountId());
    if (latest != session.mAnswers.end())
        mLatestInUse.emplace(latest->second.Age, std::pair(session.AccountId(), latest->first));
}

void Sessions::Forget(Session& session, std::map<int, Session::Answered>::iterator answer)
{
    // Answers may go by age rather than by number, so the mark only rises: forgetting 5 and then 3
    // leaves it at 5.
    session.mForgottenUpTo = std::max(session.mForgottenUpTo, answer->first);
    (answer->second.Latest ? mLatestBytes : mAnswerBytes) -= answer->second.Answer.size();
    (answer->second.Latest ? LatestOf(session) : mAnswersByAge).erase(answer->second.Age);
    session.mAnswers.erase(answer);
}

void Sessions::ForgetAll(Session& session)
{
    while (!session.mAnswers.empty())
        Forget(session, session.mAnswers.begin());
}

void Sessions::ForgetUnusedTokens(Session& session)
{
    // A token stays mapped while a kept answer carries it, or the resent request could not find
    // its login.
    std::erase_if(session.mEarlierTokens, [&](const std::string& token) {
        if (std::ranges::any_of(session.mAnswers, [&](const auto& answer) { return answer.second.Token == token; }))
            return false;
        mAccountByToken.erase(token);
        return true;
    });
}
} // namespace DevServer
