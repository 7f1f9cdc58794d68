/*
 * Shows one soul in detail: a header with its picture and name, and pages of which one is open at
 * a time. Open stores the prototype and opens the first page with it, then fills the header. Each
 * tab change hands the same prototype to the chosen page and closes the others. Two buttons lead
 * on to the soul's stat tab or to the summon store, depending on ownership.
 */
#include "souls/library/LibraryDetailPopup.h"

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
#include "souls/library/LibrarySouls.h"
#include "souls/panel/MainSoulPanel.h"
#include "souls/team/SoulSynergyInfo.h"
#include "souls/widgets/SkillSlot.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/ObjectRows.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/BadWords.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/rules/SortOrderExtension.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/window/Navigation.h"

REGISTER_COMPONENT(LibrarySoulInfo);
REGISTER_COMPONENT(LibraryDetailPopup);

using namespace OptionalParts;
using namespace NetworkMessages;
using namespace LibrarySouls;

void LibraryDetailDialogBase::Describe(Members<LibraryDetailDialogBase>& m)
{
    m.Base<DialogBase>();
}

void LibraryDetailDialogBase::Open(SoulProtoRef)
{
    // The wish to be open is kept apart from the canvas, so that UpdateCanvasOnceMore can apply it
    // again later.
    isOpened = true;
    SetActiveCanvas(true);
}

void LibraryDetailDialogBase::Close()
{
    isOpened = false;
    SetActiveCanvas(false);
}

void LibrarySoulInfo::Describe(Members<LibrarySoulInfo>& m)
{
    m.Base<UiComponent>().Field(NAMED(mIllustImage)).Field(NAMED(mAttribugeBG)).Field(NAMED(mClassTypeIcon));
    m.Optional(NAMED(mGradeText)).Field(NAMED(mObj_Stars)).Field(NAMED(mNameText));
}

// Needs a prototype that is not null, as it is dereferenced at once. It is stored first because
// all the parts below read the member.
void LibrarySoulInfo::Setup(SoulProtoRef proto)
{
    mSoulProto = std::move(proto);
    // Ends what this component still runs for the soul shown before, ahead of loading the new
    // picture.
    StopAllRoutines();
    ShowElementAndClass(*mSoulProto, mAttribugeBG, mClassTypeIcon);
    if (mGradeText)
        SetSprite(mGradeText, StaticResourceManager::Instance()->GetGradeTextSprite(mSoulProto->iDefaultGrade));
    InterfaceUtility::EnableGradeStar(mObj_Stars, mSoulProto->iDefaultGrade, false);
    mNameText->SetText(StringTable::GetString(mSoulProto->iName));
    InterfaceExtensionMethods::LoadImageAsync(this, mIllustImage, BundleNames::Illust(), mSoulProto->sResourceName);
}

void LibraryDetailPopup::Describe(Members<LibraryDetailPopup>& m)
{
    m.Base<WindowBase>().Field(NAMED(mSoulInfo)).Field(NAMED(mDetailBase)).Field(NAMED(mTabGroup));
    m.Field(NAMED(mUpgradeButton)).Field(NAMED(mSummonButton)).Action(NAMED(OnValueChangedTab));
    m.Action(NAMED(OnOpenUpgradeSoul)).Action(NAMED(OnOpenSummonSoul)).Action(NAMED(Close));
}

WindowResult<> LibraryDetailPopup::Open(SoulProtoRef proto)
{
    const WindowResult<> result = OpenWindowAnimated();
    // Has to be set before OnValueChangedTab, which passes it to the page it opens.
    mProto = std::move(proto);
    mTabGroup->SelectTabWithoutCallback(0);
    OnValueChangedTab(0);
    mSoulInfo->Setup(mProto);
    return result;
}

// Closes every page but the chosen one. Choosing the current page again calls its Open once more,
// which resets pages that set themselves up there, such as the review board.
void LibraryDetailPopup::OnValueChangedTab(int index)
{
    for (int page = 0; page < std::ssize(mDetailBase); ++page)
        if (page == index)
            mDetailBase[page]->Open(mProto);
        else
            mDetailBase[page]->Close();
    CurrentIndex = index;
}

// Does nothing for a soul the player does not own, since there are no stats to open.
void LibraryDetailPopup::OnOpenUpgradeSoul()
{
    if (const auto soul = Owned(*mProto))
        SoulOpeners::SoulPanel()->OpenWithStatTab(soul);
}

// Leads to the store only if the user data has an entry for the soul and that entry is not owned
// yet. An owned soul, or one without an entry, leaves the popup as it is.
void LibraryDetailPopup::OnOpenSummonSoul()
{
    const auto soul = ValueOr(DataManager::UserData()->AvailableSouls, mProto->ID);
    if (soul && !soul->HasSoul())
        Navigation::Goto(Enumerations::MainPanelType::SummonStore);
}
