/*
 * Finds the stages that drop a soul's pieces, lists them in a popup and takes the player to the
 * one chosen. Open gets the stages from StagesDropping, which goes from the soul's ID to drop
 * groups and from those groups to stages, and passes them to the scroll view. A cell labels its
 * stage and, when its button is pressed, closes the window before it opens the map stage or the
 * daily dungeon.
 */
#include "souls/library/LibraryDropInfoPopup.h"

#include "adventure/AdventureOpeners.h"
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "dungeons/DungeonOpeners.h"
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
#include "souls/library/LibrarySoulSlot.h"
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

REGISTER_COMPONENT(DropInfoListCell);
REGISTER_COMPONENT(DropInfoScrollView);
REGISTER_COMPONENT(LibraryDropInfoPopup);

using namespace OptionalParts;
using namespace NetworkMessages;

namespace
{
constexpr int kTextStageName = 1195001;
} // namespace

void DropInfoListCell::Describe(Members<DropInfoListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mText_Stage)).Field(NAMED(mText_Name)).Action(NAMED(OnClickGo));
}

void DropInfoListCell::UpdateContent(const Shared<ProtoData::StageProto>& stage)
{
    // Cells are recycled, so the stage is replaced on each update and OnClickGo acts on the one
    // shown last.
    mStage = stage;
    // The chapter goes in first and the stage number second, so the text behind kTextStageName has
    // to take them in that order.
    mText_Stage->SetText(StringTable::GetFormatString(kTextStageName, stage->Chapter, stage->Stage));
    // A stage comes in several difficulties under one name.
    mText_Name->SetText(Format("{0}  {1}", StringTable::GetString(stage->Name),
                               StringTable::GetString(StringConstants::STAGE_DIFFICULTIES.at(stage->Difficulty))));
}

void DropInfoListCell::OnClickGo()
{
    // A press before the cell has been given a stage does nothing.
    if (!mStage)
        return;
    // The ID and the map test are taken into locals before the window closes, so nothing after
    // OnBackButton depends on this cell or on mStage. Keep later reads of the stage above that
    // call.
    const int stageId = mStage->ID;
    using enum Enumerations::StageType;
    const bool onTheMap = mStage->StageType == DUNGEON || mStage->StageType == BOSS;
    if (const auto window = GetInParents<WindowBase>())
        window->OnBackButton();
    // The other stages that drop pieces are the daily dungeon's.
    if (onTheMap)
        AdventureOpeners::OpenStage(stageId);
    else
    {
        // OpenDailyDungeon wants a type, weekday and difficulty instead of a stage ID, so the
        // temple table is searched for the row naming this stage. The first match ends the search.
        for (const auto& temple : DataManager::Temples().Values())
        {
            if (temple->StageID == stageId)
                return DungeonOpeners::OpenDailyDungeon(temple->StageType, true, temple->DayOfWeek, temple->Difficulty);
        }
    }
}

void LibraryDropInfoPopup::Describe(Members<LibraryDropInfoPopup>& m)
{
    m.Base<WindowBase>().Field(NAMED(mSoulSlot)).Field(NAMED(mScrollView)).Field(NAMED(mText_Empty));
    m.Action(NAMED(Close));
}

// Works in two passes: collect the drop groups that hold the soul's pieces, then pick the stages
// using one of them. If the matching rows carry DropID 40, 40 and 52, the set holds 40 and 52, and
// a stage with DropGroupID 52 is kept while one with 60 is not. The result is in table order and
// empty when no group matches.
std::vector<Shared<ProtoData::StageProto>> LibraryDropInfoPopup::StagesDropping(int soulId)
{
    // A stage's drop group is kept in the table of stage drops, the general one serving the rest.
    std::vector<Shared<ProtoData::StageProto>> stages;
    // A set, because several rows may name the same group, and because the stage pass tests
    // membership once per stage.
    std::set<int> groups;
    // Groups from both tables land in the same set. The item ID alone does not decide a match: a
    // row must also have CARD_PIECE as its main type, so another kind of reward with the same
    // number is left out.
    for (const ProtoData::ItemDropProtoSet* drops : {&DataManager::ItemDrops(), &DataManager::AdventureItemDrops()})
        if (drops->IsDropGroupExsistWithItemID(soulId))
            for (const auto& row : drops->GetWithItemID(soulId))
                if (row->eMain_Type == Enumerations::RewardType::CARD_PIECE)
                    groups.insert(row->DropID);
    for (const auto& stage : DataManager::Stages().Values())
        if (groups.contains(stage->DropGroupID))
            stages.push_back(stage);
    return stages;
}

WindowResult<> LibraryDropInfoPopup::Open(SoulProtoRef proto)
{
    mSoulProto = std::move(proto);
    mSoulSlot->Setup(mSoulProto);
    auto stages = StagesDropping(mSoulProto->ID);
    // Emptiness has to be read before the next line moves the vector away.
    Show(mText_Empty, stages.empty());
    mScrollView->SetCellData(std::move(stages));
    // The window is opened last, once the slot, the list and the empty notice already show this
    // soul.
    return OpenWindowAnimated();
}
