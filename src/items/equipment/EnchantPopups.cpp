/*
 * Runs item enchanting from the player's tap to the shown outcome: a popup displays the item with
 * the step's costs, checks gold and then materials, sends the request, applies the answer and
 * shows a result that can lead to another try. OpenEnchant picks the tier-four or the plain popup,
 * and both can hand over to automatic enchanting, where one popup sets a target level and another
 * repeats requests until a flag falls. Costs, odds and level caps come from DataManager, and gold
 * and stacks from the shared user data. An answer is therefore applied before any popup redraws
 * from that data.
 */
#include "items/equipment/EnchantPopups.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/platform/Input.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "items/ItemOpeners.h"
#include "items/crafting/MainMakeItemPanel.h"
#include "items/equipment/EnchantPanels.h"
#include "items/equipment/GrowthPopups.h"
#include "items/widgets/ItemInfoPanels.h"
#include "net/NetworkManager.h"
#include "net/messages/ItemMessages.h"
#include "shell/ShellOpeners.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/ItemSlot.h"
#include "ui/window/Navigation.h"

using Enumerations::ItemPropertyType;
using Enumerations::MainPanelType;
using namespace OptionalParts;

REGISTER_COMPONENT(PopupItemEnchantResult);
REGISTER_COMPONENT(PopupItemEnchant);
REGISTER_COMPONENT(PopupItemEnchantGradeUp);
REGISTER_COMPONENT(PopupItemT4Enchant);
REGISTER_COMPONENT(PopupItemT4Guide);
REGISTER_COMPONENT(PopupItemAutoEnchantResult);
REGISTER_COMPONENT(PopupItemAutoEnchant);

namespace
{
constexpr int kTierFour = 4;
// Compared with the level before the step, so the preview that opens the sixth property is the one
// from +4 to +5.
constexpr int kSixthPropertyLevel = 4;
constexpr int kTextSuccess = 1979;
constexpr int kTextFailure = 1980;
constexpr int kTextShortOfGold = 700232;
constexpr int kTextShortOfMaterial = 700233;
constexpr int kTextShortOfMaterials = 3459;
constexpr int kTextRiskBelowFive = 700303;
constexpr int kTextRiskFromFive = 700305;
constexpr int kTextAutoDone = 3461;
constexpr int kTextTally = 3462;
constexpr int kCraftingTab = 5;
constexpr float kEffectSeconds = 2.0f;
// Has to stay below kEffectSeconds, because the reveal is switched on inside the loop that ends at
// that time. With 1.5 and 2.0 the reveal has about half a second before the outcome appears.
constexpr float kResultShowsAt = 1.5f;
constexpr float kHoldSeconds = 1.0f;
const Color kOptionColor{149 / 255.f, 186 / 255.f, 1, 1};
const Color kGrey{0.5f, 0.5f, 0.5f, 1};

UserData& User()
{
    return *DataManager::UserData();
}

// The highest enchant level for the item's tier. The list starts at tier one, so tier 4 reads
// levels[3]. A tier outside the list gives 0, which callers then treat as an item already at its
// cap.
int MaxEnchant(const ItemData& item)
{
    const auto& levels = DataManager::GameSettings().MaxEnchantLevel;
    const int tier = item.Tier();
    return tier >= 1 && tier <= static_cast<int>(levels.size()) ? levels[tier - 1] : 0;
}

void SetGoldLabel(Label& label, int gold)
{
    label.SetText(InterfaceUtility::FormatCurrency(gold));
    label.SetColor(InterfaceUtility::SetColorByCondition(User().Gold, gold));
}

// The ids of the player's stacks of the step's three materials, 0 where there is none. Entries are only set.
void FindMaterials(const ItemData& item, std::array<uint64_t, 3>& ids)
{
    // Each owned stack is compared with the step's materials by prototype id, and a material id of
    // 0 marks an unused entry. If several stacks share a prototype, the last one visited supplies
    // the id. Entries without a match keep their old value, so a caller that wants 0 there has to
    // clear the array first.
    const auto& materials = DataManager::EnchantEquipments().GetEnchantMaterials(item);
    for (const auto& [id, owned] : User().Items)
        for (size_t index = 0; index < std::min<size_t>(materials.size(), ids.size()); ++index)
            if (owned->ProtoID == materials[index].ID && materials[index].ID != 0)
            {
                ids[index] = id;
                break;
            }
}

// Shows each material with a need; answers whether every one is held in full.
bool ShowMaterials(const ItemData& item, const std::vector<Ref<MaterialT4Slot>>& slots, bool showNeed,
                   std::vector<int>& needs, std::vector<int>& owned)
{
    // Both lists are packed: a slot without a need adds nothing to them. Needs of 10, 0 and 5 give
    // {10, 5}, so a position in these lists is not a slot number, though the two lists always
    // match each other.
    needs.clear();
    owned.clear();
    // Stays true when the step uses no material at all, so such a step depends on gold alone.
    bool enough = true;
    const auto& materials = DataManager::EnchantEquipments().GetEnchantMaterials(item);
    for (size_t index = 0; index < slots.size(); ++index)
    {
        // The bound on index comes first because there may be more slots than materials. Slots
        // past the end are then passed false instead of reading outside the list.
        const bool used = index < materials.size() && materials[index].NeedCount > 0 && materials[index].ID != 0;
        slots[index]->ShowSlotUI(used);
        if (!used)
            continue;
        const int have = EnchantText::OwnedCount(materials[index].ID);
        slots[index]->SetupProtoItem(materials[index].ID, have, materials[index].NeedCount, showNeed);
        needs.push_back(materials[index].NeedCount);
        owned.push_back(have);
        enough = enough && have >= materials[index].NeedCount;
    }
    return enough;
}

// Expects the pair of lists that ShowMaterials fills, equal in length and order. Empty lists mean
// that nothing is short. The counts are those of the last refresh, not a fresh look at the
// inventory.
bool AnyShort(const std::vector<int>& needs, const std::vector<int>& owned)
{
    for (size_t index = 0; index < needs.size(); ++index)
        if (owned[index] < needs[index])
            return true;
    return false;
}

// Asks; on yes the caller closes and the chapter map opens on the last stage played.
Routine CoOfferChapterMap(std::function<void()> close)
{
    const WindowResult<bool> answer = PopupManager::Instance()
                                          ->Open()
                                          .SetSampleYesNo(StringConstants::POPUP_TITLE_NOTICE, kTextShortOfGold)
                                          .AsyncResult();
    co_await answer;
    if (!answer.Value())
        co_return;
    // The popup that asked is closed before navigation starts. Answering no leaves it open and
    // unchanged.
    close();
    Navigation::Goto(MainPanelType::LatestAdventure);
}

Routine CoTellShortOfMaterials(std::function<void()> close)
{
    const WindowResult<bool> answer = PopupManager::Instance()
                                          ->Open()
                                          .SetSample(StringConstants::POPUP_TITLE_NOTICE, kTextShortOfMaterials)
                                          .SetYes(StringConstants::CONFIRM)
                                          .AsyncResult();
    co_await answer;
    if (answer.Value())
        close();
}
} // namespace

namespace ItemOpeners
{
WindowResult<> OpenEnchant(const Shared<ItemData>& item)
{
    // Tier four needs its own popup because its step takes three material ids and asks for
    // confirmation, while the other popup sends a single material.
    if (item->Tier() == kTierFour)
        return GrowthPopup<PopupItemT4Enchant>("PopupItemT4Enchant")->Open(item);
    return GrowthPopup<PopupItemEnchant>("PopupItemEnchant")->Open(item);
}

WindowResult<> OpenT4Guide()
{
    return GrowthPopup<PopupItemT4Guide>("PopupItemT4Guide")->Open();
}
} // namespace ItemOpeners

void PopupItemEnchantResult::Describe(Members<PopupItemEnchantResult>& m)
{
    m.Base<WindowBase>().Field(NAMED(mText_Title)).Field(NAMED(mEquipInfo)).Field(NAMED(mSlotItem));
    m.Field(NAMED(mButton_Retry)).Field(NAMED(mObj_DisableItem)).Optional(NAMED(mController_Success));
    m.Optional(NAMED(mController_Fail)).Action(NAMED(OnClickRetry)).Action(NAMED(Close));
}

// Fills what both kinds of result share. Success keeps the item in full colour; failure greys the
// name and options and switches on the disabled overlay. Both callers set the retry button again
// afterwards, so their rule is the one that holds.
void PopupItemEnchantResult::ShowOutcome(const Shared<ItemData>& shown, bool isSuccess, bool tierFour)
{
    mEquipInfo->SetNameColorWithGrade(shown->Grade);
    mEquipInfo->SetNameWithEnchantLevel(shown->Proto()->iName, shown->EnchantLevel);
    mSlotItem->SetupItemData(shown->ID, shown->Count);
    Show(mController_Success, isSuccess);
    Show(mController_Fail, !isSuccess);
    mObj_DisableItem->SetActive(!isSuccess);
    mText_Title->SetTextId(isSuccess ? kTextSuccess : kTextFailure);
    mEquipInfo->SetColorDatas(shown, isSuccess ? Color::White() : kGrey, isSuccess ? kOptionColor : kGrey);
    mButton_Retry->Interactable = shown->EnchantLevel < MaxEnchant(*shown) || !isSuccess;
}

WindowResult<bool> PopupItemEnchantResult::Open(const Shared<ItemData>& before, const Shared<ItemData>& after,
                                                bool isSuccess)
{
    const WindowResult<bool> result = OpenWindowAnimated();
    // A failed plain step shows the record from before the attempt, and only a success shows the
    // new one.
    const Shared<ItemData>& shown = isSuccess ? after : before;
    mEquipInfo->SetItemInfo(shown);
    mEquipInfo->SetupChangeProperties(before, after, !isSuccess, false);
    ShowOutcome(shown, isSuccess, false);
    // After a failure another try is always offered. After a success it depends on the cap: with a
    // cap of 10, reaching +9 leaves the button on and reaching +10 turns it off.
    mButton_Retry->Interactable = !isSuccess || after->EnchantLevel < MaxEnchant(*after);
    return result;
}

WindowResult<bool> PopupItemEnchantResult::OpenT4(const Shared<ItemData>& before, const Shared<ItemData>& after,
                                                  bool isSuccess)
{
    const WindowResult<bool> result = OpenWindowAnimated();
    // Unlike the plain result, this shows the answer's record after a failure too, so the level
    // and options on screen are those the attempt left behind.
    mEquipInfo->SetItemInfo(after);
    mEquipInfo->SetupChangeProperties(before, after, false, true);
    ShowOutcome(after, isSuccess, true);
    // Here the level alone decides, whether the step succeeded or failed, which replaces the
    // looser rule set by ShowOutcome.
    mButton_Retry->Interactable = after->EnchantLevel < MaxEnchant(*after);
    return result;
}

void PopupItemEnchant::Describe(Members<PopupItemEnchant>& m)
{
    m.Base<WindowBase>().Field(NAMED(mEnchantInfo)).Field(NAMED(mSlotItem)).Field(NAMED(mText_EnchantGold));
    m.Action(NAMED(OnClickEnhance)).Action(NAMED(OnClickAutoEnchant)).Action(NAMED(Close));
}

WindowResult<> PopupItemEnchant::Open(const Shared<ItemData>& item)
{
    const WindowResult<> result = OpenWindow();
    SetItemData(item);
    return result;
}

// Serves both the first opening and each retry, so everything that depends on the level is
// refreshed here, including the material stack that the next request will name.
void PopupItemEnchant::SetItemData(const Shared<ItemData>& item)
{
    mCurrentItemData = item;
    mEnchantInfo->SetItemInfo(item);
    mSlotItem->SetupItemData(item->ID, item->Count);
    SetInteractableButton(*item);
}

// Touches no button. It looks up the player's stack of the step's first material and writes the
// gold price, coloured by whether the player can pay it.
void PopupItemEnchant::SetInteractableButton(const ItemData& item)
{
    const auto& enchants = DataManager::EnchantEquipments();
    mMaterialData = EnchantText::OwnedStack(enchants.GetEnchantItemId(item, 0));
    SetGoldLabel(*mText_EnchantGold, enchants.GetEnchantGold(item));
}

// Decides what a tap on enhance leads to. Gold is tested before material, so a player short of
// both hears only about the gold. The request is sent only when neither is short.
Routine PopupItemEnchant::CoWaitCheckMaterialAndGold()
{
    const auto& enchants = DataManager::EnchantEquipments();
    const ItemData& item = *mCurrentItemData;
    // No stack counts as zero owned. A step that needs some material then goes to the shortage
    // question, while one that needs none continues and sends material id 0.
    const int owned = mMaterialData ? mMaterialData->Count : 0;
    if (InterfaceUtility::IsNotEnoughGold(enchants.GetEnchantGold(item)))
        co_await CoOfferChapterMap([this] { Close(); });
    else if (owned < enchants.GetEnchantCount(item, 0))
    {
        const WindowResult<bool> answer = PopupManager::Instance()
                                              ->Open()
                                              .SetSampleYesNo(StringConstants::POPUP_TITLE_NOTICE, kTextShortOfMaterial)
                                              .AsyncResult();
        co_await answer;
        if (answer.Value())
        {
            Close();
            // The popup closes on yes in either case, but the crafting panel is opened only while
            // a hub exists.
            if (ShellOpeners::HasHub())
                ItemOpeners::MakeItemPanel()->OpenTutorial();
        }
    }
    else
        co_await CoWaitForEnchant();
}

Routine PopupItemEnchant::CoWaitForEnchant()
{
    // Keeps its own hold on the old record, because the result popup compares it with the new one.
    const Shared<ItemData> before = mCurrentItemData;
    const auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::EnchantItemRequest{.ItemID = before->ID, .MaterialID = mMaterialData ? mMaterialData->ID : 0});
    co_await request;
    // A failed request or an answer without items ends the attempt here. The popup stays open on
    // the old record and no result is shown.
    if (!request.IsSucceeded() || request.Result().list_Items.empty())
        co_return;
    AnalyticsHelper::LogCustomEvent("Nitem_enchant_user");
    const auto& answer = request.Result();
    // Has to come before SetItemData below, which reads the item, the gold and the material stack
    // back from the user data.
    answer.Apply();
    const Shared<ItemData> after = answer.list_Items.front();
    // Only this exact text counts as success; any other result is shown as a failure.
    const bool success = answer.Result == "SUCCESS";
    const WindowResult<bool> retry =
        GrowthPopup<PopupItemEnchantResult>("PopupItemEnchantResult")->Open(before, after, success);
    co_await retry;
    if (!retry.Value())
        co_return Close();
    // The stored record is the answer's either way.
    SetItemData(ValueOr(User().Items, after->ID, after));
}

Routine PopupItemEnchant::CoAutoEnchant()
{
    // Waits for the whole automatic session and then closes this popup as well, whatever came of
    // it, so the record shown here is never refreshed afterwards.
    co_await GrowthPopup<PopupItemAutoEnchant>("PopupItemAutoEnchant")->Open(mCurrentItemData);
    Close();
}

void PopupItemEnchantGradeUp::Describe(Members<PopupItemEnchantGradeUp>& m)
{
    m.Base<PopupItemEnchant>().Optional(NAMED(mTargetEnchantItem)).Optional(NAMED(mTargetSlotItem));
}

WindowResult<> PopupItemEnchantGradeUp::Open(const Shared<ItemData>&)
{
    return OpenWindow();
}

void PopupItemEnchantGradeUp::SetItemData(const Shared<ItemData>& item, const Shared<ItemData>& target)
{
    mCurrentItemData = item;
    mEnchantInfo->SetItemInfo(item);
    mSlotItem->SetupItemData(item->ID, item->Count);
    mTargetItemData = target;
}

// The two buttons are registered as optional, which is why SetMaterialAndGoldInfo tests each one
// before using it.
void PopupItemT4Enchant::Describe(Members<PopupItemT4Enchant>& m)
{
    m.Base<WindowBase>().Field(NAMED(mEnchantInfo)).Field(NAMED(mEnchantInfo2)).Field(NAMED(mSlotItem));
    m.Field(NAMED(mSlotItem2)).Field(NAMED(mText_EnchantGold)).Field(NAMED(mText_NeedGoldCount));
    m.Optional(NAMED(ButtonEnchant)).Optional(NAMED(ButtonAutoEnchant)).Field(NAMED(materialSlots));
    m.Action(NAMED(OnClickEnhance)).Action(NAMED(OnClickAutoEnchant)).Action(NAMED(OnClickShortCut));
    m.Action(NAMED(Close));
}

WindowResult<> PopupItemT4Enchant::Open(const Shared<ItemData>& item)
{
    const WindowResult<> result = OpenWindow();
    SetItemData(item);
    return result;
}

// Draws the current piece beside a preview of the next level, then the costs. It runs again after
// each retry, so the preview always starts from the record just passed in.
void PopupItemT4Enchant::SetItemData(const Shared<ItemData>& item)
{
    mCurrentItemData = item;
    mEnchantInfo->SetItemInfo(item);
    mSlotItem->SetupItemData(item->ID, item->Count);
    SetInteractableButton(*item);

    // The next level is previewed on a copy: at +4 the sixth property opens with the second type of the fifth's pair.
    const auto next = item->Copy();
    // Tests the level before it is raised, so a +4 piece is previewed at +5 with its sixth
    // property. If the fifth property has type value 12, the sixth is given 13. The size test
    // keeps a piece with fewer than six properties from being indexed past its end.
    if (next->EnchantLevel == kSixthPropertyLevel && next->Properties.size() >= 6)
        next->Properties[5].Type = static_cast<ItemPropertyType>(static_cast<int>(next->Properties[4].Type) + 1);
    // Raises only the copy; doing this on the item itself would change the record that the rest of
    // the popup works from.
    ++next->EnchantLevel;
    mEnchantInfo2->SetItemInfo(next);
    mSlotItem2->SetupItemData(next);
    SetMaterialAndGoldInfo();
}

void PopupItemT4Enchant::SetInteractableButton(const ItemData& item)
{
    // Cleared first because FindMaterials only writes matches. Otherwise the id of a stack used up
    // by the last attempt could be sent again.
    mMaterialData = {};
    FindMaterials(item, mMaterialData);
    SetGoldLabel(*mText_EnchantGold, DataManager::EnchantEquipments().GetEnchantGold(item));
}

void PopupItemT4Enchant::SetMaterialAndGoldInfo()
{
    // Also refills the need and owned lists that the check after a tap reads, so this has to run
    // whenever the item changes.
    const bool enough = ShowMaterials(*mCurrentItemData, materialSlots, true, NeedItemCount, CurrentItemCount);
    const int gold = DataManager::EnchantEquipments().GetEnchantGold(*mCurrentItemData);
    SetGoldLabel(*mText_NeedGoldCount, gold);
    // One condition governs both buttons: every material held in full and enough gold for a single
    // step.
    const bool affordable = enough && !InterfaceUtility::IsNotEnoughGold(gold);
    for (const Ref<Button>& button : {ButtonEnchant, ButtonAutoEnchant})
        if (button)
            button->Interactable = affordable;
}

// Goes through gold, then materials, then the warning, and stops at the first that does not pass.
// The request follows only a yes to the warning.
Routine PopupItemT4Enchant::CoWaitCheckMaterialAndGold()
{
    if (InterfaceUtility::IsNotEnoughGold(DataManager::EnchantEquipments().GetEnchantGold(*mCurrentItemData)))
        co_return co_await CoOfferChapterMap([this] { Close(); });
    if (AnyShort(NeedItemCount, CurrentItemCount))
        co_return co_await CoTellShortOfMaterials([this] { Close(); });
    const WindowResult<bool> answer =
        PopupManager::Instance()
            ->Open()
            .SetSampleYesNo(StringConstants::POPUP_TITLE_NOTICE,
                            mCurrentItemData->EnchantLevel < 5 ? kTextRiskBelowFive : kTextRiskFromFive)
            .SetYes(StringConstants::CONFIRM)
            .SetNo(StringConstants::CANCEL)
            .AsyncResult();
    co_await answer;
    if (answer.Value())
        co_await CoWaitForEnchant();
}

Routine PopupItemT4Enchant::CoWaitForEnchant()
{
    const Shared<ItemData> before = mCurrentItemData;
    // The three ids keep the order of the step's materials, and 0 goes out for an entry with no
    // stack.
    const auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::EnchantItemRequest{.ItemID = before->ID,
                                                                                   .MaterialID = mMaterialData[0],
                                                                                   .MaterialID2 = mMaterialData[1],
                                                                                   .MaterialID3 = mMaterialData[2]});
    co_await request;
    if (!request.IsSucceeded() || request.Result().list_Items.empty())
        co_return;
    AnalyticsHelper::LogCustomEvent("Nitem_enchant_user");
    const auto& answer = request.Result();
    answer.Apply();
    const Shared<ItemData> after = answer.list_Items.front();
    const WindowResult<bool> retry = GrowthPopup<PopupItemEnchantResult>("PopupItemEnchantResult")
                                         ->OpenT4(before, after, answer.Result == "SUCCESS");
    co_await retry;
    if (!retry.Value())
        co_return Close();
    SetItemData(ValueOr(User().Items, after->ID, after));
}

Routine PopupItemT4Enchant::CoAutoEnchant()
{
    co_await GrowthPopup<PopupItemAutoEnchant>("PopupItemAutoEnchant")->Open(mCurrentItemData);
    Close();
}

// The index counts the step's materials directly, not the packed need list. An index outside them
// is ignored.
void PopupItemT4Enchant::OnClickShortCut(int index)
{
    const auto& materials = DataManager::EnchantEquipments().GetEnchantMaterials(*mCurrentItemData);
    if (index >= 0 && index < static_cast<int>(materials.size()))
        EnchantText::FollowQuickLink(materials[index].QuickLink_Type, materials[index].ID, kCraftingTab);
}

void PopupItemT4Guide::Describe(Members<PopupItemT4Guide>& m)
{
    m.Base<WindowBase>().Action(NAMED(Close));
}

void PopupItemAutoEnchant::Describe(Members<PopupItemAutoEnchant>& m)
{
    m.Base<WindowBase>().Field(NAMED(mEnchantInfo)).Field(NAMED(mEnchantT4Info));
    m.Field(NAMED(mText_WarningT4Enchant)).Field(NAMED(mSlotItem)).Field(NAMED(mMaterialSlots));
    m.Field(NAMED(mText_EnchantGold)).Field(NAMED(mText_BeforeEnchantLevel)).Field(NAMED(mText_AfterEnchantLevel));
    m.Optional(NAMED(mEnchantButton)).Field(NAMED(mText_TargetEnchantLevel));
    m.Action(NAMED(OnClickTargetEnchantCount)).Action(NAMED(OnClickEnchant)).Action(NAMED(Close));
}

WindowResult<> PopupItemAutoEnchant::Open(const Shared<ItemData>& item)
{
    const WindowResult<> result = OpenWindow();
    // Set before SetItemData, which already draws the target level. The lowest useful target is
    // one step up, so a +3 piece starts at +4.
    mTargetEnchantLevel = item->EnchantLevel + 1;
    SetItemData(item);
    return result;
}

// Redraws everything from the item and the chosen target. It is called on opening, after each
// change of target and after a run, and the target has to be settled before each call.
void PopupItemAutoEnchant::SetItemData(const Shared<ItemData>& item)
{
    mCurrentItemData = item;
    const bool tierFour = item->Tier() == kTierFour;
    mEnchantT4Info->Owner().SetActive(tierFour);
    mEnchantInfo->Owner().SetActive(!tierFour);
    if (tierFour)
    {
        mEnchantT4Info->SetItemInfo(item);
        mText_WarningT4Enchant->SetTextId(item->EnchantLevel < 5 ? kTextRiskBelowFive : kTextRiskFromFive);
    }
    else
    {
        mEnchantInfo->SetSimpleItemInfo(item, mTargetEnchantLevel);
        mText_WarningT4Enchant->SetText("");
    }
    mSlotItem->SetupItemData(item->ID, item->Count);
    mText_BeforeEnchantLevel->SetText(Format("+{0}", item->EnchantLevel));
    mText_AfterEnchantLevel->SetText(Format("+{0}", mTargetEnchantLevel));
    mText_TargetEnchantLevel->SetText(Format("+{0}", mTargetEnchantLevel));
    SetMaterialAndGoldInfo();
}

void PopupItemAutoEnchant::SetMaterialAndGoldInfo()
{
    std::vector<int> needs;
    std::vector<int> owned;
    const bool enough = ShowMaterials(*mCurrentItemData, mMaterialSlots, true, needs, owned);
    // Gold and materials are those of the next single step, not the sum up to the target. A +3
    // piece with target +7 still shows only the price of leaving +3.
    const int gold = DataManager::EnchantEquipments().GetEnchantGold(*mCurrentItemData);
    // Held gold is red when short and green otherwise, followed by the price in white: 500 held
    // against a price of 800 reads as a red 500 and a white /800.
    mText_EnchantGold->SetText((User().Gold < gold ? "<#FF0000>" : "<#3BFF44>") +
                               InterfaceUtility::FormatCurrency(User().Gold) + "<#FFFFFF>/" +
                               InterfaceUtility::FormatCurrency(gold));
    if (mEnchantButton)
        mEnchantButton->Interactable = User().Gold >= gold && enough;
}

// Moves the target by one within the range from the next level to the tier's cap. For a +3 piece
// with cap 10 that is 4 to 10, so a minus at 4 asks for 3 and stays at 4.
void PopupItemAutoEnchant::OnClickTargetEnchantCount(bool isAddCount)
{
    const int highest = MaxEnchant(*mCurrentItemData);
    const int lowest = mCurrentItemData->EnchantLevel + 1;
    const int wanted = mTargetEnchantLevel + (isAddCount ? 1 : -1);
    if (wanted > highest || wanted < lowest)
    {
        // The inner max keeps the bounds in order, since std::clamp is undefined when the low
        // bound exceeds the high one. A piece at +10 with cap 10 has a low bound of 11, so both
        // bounds become 11.
        mTargetEnchantLevel = std::clamp(wanted, lowest, std::max(lowest, highest));
        return;
    }
    mTargetEnchantLevel = wanted;
    SetItemData(mCurrentItemData);
}

Routine PopupItemAutoEnchant::CoEnchantResult()
{
    co_await GrowthPopup<PopupItemAutoEnchantResult>("PopupItemAutoEnchantResult")
        ->Open(mCurrentItemData, mTargetEnchantLevel);
    // The run has changed the stored item, so it is read again by id; the old record serves only
    // if the id is no longer found.
    const Shared<ItemData> item = ValueOr(User().Items, mCurrentItemData->ID, mCurrentItemData);
    if (item->EnchantLevel >= MaxEnchant(*item))
        co_return Close();
    // A reached target moves one step on, while an unreached one is kept so the player can resume.
    // With target +6, ending at +5 keeps 6 and ending at +6 makes it 7.
    if (item->EnchantLevel >= mTargetEnchantLevel)
        mTargetEnchantLevel = item->EnchantLevel + 1;
    SetItemData(item);
}

void PopupItemAutoEnchantResult::Describe(Members<PopupItemAutoEnchantResult>& m)
{
    m.Base<WindowBase>().Field(NAMED(mText_Title)).Field(NAMED(mText_BeforeLevel)).Field(NAMED(mText_AfterLevel));
    m.Field(NAMED(mSuccessPercentObject)).Field(NAMED(mText_SuccessPercent)).Field(NAMED(mText_EnchantResult));
    m.Field(NAMED(mEnchantInfo)).Field(NAMED(mEnchantT4Info)).Field(NAMED(mSlotItem)).Field(NAMED(mMaterialSlots));
    m.Field(NAMED(mText_EnchantGold)).Field(NAMED(mStopButton)).Field(NAMED(mConfirmButton));
    m.Field(NAMED(mObj_DisableItem)).Field(NAMED(enchantEffects)).Field(NAMED(resultEffects));
    m.Field(NAMED(successEffects));
    m.Field(NAMED(failEffects)).Action(NAMED(OnClickEnchantStop)).Action(NAMED(Close));
}

// Resets the state of the run and draws the first step before the loop starts. The loop reads the
// flag, the cap and the material lists at once, so Start has to come last.
WindowResult<> PopupItemAutoEnchantResult::Open(const Shared<ItemData>& item, int targetLevel)
{
    const WindowResult<> result = OpenWindow();
    for (const Ref<Object>& effects : {enchantEffects, resultEffects, successEffects, failEffects, mObj_DisableItem})
        effects->SetActive(false);
    mStopButton->Interactable = true;
    mTargetEnchantLevel = targetLevel;
    mCurrentItemData = item;
    mMaxEnchantLevel = MaxEnchant(*item);
    isLoopEnchant = true;
    tryCount = successCount = failCount = 0;
    mMaterialData = {};
    mText_Title->SetText("");
    RefreshEquipItem();
    RefreshMaterials();
    RefreshButtons(isLoopEnchant);
    RefreshEnchantState(isLoopEnchant);
    Start(CoStartAutoEnchant());
    return result;
}

void PopupItemAutoEnchantResult::OnClickEnchantStop()
{
    // Lowers the flag but cancels nothing. An attempt already sent is still answered, counted and
    // shown, and the loop ends after it. The button stays disabled until the next Open.
    isLoopEnchant = false;
    mStopButton->Interactable = false;
}

void PopupItemAutoEnchantResult::Close()
{
    isLoopEnchant = false;
    CloseWindow();
}

void PopupItemAutoEnchantResult::RefreshEquipItem()
{
    const ItemData& item = *mCurrentItemData;
    // Capped so that the last level does not promise another: at +9 of 10 it shows 9 and 10, and
    // at +10 it shows 10 twice.
    const int next = std::min(mMaxEnchantLevel, item.EnchantLevel + 1);
    mSlotItem->SetupItemData(item.ID, item.Count);
    const bool tierFour = item.Tier() == kTierFour;
    mEnchantT4Info->Owner().SetActive(tierFour);
    mEnchantInfo->Owner().SetActive(!tierFour);
    if (tierFour)
        mEnchantT4Info->SetItemInfo(mCurrentItemData);
    else
        mEnchantInfo->SetSimpleItemInfo(mCurrentItemData, next);
    mText_BeforeLevel->SetText(InterfaceUtility::FormatCurrency(item.EnchantLevel));
    mText_AfterLevel->SetText("<#3BFF44>" + InterfaceUtility::FormatCurrency(next));
}

// Prepares the next attempt: the stack ids for its request, the counts for its shortage check and
// the gold now held. It works from mCurrentItemData, which has to be up to date first.
void PopupItemAutoEnchantResult::RefreshMaterials()
{
    FindMaterials(*mCurrentItemData, mMaterialData);
    ShowMaterials(*mCurrentItemData, mMaterialSlots, false, NeedItemCount, CurrentItemCount);
    const int gold = DataManager::EnchantEquipments().GetEnchantGold(*mCurrentItemData);
    mText_EnchantGold->SetText((User().Gold < gold ? "<#FF0000>" : "<#3BFF44>") +
                               InterfaceUtility::FormatCurrency(User().Gold));
}

void PopupItemAutoEnchantResult::RefreshButtons(bool loop)
{
    // Exactly one of the two is visible: stop while the run goes on, confirm once it is over.
    mStopButton->Owner().SetActive(loop);
    mConfirmButton->Owner().SetActive(!loop);
}

void PopupItemAutoEnchantResult::RefreshEnchantState(bool loop)
{
    mSuccessPercentObject->SetActive(loop);
    mText_EnchantResult->Owner().SetActive(!loop);
    if (!loop)
        mText_Title->SetTextId(kTextAutoDone);
    // At the cap there is no next step, so the chance is left blank and not looked up.
    const bool atCap = mCurrentItemData->EnchantLevel >= mMaxEnchantLevel;
    mText_SuccessPercent->SetText(
        atCap ? "" : EnchantText::Percent(DataManager::EnchantEquipments().GetEnchantPercent(*mCurrentItemData)));
    // Tries equal successes plus failures, so five attempts with two failures give 5, 3 and 2.
    mText_EnchantResult->SetText(StringTable::GetFormatString(kTextTally, tryCount, successCount, failCount));
}

Routine PopupItemAutoEnchantResult::CoStartAutoEnchant()
{
    while (isLoopEnchant)
    {
        // One pass makes at most one attempt, effects included, so requests never overlap.
        co_await CoWaitCheckMaterialAndGold();
        // Closed while the attempt was in flight: the window is gone, and nothing more is sent.
        if (!mResult)
            co_return;
        // When the pass has lowered the flag, these two calls swap stop for confirm and show the
        // tally, and the loop then ends.
        RefreshButtons(isLoopEnchant);
        RefreshEnchantState(isLoopEnchant);
    }
}

// Repeated before every attempt, as each one may change the level and use up gold and materials.
// Each obstacle lowers the flag before any message is awaited, so the run is over whatever the
// player answers.
Routine PopupItemAutoEnchantResult::CoWaitCheckMaterialAndGold()
{
    if (mCurrentItemData->EnchantLevel >= mMaxEnchantLevel)
    {
        isLoopEnchant = false;
        co_return;
    }
    if (InterfaceUtility::IsNotEnoughGold(DataManager::EnchantEquipments().GetEnchantGold(*mCurrentItemData)))
    {
        isLoopEnchant = false;
        co_return co_await CoOfferChapterMap([this] { Close(); });
    }
    if (AnyShort(NeedItemCount, CurrentItemCount))
    {
        isLoopEnchant = false;
        co_return co_await CoTellShortOfMaterials([this] { Close(); });
    }
    if (isLoopEnchant)
        co_await CoWaitForEnchant();
}

Routine PopupItemAutoEnchantResult::CoWaitForEnchant()
{
    const auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::EnchantItemRequest{.ItemID = mCurrentItemData->ID,
                                                                                   .MaterialID = mMaterialData[0],
                                                                                   .MaterialID2 = mMaterialData[1],
                                                                                   .MaterialID3 = mMaterialData[2]});
    co_await request;
    if (!request.IsSucceeded() || request.Result().list_Items.empty())
    {
        // A failed request ends the run and is left out of the tally.
        isLoopEnchant = false;
        co_return;
    }
    AnalyticsHelper::LogCustomEvent("Nitem_enchant_user");
    const auto& answer = request.Result();
    answer.Apply();
    const bool success = answer.Result == "SUCCESS";
    // Replaced before RefreshMaterials, which would otherwise look up the costs of the level just
    // left.
    mCurrentItemData = answer.list_Items.front();
    ++tryCount;
    // The conditional yields the counter itself, so exactly one of the two goes up.
    ++(success ? successCount : failCount);
    RefreshMaterials();
    // Checked after a failure too, but a level still below the target lets the run go on.
    if (mCurrentItemData->EnchantLevel >= mTargetEnchantLevel)
        isLoopEnchant = false;
    // If the window was closed during the request, the answer has still been applied and counted;
    // only the effects are skipped.
    if (mResult)
        co_await CoStartEnchantEffects(kEffectSeconds, success);
}

// Plays one attempt's outcome. Untouched, the glow lasts 1.5 seconds, the reveal about half a
// second more, and the outcome is then held for one second. The loop awaits all of it, so this
// also sets the pace of the requests.
Routine PopupItemAutoEnchantResult::CoStartEnchantEffects(float seconds, bool success)
{
    mText_Title->SetText("");
    mObj_DisableItem->SetActive(false);
    enchantEffects->SetActive(true);
    // A touch skips straight to the outcome; otherwise the working glow gives way to the reveal after a while.
    for (float passed = 0; passed < seconds;)
    {
        // Read each frame before time advances. A press within the first 1.5 seconds skips the
        // reveal altogether, and a later one only cuts it short.
        if (Input::Instance().IsPointerPressed() || Input::Instance().IsAnyKeyPressed())
        {
            enchantEffects->SetActive(false);
            break;
        }
        passed += Time::Delta();
        if (passed >= kResultShowsAt)
        {
            enchantEffects->SetActive(false);
            resultEffects->SetActive(true);
        }
        co_await NextFrame();
    }
    (success ? successEffects : failEffects)->SetActive(true);
    mText_Title->SetTextId(success ? kTextSuccess : kTextFailure);
    mObj_DisableItem->SetActive(!success);
    // Left until now so that the new level does not show before the outcome does, although the
    // record was replaced when the answer came.
    RefreshEquipItem();
    co_await Seconds(kHoldSeconds);
    // The disabled overlay is not in this list, so after a failure it stays until the next attempt
    // clears it, or remains on view if the run has ended.
    for (const Ref<Object>& effects : {enchantEffects, resultEffects, successEffects, failEffects})
        effects->SetActive(false);
}
