/*
 * Lists the stages that drop a given material and lets the player go straight to one. Opening the
 * popup looks up the material, gathers the matching stages through their drop groups and hands
 * them to the scroll view, whose cells each show one stage. A click on a cell closes the
 * surrounding window first and then navigates by stage type. OpenDropInfo is the entry for callers
 * that have only a material ID.
 */
#include "items/crafting/PopupMakeItemDropInfo.h"

#include "adventure/AdventureOpeners.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/records/ItemDropProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "items/crafting/MakeItemParts.h"
#include "items/inventory/MainInventoryPanel.h"
#include "items/widgets/EquipSlot.h"
#include "items/widgets/InfoItemBase.h"
#include "shell/ShellOpeners.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/parts/OptionalParts.h"
#include "ui/widgets/ItemSlot.h"
#include "ui/window/Navigation.h"
#include <charconv>

REGISTER_COMPONENT(MakeItemDropInfoListCell);
REGISTER_COMPONENT(MakeItemDropInfoScrollView);
REGISTER_COMPONENT(PopupMakeItemDropInfo);

using Enumerations::MainPanelType;
using Enumerations::StageType;
using namespace OptionalParts;
using namespace MakeItemParts;

namespace
{
constexpr int kTextTemple = 1230010;
constexpr int kTextFloor = 1230011;
} // namespace

WindowResult<> OpenDropInfo(int materialId)
{
    // The popup's Open leaves its first argument unused, so null is fine here.
    return DropInfoPopup()->Open(nullptr, materialId);
}

void MakeItemDropInfoListCell::Describe(Members<MakeItemDropInfoListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mText_Chapter)).Field(NAMED(mImage_StageDifficulty));
    m.Field(NAMED(mText_StageDifficulty));
    m.Field(NAMED(mText_StageName)).Field(NAMED(mButton_Straight)).Field(NAMED(mObj_Disable));
    m.Action(NAMED(OnClickStraightStage));
}

// Cells are reused for different stages, so everything a former stage may have changed is set
// anew. The button starts out enabled, and only the default branch, for stages shown by chapter,
// can lock it again.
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
        // The stage's name is a format text here, with its FLOOR placeholder filled by the stage
        // number.
        mText_StageName->SetText(StringTable::GetFormatString(stage->Name, {{"FLOOR", stage->Stage}}));
        break;
    default: {
        // Any chapter number shows; the table's chapters need no picture of their own.
        mText_Chapter->SetText(ToText(stage->Chapter));
        // Chapter 3, stage 5 gives "3-5" followed by the stage name.
        mText_StageName->SetText(Format("{0}-{1} {2}", stage->Chapter, stage->Stage, name));
        // The unlock state is looked up each time the cell is filled. A locked stage stays in the
        // list, but with the disabling overlay shown and the button off.
        const bool open = User().IsStageUnlocked(stage->ID);
        Show(mObj_Disable, !open);
        mButton_Straight->Interactable = open;
    }
    }
    const StaticResourceManager& sprites = *StaticResourceManager::Instance();
    mImage_StageDifficulty->SetSprite(
        stage->StageType == StageType::BOSS ? sprites.BossStageSprite : sprites.DifficultySprites[stage->Difficulty]);
    // Looked up with find so that a difficulty missing from the table gives an empty label and
    // adds no entry.
    const auto difficulty = StringConstants::STAGE_DIFFICULTIES.find(stage->Difficulty);
    // A boss stage is told by its picture; its label names the difficulty like any other stage's.
    mText_StageDifficulty->SetText(
        difficulty != StringConstants::STAGE_DIFFICULTIES.end() ? StringTable::GetString(difficulty->second) : "");
}

void MakeItemDropInfoListCell::OnClickStraightStage()
{
    if (!mProtoData)
        return;
    // Taken before the window closes, so the stage stays at hand for the switch below whatever
    // closing does to this cell.
    const StageRef stage = mProtoData;
    if (const auto window = GetInParents<WindowBase>())
        window->OnBackButton();
    switch (stage->StageType)
    {
    // These types lead to their panel as a whole, not to the single stage. Other stages open
    // directly by ID, which needs the hub; without one the click just closes the window.
    case StageType::DAILY:
    case StageType::DEFENCE: return Navigation::Goto(MainPanelType::HeroesTemple);
    case StageType::INFINITY_: return Navigation::Goto(MainPanelType::TowerofDawn);
    default:
        if (ShellOpeners::HasHub())
            AdventureOpeners::OpenStage(stage->ID);
    }
}

void PopupMakeItemDropInfo::Describe(Members<PopupMakeItemDropInfo>& m)
{
    m.Base<WindowBase>().Field(NAMED(mItemSlot)).Field(NAMED(mText_ItemName)).Field(NAMED(mScrollView));
    m.Field(NAMED(mText_Empty)).Action(NAMED(Close));
}

// Works in two steps: find the drop groups that can yield the material, then the stages that use
// one of those groups. The stages keep the order of the stage table, and each appears once even if
// its group has several rows for the item.
std::vector<StageRef> PopupMakeItemDropInfo::StagesDropping(int materialId)
{
    std::set<int> groups;
    const auto& drops = DataManager::AdventureItemDrops();
    // Asks whether the item has drop rows before fetching them. Without rows the set stays empty,
    // no stage matches and the list comes back empty.
    if (drops.IsDropGroupExsistWithItemID(materialId))
        for (const auto& row : drops.GetWithItemID(materialId))
            if (row->eMain_Type == Enumerations::RewardType::ITEM && row->DropRate > 0)
                groups.insert(row->DropID);
    std::vector<StageRef> stages;
    // A stage needs both a matching group and an Unlocked entry in the table itself. This is
    // separate from the player's progress, which the cell checks.
    for (const auto& stage : DataManager::Stages().Values())
        if (groups.contains(stage->DropGroupID) && stage->LockType == Enumerations::ProtoLockType::Unlocked)
            stages.push_back(stage);
    return stages;
}

// The window is opened before its parts are filled, and the result of that opening is returned for
// the caller to await. The material ID must exist in the item table, because its name is read
// without a check.
WindowResult<> PopupMakeItemDropInfo::Open(const Shared<ProtoData::ItemProto>&, int materialId)
{
    const WindowResult<> result = OpenWindow();
    const auto material = DataManager::Items()[materialId];
    mText_ItemName->SetText(NameOf(*material));
    mItemSlot->SetupProtoItem(materialId, 0);
    std::vector<StageRef> stages = StagesDropping(materialId);
    // Must come before the move below, which leaves the vector without dependable contents.
    Show(mText_Empty, stages.empty());
    mScrollView->SetCellData(std::move(stages));
    return result;
}
