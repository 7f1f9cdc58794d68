/*
 * Runs crafting from the choice of a recipe to the display of what came out. A tab change gathers
 * that tab's recipes, and a clicked row fills the item block, the material block, the count, the
 * gold and the make button. A make sends one request, books the made counts and the new items,
 * opens a single or a multiple result popup and selects the row again. A material row leads to
 * where the material is found, by its quick link or by a popup of the stages that drop it. The
 * chosen recipe, the count and the list of made counts are the state these steps share.
 */
#include "items/crafting/MakeItemPanels.h"

#include <charconv>

#include "adventure/AdventureOpeners.h"
#include "battle/story/StoryScreens.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/records/ItemDropProto.h"
#include "core/state/DataManager.h"
#include "core/state/ItemStacks.h"
#include "core/state/UserData.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Strings.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "items/ItemOpeners.h"
#include "items/equipment/GrowthPopups.h"
#include "items/inventory/MainInventoryPanel.h"
#include "items/widgets/EquipSlot.h"
#include "items/widgets/InfoItemBase.h"
#include "net/NetworkManager.h"
#include "shell/ShellOpeners.h"
#include "store/StoreOpeners.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/ItemSlot.h"
#include "ui/widgets/OptionalParts.h"
#include "ui/window/Navigation.h"

using Enumerations::ItemType;
using Enumerations::MainPanelType;
using Enumerations::MakeItemType;
using Enumerations::StageType;
using ProtoData::RecipeProto;
using namespace OptionalParts;

REGISTER_COMPONENT(MakeItemDropInfoListCell);
REGISTER_COMPONENT(MakeItemDropInfoScrollView);
REGISTER_COMPONENT(PopupMakeItemDropInfo);
REGISTER_COMPONENT(PopupMakeItemResultSingle);
REGISTER_COMPONENT(PopupMakeItemResultMultiple);
REGISTER_COMPONENT(MakeItemListCell);
REGISTER_COMPONENT(MakeItemScrollView);
REGISTER_COMPONENT(MakeItemTabItemInfo);
REGISTER_COMPONENT(MakeItemMaterialInfo);
REGISTER_COMPONENT(MakeItemTabMaterialInfo);
REGISTER_COMPONENT(MainMakeItemPanel);

namespace
{
constexpr int kTextSuccess = 1831;
constexpr int kTextFailure = 1833;
constexpr int kTextReceived = 700020;
constexpr int kTextChance = 1801;
constexpr int kTextMadeToday = 3407;
constexpr int kTextMadeCostume = 3448;
constexpr int kTextTemple = 1230010;
constexpr int kTextFloor = 1230011;
constexpr float kSkipSeconds = 0.1f;
// These numbers are positions in mItemKind, mItemSlot and mItemInfo, so the three lists must keep
// this order.
constexpr int kWeaponPresentation = 0;
constexpr int kAccessoryPresentation = 1;
constexpr int kRunePresentation = 2;
constexpr int kCostumePresentation = 4;
constexpr int kOtherPresentation = 3;
constexpr int kCardPiecePresentation = 5;
// The highest chance that still gets a chance label: a recipe at 99 shows it, one at 100 does not.
constexpr int kSureChance = 99;

// Dereferences the user data, so that data must exist before a handler here runs.
UserData& User()
{
    return *DataManager::UserData();
}

// Counts the one stack that FirstWithAny returns; no stack counts as 0.
int Held(int protoId)
{
    const auto stack = ItemStacks::FirstWithAny(protoId);
    return stack ? stack->Count : 0;
}

std::string NameOf(const ProtoData::ItemProto& proto)
{
    return StringTable::GetString(proto.iName);
}

// Takes the text only if from_chars uses up every character. So "12" gives 12 and "-3" gives -3,
// while an empty text, "12a", " 5" and a number too large for int give nothing. Callers must deal
// with negative values themselves.
std::optional<int> ReadWholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Returns 0 for an item that is not a hidden rune pouch, which callers read as no stars. The size
// check comes first because IntParameter(1) asks for the second parameter. The clamp turns 12 into
// 10 and a negative value into 0.
int HiddenRuneStars(const ProtoData::ItemProto& proto)
{
    const auto* usable = dynamic_cast<const ProtoData::UsableItemProto*>(&proto);
    if (!usable || usable->eSubType != Enumerations::UsableItemType::HIDDENRUNEGACHA ||
        usable->MainProperties.size() < 2)
        return 0;
    return std::clamp(usable->IntParameter(1), 0, 10);
}

std::string Stars(int count)
{
    std::string stars;
    for (int star = 0; star < count; ++star)
        stars += "\u2605";
    return stars;
}

// The result's form follows what was made, not the tab: the rune tab also makes rune bags, which are usable items.
int PresentationOf(MakeItemType tab, const ProtoData::ItemProto& made)
{
    // The tab is asked only for equipment, where Accessory has a form of its own; for the other
    // types the item type decides alone.
    switch (made.eType)
    {
    case ItemType::EQUIPMENT: return tab == MakeItemType::Accessory ? kAccessoryPresentation : kWeaponPresentation;
    case ItemType::RUNE: return kRunePresentation;
    case ItemType::COSTUME: return kCostumePresentation;
    default: return kOtherPresentation;
    }
}

Ref<PopupMakeItemDropInfo> DropInfoPopup()
{
    return GrowthPopup<PopupMakeItemDropInfo>("PopupMakeItemDropInfo");
}

Ref<PopupMakeItemResultSingle> SingleResult()
{
    return GrowthPopup<PopupMakeItemResultSingle>("PopupMakeItemResultSingle");
}

Ref<PopupMakeItemResultMultiple> MultipleResult()
{
    return GrowthPopup<PopupMakeItemResultMultiple>("PopupMakeItemResultMultiple");
}
} // namespace

// Drop info.

WindowResult<> OpenDropInfo(int materialId)
{
    // The popup does not use its first argument, so null is enough and the id alone decides what
    // is shown.
    return DropInfoPopup()->Open(nullptr, materialId);
}

void MakeItemDropInfoListCell::Describe(Members<MakeItemDropInfoListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mText_Chapter)).Field(NAMED(mImage_StageDifficulty));
    m.Field(NAMED(mText_StageDifficulty));
    m.Field(NAMED(mText_StageName)).Field(NAMED(mButton_Straight)).Field(NAMED(mObj_Disable));
    m.Action(NAMED(OnClickStraightStage));
}

// A reused cell may still be disabled from a locked stage, so the cover and the button are reset
// first. Only the default branch can lock them again; DAILY, DEFENCE and INFINITY_ stages can
// always be clicked.
void MakeItemDropInfoListCell::UpdateContent(const StageRef& stage)
{
    mProtoData = stage;
    Show(mObj_Disable, false);
    mButton_Straight->Interactable = true;
    const std::string name = StringTable::GetString(stage->Name);
    switch (stage->StageType)
    {
    case StageType::DAILY:
    case StageType::DEFENCE:
        mText_Chapter->SetTextId(kTextTemple);
        mText_StageName->SetText(name);
        break;
    case StageType::INFINITY_:
        mText_Chapter->SetTextId(kTextFloor);
        // The stage's name is a format here: its FLOOR place takes the stage number, so stage 12
        // puts 12 there.
        mText_StageName->SetText(StringTable::GetFormatString(stage->Name, {{"FLOOR", stage->Stage}}));
        break;
    default: {
        // Any chapter number shows; the table's chapters need no picture of their own.
        mText_Chapter->SetText(ToText(stage->Chapter));
        // Chapter 3, stage 5 gives "3-5 " followed by the name.
        mText_StageName->SetText(Format("{0}-{1} {2}", stage->Chapter, stage->Stage, name));
        const bool open = User().IsStageUnlocked(stage->ID);
        Show(mObj_Disable, !open);
        mButton_Straight->Interactable = open;
    }
    }
    const StaticResourceManager& sprites = *StaticResourceManager::Instance();
    // DifficultySprites is indexed only for stages other than BOSS, so the Difficulty of each such
    // stage must have a sprite.
    mImage_StageDifficulty->SetSprite(
        stage->StageType == StageType::BOSS ? sprites.BossStageSprite : sprites.DifficultySprites[stage->Difficulty]);
    // Looked up with find and not by index, so that a difficulty without a text gives an empty
    // label.
    const auto difficulty = StringConstants::STAGE_DIFFICULTIES.find(stage->Difficulty);
    // A boss stage is told by its picture; its label names the difficulty like any other stage's.
    mText_StageDifficulty->SetText(
        difficulty != StringConstants::STAGE_DIFFICULTIES.end() ? StringTable::GetString(difficulty->second) : "");
}

void MakeItemDropInfoListCell::OnClickStraightStage()
{
    if (!mProtoData)
        return;
    // The stage is kept in a local before the window goes back, so nothing after that step reads
    // the cell's own field.
    const StageRef stage = mProtoData;
    if (const auto window = GetInParents<WindowBase>())
        window->OnBackButton();
    switch (stage->StageType)
    {
    case StageType::DAILY:
    case StageType::DEFENCE: return Navigation::Goto(MainPanelType::HeroesTemple);
    case StageType::INFINITY_: return Navigation::Goto(MainPanelType::TowerofDawn);
    default:
        // Stages of the other types open over the hub; without one the click only takes the popup
        // back.
        if (ShellOpeners::HasHub())
            AdventureOpeners::OpenStage(stage->ID);
    }
}

void PopupMakeItemDropInfo::Describe(Members<PopupMakeItemDropInfo>& m)
{
    m.Base<WindowBase>().Field(NAMED(mItemSlot)).Field(NAMED(mText_ItemName)).Field(NAMED(mScrollView));
    m.Field(NAMED(mText_Empty)).Action(NAMED(Close));
}

// Works in two passes: first the drop groups that can give the item, then the unlocked stages that
// use one of them. A row counts only if it rewards an ITEM and its DropRate is above 0, so the
// same id under another reward type does not match. The set merges repeated groups, and a stage
// appears once however many rows match it.
std::vector<StageRef> PopupMakeItemDropInfo::StagesDropping(int materialId)
{
    std::set<int> groups;
    const auto& drops = DataManager::AdventureItemDrops();
    if (drops.IsDropGroupExsistWithItemID(materialId))
        for (const auto& row : drops.GetWithItemID(materialId))
            if (row->eMain_Type == Enumerations::RewardType::ITEM && row->DropRate > 0)
                groups.insert(row->DropID);
    std::vector<StageRef> stages;
    for (const auto& stage : DataManager::Stages().Values())
        if (groups.contains(stage->DropGroupID) && stage->LockType == Enumerations::ProtoLockType::Unlocked)
            stages.push_back(stage);
    return stages;
}

WindowResult<> PopupMakeItemDropInfo::Open(const Shared<ProtoData::ItemProto>&, int materialId)
{
    const WindowResult<> result = OpenWindow();
    // materialId must be in the item table, since the name is read straight from the result.
    const auto material = DataManager::Items()[materialId];
    mText_ItemName->SetText(NameOf(*material));
    mItemSlot->SetupProtoItem(materialId, 0);
    std::vector<StageRef> stages = StagesDropping(materialId);
    // Emptiness is read before the next line moves the list into the scroll view; afterwards the
    // local list could no longer tell.
    Show(mText_Empty, stages.empty());
    mScrollView->SetCellData(std::move(stages));
    return result;
}

// The single result.

void PopupMakeItemResultSingle::Describe(Members<PopupMakeItemResultSingle>& m)
{
    m.Base<WindowBase>().Field(NAMED(mItemKind)).Field(NAMED(mItemSlot)).Field(NAMED(mItemInfo));
    m.Field(NAMED(mText_Title)).Field(NAMED(mText_Success)).Field(NAMED(mText_Fail)).Field(NAMED(mText_TryCount));
    m.Field(NAMED(mText_SuccessCount)).Field(NAMED(mObj_Skip)).Field(NAMED(mText_EtcInfo));
    m.Field(NAMED(mObj_MakeFail)).Field(NAMED(mAnimator_Success)).Field(NAMED(mAnimator_Fail));
    m.Action(NAMED(OnClickSkip)).Action(NAMED(Close));
}

void PopupMakeItemResultSingle::OnCreate()
{
    PopupWindow<bool>::OnCreate();
    // Both animators are off until Open picks the one to start, and Finish turns them off again.
    mAnimator_Success->SetEnabled(false);
    mAnimator_Fail->SetEnabled(false);
}

// Shows one form and hides the rest by index. With -1 nothing matches, so all are hidden;
// mCurrentIndex is then no valid place in mItemSlot or mItemInfo and must not be used to index
// them.
void PopupMakeItemResultSingle::ShowPresentation(int index)
{
    mCurrentIndex = index;
    for (int kind = 0; kind < std::ssize(mItemKind); ++kind)
        mItemKind[kind]->SetActive(kind == index);
}

// Shows one finished make. It takes the success form only if the flag is set and the item has a
// prototype; otherwise it takes the failure form. successCount and failCount are only printed and
// have no say in that choice.
WindowResult<bool> PopupMakeItemResultSingle::Open(MakeItemType tab, const Shared<ItemData>& item, bool success,
                                                   int successCount, int failCount, int recordCount)
{
    const WindowResult<bool> result = OpenWindow();
    // With more than one record nothing is drawn: the popup closes itself after kSkipSeconds and
    // answers true, as if skipped.
    if (recordCount > 1)
    {
        Start(CoSkipSoon());
        return result;
    }
    const auto proto = item ? item->Proto() : nullptr;
    if (success && proto)
    {
        Show(mObj_MakeFail, false);
        Show(mObj_Skip, recordCount != 1);
        // Must come before the slot and info lines, because ShowPresentation sets the
        // mCurrentIndex they use. If the window has fewer forms than the number asks for, the last
        // one is used: form 4 with four forms becomes 3.
        ShowPresentation(std::min(PresentationOf(tab, *proto), static_cast<int>(mItemKind.size()) - 1));
        InterfaceExtensionMethods::StartUIAnimation(*this, *mAnimator_Success, false);
        mItemSlot[mCurrentIndex]->SetupItemData(item);
        mItemInfo[mCurrentIndex]->SetItemInfo(item, false);
        mText_Title->SetTextId(kTextSuccess);
    }
    else
    {
        Show(mObj_MakeFail, true);
        Show(mObj_Skip, false);
        ShowPresentation(-1);
        InterfaceExtensionMethods::StartUIAnimation(*this, *mAnimator_Fail, false);
        mText_Title->SetTextId(kTextFailure);
    }
    // On these tabs a success also gets a line with the item's name and count; on the others that
    // line is hidden.
    const bool namesItem = tab == MakeItemType::Rune || tab == MakeItemType::SkillBook || tab == MakeItemType::Event ||
                           tab == MakeItemType::Etc;
    Show(mText_EtcInfo, namesItem && success && proto);
    if (namesItem && success && proto)
        mText_EtcInfo->SetText(
            DescriptionStringHelper::GetRegexStringFormat({NameOf(*proto), ToText(item->GetCount)}, kTextReceived));
    // A failed make shows 0 here even when its record carries an item.
    mText_SuccessCount->SetText(Format("X {0:N0}", item && success ? item->GetCount : 0));
    mText_Success->SetText(ToText(successCount));
    mText_Fail->SetText(ToText(failCount));
    // The tries are the sum of the two counters, not a value of their own: 1 success and 0
    // failures from 1 record give "1 / 1".
    mText_TryCount->SetText(Format("{0} / {1}", successCount + failCount, recordCount));
    return result;
}

// Card pieces come without an ItemData, so slot and info are filled from CardData, and the outcome
// is fixed as one success in one try. The tab is not used.
WindowResult<bool> PopupMakeItemResultSingle::Open(MakeItemType, const CardData& pieces)
{
    const WindowResult<bool> result = OpenWindow();
    Show(mObj_MakeFail, false);
    Show(mObj_Skip, false);
    mText_EtcInfo->SetText({});
    Show(mText_EtcInfo, true);
    ShowPresentation(std::min(kCardPiecePresentation, static_cast<int>(mItemKind.size()) - 1));
    InterfaceExtensionMethods::StartUIAnimation(*this, *mAnimator_Success, false);
    mItemSlot[mCurrentIndex]->SetupCardPiece(pieces.SkinID, pieces.GetCount);
    mItemInfo[mCurrentIndex]->SetCardPieceInfo(pieces);
    mText_Title->SetTextId(kTextSuccess);
    mText_SuccessCount->SetText(Format("X {0:N0}", pieces.GetCount));
    mText_Success->SetText("1");
    mText_Fail->SetText("0");
    mText_TryCount->SetText("1 / 1");
    return result;
}

Routine PopupMakeItemResultSingle::CoSkipSoon()
{
    co_await RealSeconds(kSkipSeconds);
    Finish(true);
}

// Takes the display down before closing, with both animators off and the forms hidden, so a later
// Open starts with nothing shown. The flag becomes the window's result: true means the display was
// skipped.
void PopupMakeItemResultSingle::Finish(bool skipped)
{
    mAnimator_Success->SetEnabled(false);
    mAnimator_Fail->SetEnabled(false);
    ShowPresentation(-1);
    CloseWindow(skipped);
}

// The multiple result.

void PopupMakeItemResultMultiple::Describe(Members<PopupMakeItemResultMultiple>& m)
{
    m.Base<WindowBase>().Field(NAMED(mEquipSlot)).Field(NAMED(mObj_Success)).Field(NAMED(mObj_Fail));
    m.Field(NAMED(mText_Success)).Field(NAMED(mText_Fail)).Field(NAMED(mText_Try)).Field(NAMED(mText_More));
    m.Action(NAMED(Close));
}

// Hides the slots before the reveal, so that only those reached by a record show. The slot's
// parent is switched, not the slot itself, and the tab is not used.
WindowResult<> PopupMakeItemResultMultiple::Open(const NetworkMessages::MakeItemResponse& answer, MakeItemType)
{
    const WindowResult<> result = OpenWindow();
    for (const auto& slot : mEquipSlot)
        slot->Owner().Parent()->SetActive(false);
    mText_More->SetText({});
    Start(CoOpenItems(answer.ResultItems));
    return result;
}

// Marks one place and moves the running totals on. It is called for records past the last place
// too, and these change only the counters: with 12 records and 10 places the text still runs to
// "12 / 12".
void PopupMakeItemResultMultiple::SetProductionResultCount(int place, bool success, int records)
{
    if (place < std::ssize(mObj_Success))
    {
        mObj_Success[place]->SetActive(success);
        mObj_Fail[place]->SetActive(!success);
    }
    ++(success ? mSuccesses : mFailures);
    mText_Success->SetText(ToText(mSuccesses));
    mText_Fail->SetText(ToText(mFailures));
    mText_Try->SetText(Format("{0} / {1}", mSuccesses + mFailures, records));
}

// Reveals the records one by one, waiting for an animation to end before the next starts. The
// records are taken by value because CoWaitForMake does not wait for this popup: the response it
// holds can be gone while the reveal still runs.
Routine PopupMakeItemResultMultiple::CoOpenItems(std::vector<NetworkMessages::MakeItemResponse::MakeResultItem> records)
{
    // The totals must start over here, because SetProductionResultCount only adds to them.
    mSuccesses = mFailures = 0;
    mRevealed = false;
    const int count = static_cast<int>(records.size());
    const int places = static_cast<int>(mEquipSlot.size());
    for (int index = 0; index < count; ++index)
    {
        const auto& record = records[index];
        // A success needs an item as well; a good result without one is shown as a failure.
        const bool success = record.Result && record.Item;
        SetProductionResultCount(index, success, count);
        // Records beyond the places are counted, not shown.
        if (index >= places)
            continue;
        const Ref<EquipSlot> slot = mEquipSlot[index];
        slot->Owner().Parent()->SetActive(true);
        if (success)
        {
            // Equipment is drawn from the made item itself; other types need only the prototype
            // and the count.
            if (record.Item->Proto() && record.Item->Proto()->eType == ItemType::EQUIPMENT)
                slot->SetupItemData(record.Item);
            else
                slot->SetupItemProto(record.Item->Proto(), record.Item->GetCount);
        }
        else if (const auto proto = record.Item ? record.Item->Proto() : nullptr)
            slot->SetupItemProto(proto, 0);
        // index was checked only against mEquipSlot, so mObj_Success and mObj_Fail must have at
        // least as many entries.
        const auto animator = (success ? mObj_Success : mObj_Fail)[index]->Get<Animator>();
        if (animator)
            co_await InterfaceExtensionMethods::StartUIAnimation(*this, *animator, true);
    }
    // 12 records with 10 places give "+2".
    if (count > places)
        mText_More->SetText(Format("+{0}", count - places));
    // Set only when the last shown animation is over and the remainder is written.
    mRevealed = true;
}

// Leaves the slots hidden, the same state Open sets before its reveal.
void PopupMakeItemResultMultiple::Close()
{
    for (const auto& slot : mEquipSlot)
        slot->Owner().Parent()->SetActive(false);
    CloseWindow();
}

// The recipe rows and blocks.

void MakeItemListCell::Describe(Members<MakeItemListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mIconSlot)).Field(NAMED(mText_Name)).Field(NAMED(mText_MinLevel));
    m.Field(NAMED(mObj_MinLevel)).Field(NAMED(mObj_Selected)).Field(NAMED(mText_RuneStar));
}

// The row shows the item that is made, so its content hangs on the lookup by ResultItemId. Stars
// and level must be hidden explicitly where they do not apply, because a reused row may still show
// those of another recipe.
void MakeItemListCell::UpdateContent(const RecipeRef& recipe)
{
    Show(mText_RuneStar, false);
    const auto result = DataManager::Items().Find(recipe->ResultItemId);
    if (!result)
        return;
    mIconSlot->SetupProtoItem(result->ID, 0);
    mText_Name->SetText(NameOf(*result));
    if (const auto equipment = result.As<ProtoData::EquipmentItemProto>())
    {
        Show(mObj_MinLevel, true);
        mText_MinLevel->SetText(InterfaceUtility::FormatLevel(equipment->MinEquipLevel));
    }
    else
        Show(mObj_MinLevel, false);
    // A hidden rune pouch shows the level of its runes in stars.
    if (const int stars = HiddenRuneStars(*result); stars > 0)
    {
        Show(mText_RuneStar, true);
        mText_RuneStar->SetText(Stars(stars));
    }
}

// The value 1 matches what the IsSelectedFunc set in OpenPanel gives for the chosen recipe; it
// gives 0 for the rest.
void MakeItemListCell::OnSelectionUpdate(int selected)
{
    Show(mObj_Selected, selected == 1);
}

void MakeItemTabItemInfo::Describe(Members<MakeItemTabItemInfo>& m)
{
    m.Field(NAMED(mIconSlot)).Field(NAMED(mText_ItemName)).Field(NAMED(mText_ItemDesc)).Field(NAMED(mText_RuneStar));
}

// A null result clears the block: icon and stars are hidden and both texts emptied. Otherwise the
// item's class decides the text. The branches are tried in order, so a usable item that is not a
// hidden rune pouch falls through to the plain description. count goes to the icon only.
void MakeItemTabItemInfo::Open(const Shared<ProtoData::ItemProto>& result, int count)
{
    mIconSlot->Owner().SetActive(result != nullptr);
    Show(mText_RuneStar, false);
    if (!result)
    {
        mText_ItemName->SetText({});
        mText_ItemDesc->SetText({});
        return;
    }
    mIconSlot->SetupProtoItem(result->ID, count);
    mText_ItemName->SetText(NameOf(*result));
    if (const auto costume = result.As<ProtoData::CostumeItemProto>())
    {
        // Properties of type None are left out, so they add no line to the list.
        std::vector<std::string> lines;
        for (const auto& [type, value] : costume->MainProperties)
            if (type != Enumerations::ItemPropertyType::None)
                lines.push_back(DescriptionStringHelper::BuildPropertyString(type, value));
        // The line break in front and the one from the join leave an empty line before the
        // description: a property "A" and a description "D" become "A", an empty line and "D".
        lines.push_back("\n" + StringTable::GetString(result->iDescription));
        mText_ItemDesc->SetText(Strings::Join(lines, "\n"));
    }
    else if (const auto usable = result.As<ProtoData::UsableItemProto>();
             usable && usable->eSubType == Enumerations::UsableItemType::HIDDENRUNEGACHA)
    {
        Show(mText_RuneStar, true);
        mText_RuneStar->SetText(Stars(HiddenRuneStars(*result)));
        mText_ItemDesc->SetText(StringTable::GetString(result->iDescription));
    }
    else if (const auto equipment = result.As<ProtoData::EquipmentItemProto>())
        mText_ItemDesc->SetText(DescriptionStringHelper::BuildPropertyString(
            equipment->MainPropertyType, static_cast<float>(equipment->MainPropertyRollMin),
            static_cast<float>(equipment->MainPropertyRollMax)));
    else
        mText_ItemDesc->SetText(StringTable::GetString(result->iDescription));
}

void MakeItemMaterialInfo::Describe(Members<MakeItemMaterialInfo>& m)
{
    m.Field(NAMED(mIconSlot)).Field(NAMED(mText_Name)).Field(NAMED(mText_AvailableCount));
}

// Fills one material row for count makes. An ID of 0 marks an unused place in the recipe: the row
// is hidden and its earlier data stays, which does no harm because CoGetWay ignores hidden rows.
void MakeItemMaterialInfo::Setup(const RecipeProto::ItemInfo& place, const Shared<ProtoData::ItemProto>& result,
                                 int count)
{
    if (place.ID == 0)
        return Owner().SetActive(false);
    Owner().SetActive(true);
    // Both are kept for CoGetWay, which hands them to the drop popup.
    ItemProtoData = result;
    MaterialId = place.ID;
    const auto material = DataManager::Items()[place.ID];
    mIconSlot->SetupProtoItem(place.ID, 0);
    if (const auto consumable = material.As<ProtoData::ConsumableItemProto>())
        QuickLink = consumable->QuickLink;
    mText_Name->SetText(NameOf(*material));
    const int held = Held(place.ID);
    // Widened before the multiplication, so the product itself cannot overflow int. 3 makes at 4
    // pieces need 12.
    const int64_t needed = static_cast<int64_t>(count) * place.Count;
    mText_AvailableCount->SetText(
        Format("{0} / {1}", InterfaceUtility::FormatCurrency(held), InterfaceUtility::FormatCurrency(needed)));
    mText_AvailableCount->SetColor(InterfaceUtility::SetColorByCondition(held, static_cast<int>(needed)));
}

// An unused place is always met. Otherwise the held amount must cover count times place.Count: 7
// held at 4 per make passes for 1 and fails for 2.
bool MakeItemMaterialInfo::CheckItems(const RecipeProto::ItemInfo& place, int count)
{
    return place.ID == 0 || static_cast<int64_t>(Held(place.ID)) >= static_cast<int64_t>(count) * place.Count;
}

// Counts how many makes the held amount covers, up to the tab's cap: 23 held at 5 each gives 4.
// The answer is never below 1, even with nothing held, so it does not prove that a make is
// possible; CheckItems tells that. An unused place gives 9999, above both caps, so it does not
// lower the minimum taken over the places.
int MakeItemMaterialInfo::ReturnMaxItems(const RecipeProto::ItemInfo& place, MakeItemType tab)
{
    if (place.ID == 0)
        return 9999;
    const int held = Held(place.ID);
    if (held == 0)
        return 1;
    const int largest = tab == MakeItemType::Etc ? MAX_CONSUMEABLE_ITEM_COUNT : MAX_EQUIP_ITEM_COUNT;
    int counts = 0;
    for (int k = 1; k <= largest; ++k)
        if (held >= static_cast<int64_t>(k) * place.Count)
            ++counts;
    return std::max(counts, 1);
}

void MakeItemTabMaterialInfo::Describe(Members<MakeItemTabMaterialInfo>& m)
{
    m.Field(NAMED(mMaterials)).Action(NAMED(OnClickGetWay));
}

// Without an item and a recipe the rows are hidden. Otherwise the three arguments are stored, so
// that CoGetWay can draw the same view again later.
void MakeItemTabMaterialInfo::Open(const Shared<ProtoData::ItemProto>& result, const RecipeRef& recipe, int count)
{
    if (!result || !recipe)
    {
        for (const auto& row : mMaterials)
            row->Owner().SetActive(false);
        return;
    }
    mItemProto = result;
    mItemRecipe = recipe;
    mItemCount = count;
    // Stops at the shorter of the two lists, so neither extra places nor extra rows are indexed
    // out of range.
    for (int index = 0; index < std::ssize(recipe->NeedItems) && index < std::ssize(mMaterials); ++index)
        mMaterials[index]->Setup(recipe->NeedItems[index], result, count);
}

// Takes the smallest answer over the materials, then what is left of the make limit. With
// materials for 8, a limit of 5 and 3 already made, the result is 2. A MakeLimitCnt of 0 means no
// limit. Once the limit is used up the result is 0 or less, so callers must clamp it.
int MakeItemTabMaterialInfo::ReturnMaxItems(const RecipeProto& recipe, MakeItemType tab, int madeCount)
{
    int most = std::numeric_limits<int>::max();
    for (const auto& place : recipe.NeedItems)
        most = std::min(most, MakeItemMaterialInfo::ReturnMaxItems(place, tab));
    if (recipe.MakeLimitCnt > 0 && recipe.MakeLimitCnt - madeCount < most)
        most = recipe.MakeLimitCnt - madeCount;
    return most;
}

// Follows the material's quick link. The drop popup is the fallback, both for a link that is not
// listed here and for one that needs the hub when there is none. A row that is out of range or
// hidden does nothing.
Routine MakeItemTabMaterialInfo::CoGetWay(int row)
{
    if (row < 0 || row >= std::ssize(mMaterials) || !mMaterials[row]->Owner().IsActive())
        co_return;
    const Ref<MakeItemMaterialInfo> material = mMaterials[row];
    const bool hub = ShellOpeners::HasHub();
    const std::string& link = material->QuickLink;
    if (link == "Inventory" && hub)
        co_await ItemOpeners::InventoryPanel()->Open();
    else if (link == "DISPATCH")
        Navigation::Goto(MainPanelType::Dispatch);
    else if (link == "INFINITY")
        Navigation::Goto(MainPanelType::TowerofDawn);
    else if (link == "PACKAGE" && hub)
        StoreOpeners::OpenStore(Enumerations::StoreDisplayAreaType::PACKAGE);
    else if (link == "WorldMap" && hub)
    {
        AdventureOpeners::OpenWorldMap();
        co_await NextFrame();
    }
    else
        co_await DropInfoPopup()->Open(material->ItemProtoData, material->MaterialId);
    // Drawn again from the stored arguments, because the held counts may have changed while an
    // awaited window was open. After a Goto there is no wait, so this runs at once.
    if (mItemRecipe)
        Open(mItemProto, mItemRecipe, mItemCount);
}

// The window.

void MainMakeItemPanel::Describe(Members<MainMakeItemPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mScrollView)).Field(NAMED(mInputField_ItemCount)).Field(NAMED(mText_Gold));
    m.Field(NAMED(mButton_Production)).Field(NAMED(mTabGroup)).Field(NAMED(mItemInfo)).Field(NAMED(mMaterialInfo));
    m.Field(NAMED(mBottomButtons)).Optional(NAMED(mObj_TutorialInfo)).Optional(NAMED(mLimitCnt));
    m.Action(NAMED(OnValueChangedTab)).Action(NAMED(OnClickMinus)).Action(NAMED(OnClickPlus));
    m.Action(NAMED(OnClickMin)).Action(NAMED(OnClickMax)).Action(NAMED(OnEndEditInputField)).Action(NAMED(OnClickMake));
    m.Action(NAMED(OnClickTutorial)).Action(NAMED(OnBackButton));
}

// Opens the window and loads the tab. IsSelectedFunc is set before the tab is loaded, so that it
// is in place when the list is filled. The tab is selected without its callback and the handler is
// then called by hand, so the loading does not depend on which tab was selected before.
WindowResult<> MainMakeItemPanel::OpenPanel(int tabIndex)
{
    const WindowResult<> result = OpenWindow();
    OnToRoot = [this] { return Close(); };
    mScrollView->IsSelectedFunc = [this](const RecipeRef& recipe) { return recipe == mLastSelectRecipeData ? 1 : 0; };
    mTabGroup->SelectTabWithoutCallback(tabIndex);
    OnValueChangedTab(tabIndex);
    return result;
}

// The hint shows only after the awaited help has ended. The flag must be cleared before the save
// that follows, or the change would not be in it.
Routine MainMakeItemPanel::CoWaitTutorial()
{
    co_await StoryScreens::HelpOpener(Enumerations::HelpTutorialType::FirstOpenMakeItem);
    Show(mObj_TutorialInfo, true);
    GameInstance::TutorialSave().IsOpenFirstMakeItem = false;
    GameInstance::SaveLocalSaveGames();
}

// The click handler is subscribed at creation and not in OpenPanel, so opening the window again
// does not add a second one.
void MainMakeItemPanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    mScrollView->CellClicked.Subscribe(this, [this](int index) { OnClickCell(index); });
}

// Reached through OnToRoot. It hides the canvas and finishes the result itself, where OnBackButton
// goes through CloseWindow.
bool MainMakeItemPanel::Close()
{
    SetCanvasVisible(false);
    mResult.Finish();
    return true;
}

void MainMakeItemPanel::OnBackButton()
{
    CloseWindow();
}

// tabIndex is cast straight to MakeItemType, so the tabs must stand in the enum's order.
// currentType is set before CheckEventItem starts, because that routine reads it first.
void MainMakeItemPanel::OnValueChangedTab(int tabIndex)
{
    currentType = static_cast<MakeItemType>(tabIndex);
    Start(CheckEventItem());
}

// Builds the tab's recipe list and selects its first row. The event tab first asks the server for
// the made counts, since the limit label and the make button are worked out from them. If that
// request fails the routine ends, and the list shown before stays. Other tabs go on without a
// wait.
Routine MainMakeItemPanel::CheckEventItem()
{
    if (currentType == MakeItemType::Event)
    {
        const auto request = NetworkManager::Instance().SendRequest(NetworkMessages::MakeItemLimitRequest{});
        co_await request;
        if (!request.IsSucceeded())
            co_return;
        mEventMakeLimitItems = request.Result().EventLimitList;
    }
    std::vector<RecipeRef> recipes;
    for (const auto& recipe : DataManager::Recipes().Values())
        if (recipe->ProductionType == currentType)
            recipes.push_back(recipe);
    // The sort is stable, so recipes with the same Sort keep the order in which they were
    // gathered.
    std::ranges::stable_sort(recipes, {}, [](const RecipeRef& recipe) { return recipe->Sort; });
    mScrollView->SetCellData(std::move(recipes));
    OnClickCell(0);
}

// A missing list and a missing entry both mean that nothing has been made yet. The id is cast to
// match the unsigned ids in the list.
int MainMakeItemPanel::MadeCountOf(
    const std::optional<std::vector<NetworkMessages::MakeItemLimitResponse::MakeLimitList>>& list, int resultId)
{
    if (!list)
        return 0;
    const auto entry = std::ranges::find(*list, static_cast<uint64_t>(resultId),
                                         &NetworkMessages::MakeItemLimitResponse::MakeLimitList::protoId);
    return entry != list->end() ? entry->Count : 0;
}

// Looked up by the item that is made, so recipes with the same result share one made count.
int MainMakeItemPanel::CurrentMakeCount() const
{
    return mLastSelectRecipeData ? MadeCountOf(mEventMakeLimitItems, mLastSelectRecipeData->ResultItemId) : 0;
}

int MainMakeItemPanel::LargestCount() const
{
    return currentType == MakeItemType::Etc ? MAX_CONSUMEABLE_ITEM_COUNT : MAX_EQUIP_ITEM_COUNT;
}

// Makes the row the chosen recipe and redraws what depends on it, with the count back at 1. It
// also serves as the refresh after a make, through mClickIdx. An index outside the list, such as
// row 0 of an empty tab, clears both blocks and hides the bottom buttons.
void MainMakeItemPanel::OnClickCell(int index)
{
    const auto& recipes = mScrollView->CellData();
    if (index < 0 || index >= std::ssize(recipes))
    {
        mItemInfo->Open(nullptr, 0);
        mMaterialInfo->Open(nullptr, nullptr, 0);
        mBottomButtons->SetActive(false);
        return;
    }
    mBottomButtons->SetActive(true);
    mClickIdx = index;
    // This is the starting state; the accessory branch below may show the label again for its
    // chance text. The label is optional in Describe, so it is tested before its text is set.
    Show(mLimitCnt, currentType == MakeItemType::Event);
    mLastSelectRecipeData = recipes[index];
    const RecipeProto& recipe = *mLastSelectRecipeData;
    if (currentType == MakeItemType::Accessory && recipe.MakePercent <= kSureChance && mLimitCnt)
    {
        Show(mLimitCnt, true);
        mLimitCnt->SetText(StringTable::GetFormatString(kTextChance, {{"PCT", recipe.MakePercent}}));
    }
    const auto result = DataManager::Items().Find(recipe.ResultItemId);
    if (currentType == MakeItemType::Event && mEventMakeLimitItems && mLimitCnt)
    {
        const int made = CurrentMakeCount();
        const bool costume = result && result->eType == ItemType::COSTUME;
        // A MakeLimitCnt below 1 means no limit and empties the label. Otherwise the text takes
        // the made count first and the limit second.
        mLimitCnt->SetText(recipe.MakeLimitCnt < 1
                               ? std::string()
                               : StringTable::GetFormatString(costume ? kTextMadeCostume : kTextMadeToday,
                                                              std::vector<FormatArgument>{made, recipe.MakeLimitCnt}));
    }
    // mLastSelectRecipeData must be set by now, because the selection is decided by comparing
    // recipes with it.
    mScrollView->UpdateSelection();
    mItemInfo->Open(result, recipe.ResultCount);
    // Drawn for one make, to match the count that is reset on the next line.
    mMaterialInfo->Open(result, mLastSelectRecipeData, 1);
    mItemCount = MIN_ITEM_COUNT;
    mInputField_ItemCount->SetTextSilently(ToText(mItemCount));
    GoldUpdate(mItemCount);
    UpdateMakeButton();
}

// The button is active only if the current count can be paid for and the event limit is not used
// up. It is worked out from mItemCount, the made counts and the held items, so call this after
// those have changed.
void MainMakeItemPanel::UpdateMakeButton()
{
    if (!mLastSelectRecipeData)
        return;
    const RecipeProto& recipe = *mLastSelectRecipeData;
    const bool spent =
        currentType == MakeItemType::Event && recipe.MakeLimitCnt > 0 && CurrentMakeCount() >= recipe.MakeLimitCnt;
    mButton_Production->Interactable = !spent && CheckItemAndMoney(mItemCount);
}

// Tests gold, then the materials, then the limit. With a limit of 5 and 3 made, a count of 2
// passes, since 5 >= 2 + 3, and 3 fails. Negative counts are refused first, because their cost
// would lie below what is held. A count of 0 costs nothing, which lets a typed 0 through to be
// clamped to 1.
bool MainMakeItemPanel::CheckItemAndMoney(int count) const
{
    if (!mLastSelectRecipeData || count < 0)
        return false;
    const RecipeProto& recipe = *mLastSelectRecipeData;
    if (User().Gold < static_cast<int64_t>(count) * recipe.Gold)
        return false;
    for (const auto& place : recipe.NeedItems)
        if (!MakeItemMaterialInfo::CheckItems(place, count))
            return false;
    return recipe.MakeLimitCnt < 1 || recipe.MakeLimitCnt >= count + CurrentMakeCount();
}

// Stores the count and redraws materials, input field and gold from it. It needs a chosen recipe,
// whose ResultItemId it reads without a test, and a count already in range, because it does not
// clamp.
void MainMakeItemPanel::SetCount(int count)
{
    mItemCount = count;
    mMaterialInfo->Open(DataManager::Items().Find(mLastSelectRecipeData->ResultItemId), mLastSelectRecipeData,
                        mItemCount);
    mInputField_ItemCount->SetTextSilently(ToText(mItemCount));
    GoldUpdate(mItemCount);
}

// One more make is tested before it is taken, so a click cannot go past what gold, materials and
// limit allow. The cap comes last: outside the Etc tab, 10 stays 10.
void MainMakeItemPanel::OnClickPlus()
{
    if (!mLastSelectRecipeData || !CheckItemAndMoney(mItemCount + 1))
        return;
    SetCount(std::min(mItemCount + 1, LargestCount()));
}

// The count stops at 1. The lower count is tested as well, so the click does nothing if even that
// many cannot be made.
void MainMakeItemPanel::OnClickMinus()
{
    if (!mLastSelectRecipeData || !CheckItemAndMoney(std::max(mItemCount - 1, MIN_ITEM_COUNT)))
        return;
    SetCount(std::max(mItemCount - 1, MIN_ITEM_COUNT));
}

void MainMakeItemPanel::OnClickMin()
{
    if (!mLastSelectRecipeData)
        return;
    SetCount(MIN_ITEM_COUNT);
}

void MainMakeItemPanel::OnClickMax()
{
    if (!mLastSelectRecipeData)
        return;
    const RecipeProto& recipe = *mLastSelectRecipeData;
    // Covers the materials and the make limit but not the gold. It can be 0 or less once the limit
    // is used up, which the clamp at the end brings back into range.
    const int limit = MakeItemTabMaterialInfo::ReturnMaxItems(recipe, currentType, CurrentMakeCount());
    int count = limit;
    for (int n = limit; n >= 0; --n)
        if (static_cast<int64_t>(n) * recipe.Gold < User().Gold)
        {
            count = n;
            break;
        }
    // A count is always at least one: the limit reached or no gold leaves one.
    SetCount(std::clamp(count, MIN_ITEM_COUNT, LargestCount()));
}

void MainMakeItemPanel::OnEndEditInputField(std::string text)
{
    if (!mLastSelectRecipeData)
        return;
    // A count that is typed as 0 makes once; one that cannot be read, or is negative, is not taken.
    const std::optional<int> typed = ReadWholeNumber(text);
    // The test comes before the clamp: 50 typed on the weapon tab becomes 10 if 50 makes could be
    // paid for. Otherwise the old count is written back, which also removes the refused text from
    // the field.
    if (typed && CheckItemAndMoney(*typed))
        SetCount(std::clamp(*typed, MIN_ITEM_COUNT, LargestCount()));
    else
        SetCount(mItemCount);
}

void MainMakeItemPanel::GoldUpdate(int count)
{
    const int64_t gold = mLastSelectRecipeData ? static_cast<int64_t>(count) * mLastSelectRecipeData->Gold : 0;
    mText_Gold->SetText(InterfaceUtility::FormatCurrency(gold));
    mText_Gold->SetColor(InterfaceUtility::SetColorByCondition(User().Gold, static_cast<int>(gold)));
}

// Sends the make and shows its outcome. Recipe, count and tab are copied first, because the fields
// can change while the request is on its way and the answer belongs to the old choice. A failed
// request ends the routine before the window or the user data is touched.
Routine MainMakeItemPanel::CoWaitForMake()
{
    const RecipeRef recipe = mLastSelectRecipeData;
    const int makes = mItemCount;
    const MakeItemType tab = currentType;
    if (!recipe)
        co_return;
    const auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::MakeItemRequest{.MakeId = recipe->ID, .MakeCount = makes});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const auto& answer = request.Result();

    // Each record adds the make count to its own prototype's entry, and card pieces to the recipe's result.
    if (!mEventMakeLimitItems)
        mEventMakeLimitItems.emplace();
    // An item without an entry gets a new one, so that MadeCountOf finds it at the next limit test
    // without another request.
    const auto addMade = [this, makes](int protoId) {
        auto& list = *mEventMakeLimitItems;
        const auto entry = std::ranges::find(list, static_cast<uint64_t>(protoId),
                                             &NetworkMessages::MakeItemLimitResponse::MakeLimitList::protoId);
        if (entry != list.end())
            entry->Count += makes;
        else
            list.push_back({.protoId = static_cast<uint64_t>(protoId), .Count = makes});
    };
    for (const auto& record : answer.ResultItems)
        if (record.Item)
            addMade(record.Item->ProtoID);
    if (answer.ModifiedCardPieces.GetCount > 0)
        addMade(recipe->ResultItemId);

    answer.ShowItemsApply();
    // The count is reset and the made counts are booked before UpdateMakeButton, which reads both.
    SetCount(MIN_ITEM_COUNT);
    UpdateMakeButton();
    // An item is stored only after a success and with an ID other than 0. This comes before the
    // inventory's refresh, so that the refresh finds the new items.
    for (const auto& record : answer.ResultItems)
        if (record.Result && record.Item && record.Item->ID != 0)
            User().UpdateItem(record.Item->ID, record.Item);
    if (ShellOpeners::HasHub())
        if (const auto inventory = ItemOpeners::InventoryPanel())
            inventory->RefreshItems();

    // Tabs without an entry, such as Event, log nothing. The lookup uses the copied tab, so the
    // event fits the make even if another tab is open by now.
    static const std::map<MakeItemType, std::string> kEvents = {{MakeItemType::Weapon, "Nitem_craft_wp_user"},
                                                                {MakeItemType::Accessory, "Nitem_craft_acs_user"},
                                                                {MakeItemType::Rune, "Nitem_craft_rune_user"},
                                                                {MakeItemType::SkillBook, "Nitem_craft_skill_user"},
                                                                {MakeItemType::Etc, "Nitem_craft_other_user"}};
    if (const auto event = kEvents.find(tab); event != kEvents.end())
        AnalyticsHelper::LogCustomEvent(event->second);

    // Without item records the outcome is shown as card pieces. The popup for a new soul follows
    // once that window has closed, and only if a soul with a ProtoID of 1 or more came along.
    if (answer.ResultItems.empty())
    {
        co_await SingleResult()->Open(tab, answer.ModifiedCardPieces);
        if (answer.ReceivedSouls && answer.ReceivedSouls->ProtoID >= 1)
            co_await PopupManager::NewSoulOpener(answer.ReceivedSouls);
        // Selecting the row again works out materials, gold and button afresh; the earlier update
        // ran before the new items were stored.
        OnClickCell(mClickIdx);
        co_return;
    }
    if (answer.ResultItems.size() == 1)
    {
        // The event and other tabs count neither a success nor a failure.
        const auto& record = answer.ResultItems.front();
        // A success on the weapon tab passes 1 and 0. On the Event and Etc tabs both stay 0, so
        // the popup prints "0 / 1".
        const bool counted = tab != MakeItemType::Event && tab != MakeItemType::Etc;
        const int success = counted && record.Result ? 1 : 0;
        const int failure = counted && !record.Result ? 1 : 0;
        co_await SingleResult()->Open(tab, record.Item, record.Result, success, failure, 1);
        OnClickCell(mClickIdx);
        co_return;
    }
    // Not awaited, unlike the single result, so the row is refreshed while the reveal may still be
    // running.
    MultipleResult()->Open(answer, tab);
    OnClickCell(mClickIdx);
}
