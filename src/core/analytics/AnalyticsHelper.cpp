/*
 * Turns game moments into named analytics events. The public calls build a name from their
 * arguments, and most pass it to LogWithLevel, which adds the account level; all of them end in
 * LogCustomEvent, which hands the event to AnalyticsService. SetUserID is different: it writes the
 * player's id and properties into the service and sends no event. The account level also goes out
 * as a push tag, at SetUserID and at each level up.
 */
#include "core/analytics/AnalyticsHelper.h"

#include "core/analytics/IPlatformPushTags.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/LocalizationBase.h"
#include "core/text/LocalizationUtility.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Strings.h"
#include "engine/scene/Scenes.h"

using namespace Enumerations;

namespace
{
// One spelling for the event parameter, the user property and the push tag.
constexpr const char* kAccountLevel = "AccountLevel";

// Gives 0 while there is no user data, so events that carry the level can be sent before it
// exists.
int AccountLevel()
{
    return DataManager::UserData() ? DataManager::UserData()->AccountLevel : 0;
}

void SendLevelTag()
{
    // Without an IPlatformPushTags in the scene the tag is simply not sent.
    if (const Ref<IPlatformPushTags> tags = Scenes::Find<IPlatformPushTags>())
        tags->SendTag(kAccountLevel, ToText(AccountLevel()));
}

void LogWithLevel(std::string name)
{
    AnalyticsHelper::LogCustomEvent(std::move(name), kAccountLevel, ToText(AccountLevel()));
}

// Difficulties whose names begin with the same letter would share their event names.
std::string Initial(StageDifficulty difficulty)
{
    return Strings::ToLower(EnumName(difficulty).substr(0, 1));
}

// With the initial "n", chapter 3, stage 7, first set and the action "start", the name is
// Nadv_n_307_first_start. The stage is padded to two digits, which keeps chapter 1 stage 11 (111)
// apart from chapter 11 stage 1 (1101).
std::string StageEventName(StageDifficulty difficulty, int chapter, int stage, bool first, std::string_view action)
{
    return Format("Nadv_{0}_{1}{2:D2}{3}_{4}", Initial(difficulty), chapter, stage, first ? "_first" : "", action);
}

// A type without a prefix gives nullopt, and LogTempleStart then sends no event.
std::optional<std::string_view> TemplePrefix(DailyDungeonType type)
{
    switch (type)
    {
    case DailyDungeonType::Piece: return "temple_piece_";
    case DailyDungeonType::Class: return "temple_class_";
    case DailyDungeonType::Attribute: return "temple_element_";
    default: return std::nullopt;
    }
}

// Ten summons of the kind PremiumSoulSummon give PremiumSoulSummon_10, a single one
// PremiumSoulSummon_1.
void LogSummon(std::string_view kind, bool isTen)
{
    LogWithLevel(Format("{0}_{1}", kind, isTen ? 10 : 1));
}

std::string BootstrapName(int step, std::string_view stepName)
{
    return Format("Bootstrap_{0}_{1}", step, stepName);
}
} // namespace

void AnalyticsHelper::LogCustomEvent(std::string name, std::vector<AnalyticsParameter> parameters)
{
    AnalyticsService::Instance().Send({std::move(name), std::move(parameters)});
}

void AnalyticsHelper::LogCustomEvent(std::string name, std::string parameter, AnalyticsParameter::Content value)
{
    LogCustomEvent(std::move(name), {{std::move(parameter), std::move(value)}});
}

void AnalyticsHelper::SetUserID(std::string serverName, std::string serverMode)
{
    AnalyticsService& service = AnalyticsService::Instance();
    // The user data must exist by now, since the id is read straight from it.
    service.UserId = ToText(DataManager::UserData()->ID);
    service.UserProperties[kAccountLevel] = ToText(AccountLevel());
    service.UserProperties["Server"] = std::move(serverName);
    service.UserProperties["ServerMode"] = std::move(serverMode);
    service.UserProperties["AccountNation"] = EnumName(DataManager::AccountNation);
    service.UserProperties["SystemNation"] = EnumName(LocalizationUtility::GetSystemDefaultCountry());
    service.UserProperties["Language"] = EnumName(LocalizationBase::Language());
    SendLevelTag();
}

void AnalyticsHelper::LogAccountLevelUp(int beforeLevel, int currentLevel)
{
    AnalyticsService::Instance().UserProperties[kAccountLevel] = ToText(beforeLevel);
    // The event carries the new level as a number, while LogWithLevel sends it as text. The push
    // tag takes its level from the user data and not from currentLevel, so the user data has to be
    // updated first for the tag to show the new level.
    LogCustomEvent("acc_level", kAccountLevel, currentLevel);
    SendLevelTag();
}

void AnalyticsHelper::LogStageStart(StageDifficulty difficulty, int chapter, int stage, bool first)
{
    LogWithLevel(StageEventName(difficulty, chapter, stage, first, "start"));
}

void AnalyticsHelper::LogStageSweep(StageDifficulty difficulty, int chapter, int stage, int sweepCount, bool first)
{
    // Builds its own parameter list because it sends two values; both are numbers here, not text.
    LogCustomEvent(StageEventName(difficulty, chapter, stage, first, "ticket"),
                   {{kAccountLevel, AccountLevel()}, {"SweepCount", sweepCount}});
}

void AnalyticsHelper::LogStageClear(StageDifficulty difficulty, int chapter, int stage, bool first)
{
    LogWithLevel(StageEventName(difficulty, chapter, stage, first, "clear"));
}

void AnalyticsHelper::LogStageFail(StageDifficulty difficulty, int chapter, int stage, bool first)
{
    LogWithLevel(StageEventName(difficulty, chapter, stage, first, "fail"));
}

// The name says first_clear on every call, so telling a first clear from a repeat is up to the
// caller. Chapter 3 with the initial "n" gives Nadv_first_clear_n_c3.
void AnalyticsHelper::LogChapterClear(StageDifficulty difficulty, int chapter)
{
    LogWithLevel(Format("Nadv_first_clear_{0}_c{1}", Initial(difficulty), chapter));
}

void AnalyticsHelper::LogTempleStart(DailyDungeonType type, StageDifficulty difficulty,
                                     Enumerations::DayOfWeek dayOfWeek, bool isGem)
{
    if (const auto prefix = TemplePrefix(type))
        LogWithLevel(Format("{0}{1}_{2}_{3}", *prefix, difficulty, dayOfWeek, isGem ? "gem" : "bp"));
}

void AnalyticsHelper::LogStory(int season, int chapter, int order, bool skip)
{
    LogWithLevel(Format("story_s{0}_{1}_{2}_{3}", season, chapter, order, skip ? "_skip" : ""));
}

void AnalyticsHelper::LogPremiumSoulSummon(bool isTen)
{
    LogSummon("PremiumSoulSummon", isTen);
}

void AnalyticsHelper::LogPremiumRuneSummon(bool isTen)
{
    LogSummon("PremiumRuneSummon", isTen);
}

void AnalyticsHelper::LogEventPremiumSoulSummon(bool isTen)
{
    LogSummon("EventPremiumSoulSummon", isTen);
}

void AnalyticsHelper::LogDailyMission(int sorting)
{
    LogWithLevel(Format("Mission_Daily_{0}_Clear", sorting));
}

// Bootstrap events carry no account level; the other overload adds one argument of the caller's
// choice.
void AnalyticsHelper::LogBootstrap(int step, std::string_view stepName)
{
    LogCustomEvent(BootstrapName(step, stepName));
}

void AnalyticsHelper::LogBootstrap(int step, std::string_view stepName, std::string argName,
                                   AnalyticsParameter::Content argValue)
{
    LogCustomEvent(BootstrapName(step, stepName), std::move(argName), std::move(argValue));
}

void AnalyticsHelper::LogTutorial(std::string_view stepName)
{
    LogCustomEvent(Format("Ntuto_{0}", stepName));
}
