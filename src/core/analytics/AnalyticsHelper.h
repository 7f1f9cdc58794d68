/*
 * Declares the calls by which features report to analytics. Callers pass plain facts such as a
 * chapter or a flag, and the event names are put together behind these methods; LogCustomEvent
 * stays open for events that need a name of their own.
 */
#pragma once

#include "core/analytics/AnalyticsService.h"
#include "core/data/enums/CommonEnums.h"
#include "core/data/enums/ContentEnums.h"

// Names and sends the game's analytics events.
class AnalyticsHelper
{
public:
    using StageDifficulty = Enumerations::StageDifficulty;

    static void LogCustomEvent(std::string name, std::vector<AnalyticsParameter> parameters = {});
    // Shorthand for an event with exactly one parameter.
    static void LogCustomEvent(std::string name, std::string parameter, AnalyticsParameter::Content value);

    // Describes the logged-in player to the service. The two texts come from the server information.
    static void SetUserID(std::string serverName, std::string serverMode);
    static void LogAccountLevelUp(int beforeLevel, int currentLevel);

    // Setting first adds _first to the name, so those events are counted apart from the rest.
    static void LogStageStart(StageDifficulty difficulty, int chapter, int stage, bool first);
    static void LogStageSweep(StageDifficulty difficulty, int chapter, int stage, int sweepCount, bool first);
    static void LogStageClear(StageDifficulty difficulty, int chapter, int stage, bool first);
    static void LogStageFail(StageDifficulty difficulty, int chapter, int stage, bool first);
    static void LogChapterClear(StageDifficulty difficulty, int chapter);
    // isGem only picks the name's ending, gem or bp. Types other than Piece, Class and Attribute
    // send nothing.
    static void LogTempleStart(Enumerations::DailyDungeonType type, StageDifficulty difficulty,
                               Enumerations::DayOfWeek dayOfWeek, bool isGem);
    static void LogStory(int season, int chapter, int order, bool skip = false);
    static void LogPremiumSoulSummon(bool isTen);
    static void LogPremiumRuneSummon(bool isTen);
    static void LogEventPremiumSoulSummon(bool isTen);
    static void LogDailyMission(int sorting);
    // The step and its name both go into the event name: step 2 named Login gives
    // Bootstrap_2_Login.
    static void LogBootstrap(int step, std::string_view stepName);
    static void LogBootstrap(int step, std::string_view stepName, std::string argName,
                             AnalyticsParameter::Content argValue);
    static void LogTutorial(std::string_view stepName);
};
