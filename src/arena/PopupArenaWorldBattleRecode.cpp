/*
 * Shows one nation's wins and losses against other nations, for the arena or the colosseum. Open
 * stores the choice and starts a routine that fetches the rows and hands them to the scroll list,
 * whose cells draw one row each. The window opens before the answer arrives, so it is filled a
 * little later.
 */
#include "arena/PopupArenaWorldBattleRecode.h"

#include "arena/PopupArenaLoading.h"
#include "core/assets/StaticResourceManager.h"
#include "engine/io/Clipboard.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/ColosseumMessages.h"
#include "ui/overlays/ToastManager.h"
#include "ui/rules/ArenaGrades.h"

REGISTER_COMPONENT(ArenaWorldBattleRecordListCell);
REGISTER_COMPONENT(ArenaWorldBattleRecordScrollView);
REGISTER_COMPONENT(PopupArenaWorldBattleRecode);

namespace
{
constexpr int kTextArenaNations = 3323;
constexpr int kTextColosseumNations = 3324;
} // namespace

void ArenaWorldBattleRecordListCell::Describe(Members<ArenaWorldBattleRecordListCell>& m)
{
    m.Base<Recycling::RecyclingCell>()
        .Optional(NAMED(mImage_TargetNationMeIcon))
        .Optional(NAMED(mImage_OhterNationIcon));
    m.Optional(NAMED(mText_WinPoint)).Optional(NAMED(mText_LosePoint));
}

// Every part is optional, but the item is not: it is read without a null check.
void ArenaWorldBattleRecordListCell::UpdateContent(const Shared<WorldBattleRecordData>& item)
{
    if (mImage_TargetNationMeIcon)
        mImage_TargetNationMeIcon->SetSprite(StaticResourceManager::GetNationIcon(item->TargetNation));
    if (mImage_OhterNationIcon)
        mImage_OhterNationIcon->SetSprite(StaticResourceManager::GetNationIcon(item->OtherNation));
    if (mText_WinPoint)
        mText_WinPoint->SetText(std::to_string(item->WinPoint));
    if (mText_LosePoint)
        mText_LosePoint->SetText(std::to_string(item->LosePoint));
}

void PopupArenaWorldBattleRecode::Describe(Members<PopupArenaWorldBattleRecode>& m)
{
    m.Base<WindowBase>().Field(NAMED(mRecordScrollView)).Field(NAMED(mImage_TargetNation)).Field(NAMED(mText_Title));
    m.Action(NAMED(Close));
}

WindowResult<> PopupArenaWorldBattleRecode::Open(SupportedCountry nation, bool isColosseum)
{
    mCurrentNation = nation;
    mIsColosseum = isColosseum;
    const WindowResult<> result = OpenWindow();
    // Stops a request from an earlier opening, whose late answer would otherwise put its rows
    // under the new nation's flag and title.
    StopAllRoutines();
    Start(CoWaitForRecordDatas());
    return result;
}

Routine PopupArenaWorldBattleRecode::CoWaitForRecordDatas()
{
    // Both branches of the conditional need a common type, so the two requests have to share the
    // type of their answer.
    auto request = mIsColosseum
                       ? NetworkManager::Instance().SendRequest(
                             NetworkMessages::ColosseumWorldBattleRecordRequest{{.TargetNation = mCurrentNation}})
                       : NetworkManager::Instance().SendRequest(
                             NetworkMessages::ArenaWorldBattleRecordRequest{.TargetNation = mCurrentNation});
    co_await request;
    // On failure the list, flag and title stay as they were.
    if (!request.IsSucceeded())
        co_return;
    std::vector<Shared<WorldBattleRecordData>> rows = request.Result().WorldRecodeDatas;
    // Null rows are dropped here because the cells dereference what they are given.
    std::erase(rows, nullptr);
    mRecordScrollView->SetCellData(std::move(rows));
    mRecordScrollView->ReloadData(true);
    mImage_TargetNation->SetSprite(StaticResourceManager::GetNationIcon(mCurrentNation));
    mText_Title->SetTextId(mIsColosseum ? kTextColosseumNations : kTextArenaNations);
}
