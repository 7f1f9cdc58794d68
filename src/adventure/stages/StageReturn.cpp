#include "adventure/stages/MainChapterMapPanel.h"
#include "adventure/stages/MainWorldMapPanel.h"
#include "battle/handoff/AdventureBattleInfos.h"
#include "core/data/records/StageProto.h"
#include "shell/MainWindowLinker.h"

namespace
{
// A stray touch right after a battle should not start the next one.
constexpr float kReturnLockSeconds = 1;
} // namespace

void StageBattleInfo::MoveToMainContents()
{
    MainWindowLinker& hub = *MainWindowLinker::Instance();
    if (DefeatedTipType != Enumerations::DefeatedTip::NONE)
        return hub.DefeatedHelpLink(DefeatedTipType);
    hub.MainWorldMapPanel()->Open();
    if (IsWorldMap)
        return;
    const Ref<MainChapterMapPanel> chapterMap = hub.ChapterMapPanel();
    const auto stage = Proto();
    if (IsChapterMap)
        return chapterMap->OpenChapter(stage->Chapter, stage->Difficulty);
    chapterMap->OpenStage(StageProtoID);
    chapterMap->DelayLock(kReturnLockSeconds);
}
