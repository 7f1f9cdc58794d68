#include "raids/PopupTotalRanking.h"

#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/ArenaData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/ClanRaidMessages.h"
#include "net/messages/RaidMessages.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/ObjectRows.h"
#include "ui/popups/PopupBase.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/window/Navigation.h"

REGISTER_COMPONENT(PopupTotalRankingDialogTotal);
REGISTER_COMPONENT(PopupTotalRanking);

namespace
{
constexpr float kFocusSpeed = 4;
} // namespace

Routine PopupTotalRankingDialogBase::CoFocus(Ref<Recycling::RecyclingListBase> list, int index, int count)
{
    if (index < 0 || count == 0)
        co_return;
    co_await NextFrame();
    const float from = std::clamp(list->GetNormalizedPosition(count - index - 3), 0.f, 1.f);
    const float to = std::clamp(list->GetNormalizedPosition(count - index - 1), 0.f, 1.f);
    LockInput();
    const ScopeGuard unlock([this] { UnlockInput(); });
    list->SetNormalizedPosition(from);
    for (float t = 0; t <= 1; t += kFocusSpeed * static_cast<float>(Time::Delta()))
    {
        const float eased = t * t * (3 - 2 * t);
        list->SetNormalizedPosition(from + eased * (to - from));
        co_await NextFrame();
    }
    list->SetNormalizedPosition(to);
}

void PopupTotalRanking::Describe(Members<PopupTotalRanking>& m)
{
    m.Base<WindowBase>().Field(NAMED(mDialogBase)).Field(NAMED(mTabGroup)).Action(NAMED(OnValueChangedTab));
    m.Action(NAMED(OnClickJoinClan)).Action(NAMED(Close));
}

WindowResult<> PopupTotalRanking::Open()
{
    const WindowResult<> result = OpenWindow();
    mTabGroup->SelectTabWithoutCallback(0);
    OnValueChangedTab(0);
    return result;
}

void PopupTotalRanking::OnValueChangedTab(int index)
{
    for (const Ref<PopupTotalRankingDialogBase>& page : mDialogBase)
        page->Close();
    if (index >= 0 && static_cast<size_t>(index) < mDialogBase.size())
        mDialogBase[index]->Open();
}

void PopupTotalRanking::OnClickJoinClan()
{
    Close();
    Navigation::Goto(Enumerations::MainPanelType::Clan);
}

void PopupTotalRanking::Close()
{
    for (const Ref<PopupTotalRankingDialogBase>& page : mDialogBase)
        page->Close();
    CloseWindow();
}
