/*
 * Fills and opens the popup that presents the rune gained from a mix or an upgrade. Open sets the
 * info panel, slot, title and name, then starts the animation and returns without waiting for it,
 * so the calling routine carries on while the popup is shown.
 */
#include "items/runes/PopupRuneUpAndMixResult.h"

#include "core/state/ItemRepresentationExtension.h"
#include "core/text/StringTable.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "items/inventory/MainInventoryPanel.h"
#include "items/widgets/ItemInfoPanels.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ItemDataExtensions.h"
#include "ui/widgets/ItemSlot.h"
#include <charconv>

REGISTER_COMPONENT(PopupRuneUpAndMixResult);

using namespace OptionalParts;

namespace
{
constexpr int kTextMixed = 1897;
constexpr int kTextUpgraded = 1898;
constexpr int kTextObtained = 3293;
} // namespace

void PopupRuneUpAndMixResult::Describe(Members<PopupRuneUpAndMixResult>& m)
{
    m.Base<WindowBase>().Field(NAMED(mText_Title)).Field(NAMED(mInfo)).Field(NAMED(mSlotItems));
    m.Field(NAMED(mText_ItemName)).Field(NAMED(mAnimator)).Action(NAMED(Close));
}

void PopupRuneUpAndMixResult::OnCreate()
{
    PopupWindow<>::OnCreate();
    mAnimator->SetEnabled(false);
}

WindowResult<> PopupRuneUpAndMixResult::Open(const Shared<ItemData>& item, bool isUpgrade)
{
    const WindowResult<> result = OpenWindow();
    mInfo->SetItemInfo(item, false);
    mSlotItems->SetupItemData(item);
    mText_Title->SetTextId(isUpgrade ? kTextUpgraded : kTextMixed);
    // The item itself must not be null, and both rune popups check that before calling; a missing
    // proto only leaves the name empty.
    const auto proto = item->Proto();
    mText_ItemName->SetText(DescriptionStringHelper::GetRegexStringFormat(
        {proto ? StringTable::GetString(proto->iName) : std::string()}, kTextObtained));
    // Not awaited, unlike the animations in the mixing and upgrading routines.
    InterfaceExtensionMethods::StartUIAnimation(*this, *mAnimator, false);
    return result;
}
