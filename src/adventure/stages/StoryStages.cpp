/*
 * Answers questions about the story's stages by joining the stage table with the player's
 * OpenStages, and words the answers for the screens. Nothing is cached: each call walks the table
 * or the open stages again, so a result is as fresh as the user data. Ids in OpenStages may lack a
 * table row, so those loops test the row before reading it. The text helpers build on each other,
 * from Number through ClearFirstText to UnlockConditionText.
 */
#include "adventure/stages/StoryStages.h"

#include "core/assets/UtilManager.h"
#include "core/state/DataManager.h"
#include "core/state/OpenStageData.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"

#include <bit>

using Enumerations::StageDifficulty;

namespace StoryStages
{
bool IsStory(const ProtoData::StageProto& stage)
{
    using Enumerations::StageType;
    return (stage.StageType == StageType::DUNGEON || stage.StageType == StageType::BOSS) && stage.Stage != 0;
}

bool IsOpen(int stageId)
{
    // Zero stands for no stage, as when NextStageID or UnlockStage is unset.
    return stageId != 0 && DataManager::UserData()->OpenStages.contains(stageId);
}

std::vector<Row> Of(int chapter, StageDifficulty difficulty)
{
    std::vector<Row> stages;
    for (const Row& stage : DataManager::Stages().Values())
    {
        if (IsStory(*stage) && stage->Chapter == chapter && stage->Difficulty == difficulty)
            stages.push_back(stage);
    }
    std::ranges::stable_sort(stages, {}, [](const Row& stage) { return stage->Stage; });
    return stages;
}

int StarsEarned(int chapter, StageDifficulty difficulty)
{
    int stars = 0;
    for (const auto& [id, open] : DataManager::UserData()->OpenStages)
    {
        const Row stage = DataManager::Stages().Find(id);
        // StarCount is a set of bits, one per star, not a number: 5 is binary 101 and adds two
        // stars.
        if (stage && IsStory(*stage) && stage->Chapter == chapter && stage->Difficulty == difficulty)
            stars += std::popcount(static_cast<unsigned>(open->StarCount));
    }
    return stars;
}

StageDifficulty HighestOpen(int chapter)
{
    // Stays empty until a stage of the chapter turns up, so the first one found counts whatever
    // its difficulty.
    std::optional<StageDifficulty> highest;
    for (const auto& [id, open] : DataManager::UserData()->OpenStages)
    {
        const Row stage = DataManager::Stages().Find(id);
        if (stage && stage->Chapter == chapter && (!highest || stage->Difficulty > *highest))
            highest = stage->Difficulty;
    }
    return highest.value_or(StageDifficulty::Easy);
}

std::string ChapterName(int chapter)
{
    const auto& names = StringConstants::CHAPTER_NAMES;
    // Chapters count from 1 and the names from 0, so chapter 1 reads names[0]. Anything outside
    // the table gives an empty name.
    if (chapter < 1 || chapter > std::ssize(names))
        return {};
    return StringTable::GetString(names[chapter - 1]);
}

std::string Number(const ProtoData::StageProto& stage)
{
    return Format("{0}-{1}", stage.Chapter, stage.Stage);
}

std::shared_ptr<Sprite> DifficultyIcon(StageDifficulty difficulty)
{
    // The number is padded to two digits, so a difficulty of value 1 loads IconStageDifficulty_01.
    return UtilManager::AssetLoadUISprite(Format("IconStageDifficulty_{0:D2}", static_cast<int>(difficulty)));
}

std::string ClearFirstText(const Row& stage)
{
    if (!stage)
        return {};
    const std::string difficulty = StringTable::GetString(StringConstants::STAGE_DIFFICULTIES.at(stage->Difficulty));
    return StringTable::GetFormatString(StringConstants::TOAST_CHAPTER_DIFFICULTY_CLOSE,
                                        {{"Difficulty", difficulty}, {"Stage", Number(*stage)}});
}

std::string UnlockConditionText(const ProtoData::StageProto& stage)
{
    if (stage.LockType == Enumerations::ProtoLockType::Locked)
        return StringTable::GetString(StringConstants::PROTO_LOCKED_CONTENTS);
    // The server opens a stage when its unlocking stage is cleared; the chain's previous stage stands in without one.
    const Row opener = stage.UnlockStage != 0 ? DataManager::Stages().Find(stage.UnlockStage) : stage.PrevStage();
    // With no stage to name, the text falls back to the one for locked contents.
    return opener ? ClearFirstText(opener) : StringTable::GetString(StringConstants::PROTO_LOCKED_CONTENTS);
}
} // namespace StoryStages
