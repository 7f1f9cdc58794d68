#pragma once

#include "core/data/enums/ContentEnums.h"
#include "core/data/records/StageProto.h"
#include "engine/runtime/Shared.h"

#include <vector>

struct Sprite;

// The story's stages: rows of the stage table that are dungeons or bosses and have a stage number.
namespace StoryStages
{
using Row = Shared<ProtoData::StageProto>;

bool IsStory(const ProtoData::StageProto& stage);
bool IsOpen(int stageId);
// In table order; the stage numbers ascend within a chapter.
std::vector<Row> Of(int chapter, Enumerations::StageDifficulty difficulty);
// How many stars the player has earned in the chapter, every set bit counting.
int StarsEarned(int chapter, Enumerations::StageDifficulty difficulty);
// The hardest difficulty in which the player has a stage of the chapter open; Easy when there is none.
Enumerations::StageDifficulty HighestOpen(int chapter);
// Empty for a chapter that has no name.
std::string ChapterName(int chapter);
// "1-3", with the chapter and stage numbers.
std::string Number(const ProtoData::StageProto& stage);
// The difficulty's emblem, beside a chapter's or a stage's name.
std::shared_ptr<Sprite> DifficultyIcon(Enumerations::StageDifficulty difficulty);
// "Clear Normal 1-3 first.", naming the stage; empty for none.
std::string ClearFirstText(const Row& stage);
// What opens a closed stage: the stage to clear first, or that it is not released yet.
std::string UnlockConditionText(const ProtoData::StageProto& stage);
} // namespace StoryStages
