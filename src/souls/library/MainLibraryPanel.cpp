/*
 * Fills the library window with the list of souls, keeps one of them selected and hands that one
 * to the detail, drop-info and illustration popups. Open and OpenWithProto both open the window
 * first and then run Prepare, which resets the class tab, refreshes the marks and sorts the list.
 * A clicked cell goes through Choose, which updates the highlight, the large slot and the detail
 * popup together. The selection outlives a closing, and a trip to the soul window ends in a reload
 * of the list, the slot and both marks.
 */
#include "souls/library/MainLibraryPanel.h"

#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shine.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "net/NetworkManager.h"
#include "souls/SoulOpeners.h"
#include "souls/library/LibraryDetailPopup.h"
#include "souls/library/LibraryDropInfoPopup.h"
#include "souls/library/LibraryIllustPopup.h"
#include "souls/library/LibraryList.h"
#include "souls/library/LibrarySoulSlot.h"
#include "souls/library/LibrarySouls.h"
#include "souls/panel/MainSoulPanel.h"
#include "souls/team/SoulSynergyInfo.h"
#include "souls/widgets/SkillSlot.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/images/ImageLoading.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/ObjectRows.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/BadWords.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/rules/SortOrderExtension.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(MainLibraryPanel);

using namespace OptionalParts;
using namespace NetworkMessages;
using namespace LibrarySouls;

namespace
{
// In the order of the sort keys.
constexpr std::array kSortKeyTexts{1170004, 1170005, 1170007, 1170002};

} // namespace

void MainLibraryPanel::Describe(Members<MainLibraryPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mScrollView)).Field(NAMED(mSelectedSoulSlot)).Field(NAMED(mOwnedCountText));
    m.Field(NAMED(mSubOrderDropDown)).Field(NAMED(mCharacterTabGroup)).Field(NAMED(mUpgradeButton));
    m.Field(NAMED(mDetailPopup)).Field(NAMED(mDropInfoPopup)).Field(NAMED(illustPopup)).Field(NAMED(mOrderToggle));
    m.Field(NAMED(mNewMark)).Field(NAMED(mUpgradeMark)).Action(NAMED(OnSelectSortTab)).Action(NAMED(RefreshSort));
    m.Action(NAMED(OnOpenDetailPopup)).Action(NAMED(OnOpenUpgradeSoul)).Action(NAMED(OnOpenDropInfoPopup));
    m.Action(NAMED(OnOpenIllustPopup)).Action(NAMED(OnBackButton));
}

void MainLibraryPanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    // Going to the root only hides the canvas here; unlike Close, this callback neither stops the
    // routines nor closes the window.
    OnToRoot = [this] {
        SetCanvasVisible(false);
        return true;
    };
    // The list asks this for its highlight and the answer is read from mSelectedProto at that
    // moment, which is why Choose calls UpdateSelection after changing it.
    mScrollView->IsSelectedFunc = [this](const SoulProtoRef& proto) { return proto == mSelectedProto ? 1 : 0; };
    mScrollView->CellClicked.Subscribe(this, [this](int index) { OnCellClicked(index); });
    std::vector<std::string> keys;
    for (const int text : kSortKeyTexts)
        keys.push_back(StringTable::GetString(text));
    mSubOrderDropDown->SetOptions(std::move(keys));
}

void MainLibraryPanel::Prepare()
{
    const auto& souls = DataManager::UserData()->AvailableSouls;
    // The size of the map would not do, since an entry counts as owned only when HasSoul says so:
    // three entries with two owned, in a game of fifty souls, show "2/50".
    const auto owned = std::ranges::count_if(souls, [](const auto& entry) { return entry.second->HasSoul(); });
    mOwnedCountText->SetText(ToText(owned) + "/" + ToText(DataManager::Souls().Count()));
    // The tab's callback would sort the list a second time, so it is bypassed; mCharacterType must
    // then be reset by hand, or RefreshSort would go on using the tab of the last visit.
    mCharacterTabGroup->SelectTabWithoutCallback(0);
    mCharacterType = 0;
    Show(mUpgradeMark, HasUpgradableSoul());
    Show(mNewMark, HasNewSoul());
    // Sorting comes before the default selection, because the first cell is only known once the
    // list is in order.
    Sort(0);
    if (!mSelectedProto && !mScrollView->CellData().empty())
        mSelectedProto = mScrollView->CellData().front();
    if (mSelectedProto)
        mSelectedSoulSlot->Setup(mSelectedProto);
}

// The result is handed back at once, without waiting for the window to close. A given soul only
// gets its detail popup; the selection stays as Prepare left it, unlike in OpenWithProto.
WindowResult<> MainLibraryPanel::Open(SoulProtoRef proto)
{
    const WindowResult<> result = OpenWindow();
    Prepare();
    if (proto)
        mDetailPopup->Open(proto);
    return result;
}

// The soul must not be null here, because Choose dereferences it.
WindowResult<> MainLibraryPanel::OpenWithProto(SoulProtoRef proto)
{
    const WindowResult<> result = OpenWindow();
    Prepare();
    Choose(std::move(proto));
    return result;
}

bool MainLibraryPanel::Close()
{
    // Stopping the routines first keeps a CoOpenUpgradeSoul that still waits for the soul window
    // from refreshing a closed library.
    StopAllRoutines();
    CloseWindow();
    return true;
}

bool MainLibraryPanel::HasNewSoul()
{
    const auto& souls = DataManager::UserData()->AvailableSouls;
    return std::ranges::any_of(StoredRecords::Instance().GameSave.NewlyAddedSoul, [&](int id) {
        // A saved id counts only while the user has a record for it and HasSoul holds; ids left
        // over from other souls do not light the mark.
        const auto soul = ValueOr(souls, id);
        return soul && soul->HasSoul();
    });
}

bool MainLibraryPanel::HasUpgradableSoul()
{
    return std::ranges::any_of(DataManager::UserData()->AvailableSouls,
                               [](const auto& entry) { return entry.second->IsGradeUpgradable(); });
}

void MainLibraryPanel::OnSelectSortTab(int characterType)
{
    mCharacterType = characterType;
    Sort(characterType);
}

void MainLibraryPanel::RefreshSort()
{
    Sort(mCharacterType);
}

void MainLibraryPanel::Sort(int characterType)
{
    mScrollView->Sort(characterType, Enumerations::ElementalType::All, mSubOrderDropDown->Value(),
                      mOrderToggle->IsOn());
}

void MainLibraryPanel::OnCellClicked(int index)
{
    const auto& souls = mScrollView->CellData();
    if (index >= 0 && index < std::ssize(souls))
        Choose(souls[index]);
}

void MainLibraryPanel::Choose(SoulProtoRef proto)
{
    mSelectedProto = std::move(proto);
    if (const auto owned = Owned(*mSelectedProto))
        owned->SetIsNewlyAdded(false);
    // The library's own new mark waits for the next opening or the return from the soul window.
    mScrollView->UpdateSelection();
    mSelectedSoulSlot->Setup(mSelectedProto);
    mDetailPopup->Open(mSelectedProto);
}

void MainLibraryPanel::SetLeftInfo()
{
    mSelectedSoulSlot->Setup(mSelectedProto);
    const auto owned = Owned(*mSelectedProto);
    if (owned)
        owned->SetIsNewlyAdded(false);
    mUpgradeButton->Interactable = owned && owned->IsGradeUpgradable();
    mScrollView->UpdateSelection();
    Show(mNewMark, HasNewSoul());
}

void MainLibraryPanel::OnOpenDetailPopup()
{
    if (mSelectedProto)
        mDetailPopup->Open(mSelectedProto);
}

void MainLibraryPanel::OnOpenUpgradeSoul()
{
    // The routine hands the owned record to the soul window, so a soul the user does not have
    // stops here.
    if (mSelectedProto && Owned(*mSelectedProto))
        Start(CoOpenUpgradeSoul());
}

Routine MainLibraryPanel::CoOpenUpgradeSoul()
{
    // The wait ends when the soul window gives its result; the grade may have changed by then, so
    // cells, slot, button and marks are all read again.
    co_await SoulOpeners::SoulPanel()->OpenWithStatTab(Owned(*mSelectedProto));
    mScrollView->ReloadData(false, true);
    SetLeftInfo();
    Show(mUpgradeMark, HasUpgradableSoul());
    Show(mNewMark, HasNewSoul());
}

void MainLibraryPanel::OnOpenDropInfoPopup()
{
    if (mSelectedProto)
        mDropInfoPopup->Open(mSelectedProto);
}

void MainLibraryPanel::OnOpenIllustPopup()
{
    if (mSelectedProto)
        illustPopup->Open(mSelectedProto);
}
