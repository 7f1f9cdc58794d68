#include "adventure/stages/MainChapterMapPanel.h"
#include "core/analytics/AnalyticsService.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/GameTables.h"
#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/state/ItemStacks.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "devserver/Server.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "items/crafting/MainMakeItemPanel.h"
#include "items/crafting/MakeItemList.h"
#include "items/crafting/MakeItemTabs.h"
#include "items/crafting/PopupMakeItemDropInfo.h"
#include "items/crafting/PopupMakeItemResult.h"
#include "items/equipment/EnchantPanels.h"
#include "net/NetworkManager.h"
#include "net/messages/ItemMessages.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"
#include "ui/format/DescriptionStringHelper.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <set>

using Enumerations::MakeItemType;

namespace
{
class Crafting : public LobbyFixture
{
protected:
    Crafting() : LobbyFixture("veteran") {}

    static UserData& State() { return *DataManager::UserData(); }
    static MainMakeItemPanel& Window() { return *Scenes::FindAll<MainMakeItemPanel>().front(); }
    static Ref<Button> MakeButton() { return Window().Owner().FindDeep("Make")->Get<Button>(); }

    static int Held(int protoId)
    {
        const auto stack = ItemStacks::FirstWithAny(protoId);
        return stack ? stack->Count : 0;
    }

    static int Sent(std::string_view path, const DevServer::Server& server)
    {
        return static_cast<int>(std::ranges::count(server.Received(), path, &DevServer::HttpQuery::Path));
    }

    static const RecipeRef& Recipe(MakeItemType tab, int nth = 0)
    {
        int seen = 0;
        for (const auto& recipe : DataManager::Recipes().Values())
            if (recipe->ProductionType == tab && seen++ == nth)
                return recipe;
        throw std::logic_error("No such recipe.");
    }

    void OpenForge()
    {
        EnterLobby();
        Player.Tap("Forge");
        Player.Wait("PanelMakeItem/Make");
        Player.RunSeconds(0.5f);
    }

    void ChooseTab(std::string_view tab)
    {
        Player.Tap(fmt::format("Kinds/{}", tab));
        Player.RunSeconds(0.3f);
    }

    // The recipe's row on the list's first screen.
    void ChooseRecipe(const RecipeRef& recipe)
    {
        Player.RunFrames(1);
        const auto& listed = Window().Owner().FindDeep("List")->Get<MakeItemScrollView>()->CellData();
        const auto at = std::ranges::find(listed, recipe) - listed.begin();
        ASSERT_LT(at, std::min<std::ptrdiff_t>(std::ssize(listed), 6)) << recipe->ID;
        Player.Tap(fmt::format("Recipes/List/MakeItemListCell[{}]", at));
        Player.RunFrames(1);
    }
};
} // namespace

// Each kind's name keeps clear of its neighbours' tabs, the chosen one's gold among them.
TEST_F(Crafting, EveryKindsNameStandsInsideItsTab)
{
    OpenForge();
    constexpr float kMargin = 3;
    for (const Ref<Object>& tab : Window().Owner().FindDeep("Kinds")->Children())
    {
        const Rect outer = tab->Get<UiRect>()->ScreenRect();
        const Rect label = tab->Find("Label")->Get<UiRect>()->ScreenRect();
        EXPECT_GE(label.Min.x - outer.Min.x, kMargin) << tab->Name();
        EXPECT_GE(outer.Max.x - label.Max.x, kMargin) << tab->Name();
    }
}

// The forge by real taps: a weapon made once, three at a time, an event recipe up to its limit, and a material that
// is missing, which the drop info finds on a stage; each time the state is a fresh load's.
TEST_F(Crafting, ForgeJourney)
{
    OpenForge();
    Shots("forge-weapons");
    EXPECT_EQ(Window().CurrentType(), MakeItemType::Weapon);

    // One weapon: the single result.
    const RecipeRef weapon = Recipe(MakeItemType::Weapon);
    ChooseRecipe(weapon);
    const int gold = State().Gold;
    Player.Tap("PanelMakeItem/Make");
    Player.Wait("PopupMakeItemResultSingle/Confirm");
    Shots("forge-single-result");
    EXPECT_EQ(State().Gold, gold - weapon->Gold);
    Player.Tap("PopupMakeItemResultSingle/Confirm");
    Player.WaitUntilGone("PopupMakeItemResultSingle/Confirm");

    // Three at a time: the multiple result reveals three places.
    Player.Tap("Bottom/Plus");
    Player.Tap("Bottom/Plus");
    EXPECT_EQ(Window().ItemCount(), 3);
    Player.Tap("PanelMakeItem/Make");
    Player.Wait("PopupMakeItemResultMultiple/Confirm");
    Player.WaitUntil([] { return Scenes::FindAll<PopupMakeItemResultMultiple>().front()->IsRevealed(); }, "reveal");
    const auto& multiple = *Scenes::FindAll<PopupMakeItemResultMultiple>().front();
    EXPECT_EQ(multiple.Successes() + multiple.Failures(), 3);
    Shots("forge-multiple-result");
    Player.Tap("PopupMakeItemResultMultiple/Confirm");
    Player.WaitUntilGone("PopupMakeItemResultMultiple/Confirm");
    ExpectStateMatchesServer(Player);

    // The event recipe: made up to its limit, after which its button is off, also when the tab is entered again.
    ChooseTab("Event");
    const RecipeRef event = Recipe(MakeItemType::Event);
    ASSERT_GT(event->MakeLimitCnt, 0);
    ChooseRecipe(event);
    Shots("forge-event");
    for (int made = 0; made < event->MakeLimitCnt; ++made)
    {
        ASSERT_TRUE(MakeButton()->Interactable) << made;
        Player.Tap("PanelMakeItem/Make");
        Player.Wait("PopupMakeItemResultSingle/Confirm");
        Player.Tap("PopupMakeItemResultSingle/Confirm");
        Player.WaitUntilGone("PopupMakeItemResultSingle/Confirm");
    }
    EXPECT_FALSE(MakeButton()->Interactable);
    ChooseTab("Weapon");
    ChooseTab("Event");
    ChooseRecipe(event);
    EXPECT_EQ(Window().CurrentMakeCount(), event->MakeLimitCnt) << "The server counts what was made.";
    EXPECT_FALSE(MakeButton()->Interactable);
    ExpectStateMatchesServer(Player);

    // The powder used up by the most makes it allows; then a recipe that needs it finds it on the tower's floors.
    ChooseTab("Etc");
    const RecipeRef ember = Recipe(MakeItemType::Etc, 0);
    const int powder = ember->NeedItems.front().ID;
    ChooseRecipe(ember);
    Player.Tap("Bottom/Max");
    const int makes = Window().ItemCount();
    EXPECT_EQ(makes, Held(powder) / ember->NeedItems.front().Count);
    Player.Tap("PanelMakeItem/Make");
    Player.Wait("PopupMakeItemResultMultiple/Confirm");
    Player.WaitUntil([] { return Scenes::FindAll<PopupMakeItemResultMultiple>().front()->IsRevealed(); }, "reveal", 60);
    const auto& all = *Scenes::FindAll<PopupMakeItemResultMultiple>().front();
    EXPECT_EQ(all.Successes() + all.Failures(), makes) << "Every record counts.";
    Shots("forge-many-results");
    Player.Tap("PopupMakeItemResultMultiple/Confirm");
    Player.WaitUntilGone("PopupMakeItemResultMultiple/Confirm");
    ExpectStateMatchesServer(Player);

    const RecipeRef ticket = Recipe(MakeItemType::Etc, 2);
    ASSERT_EQ(ticket->NeedItems.front().ID, powder);
    ChooseRecipe(ticket);
    EXPECT_FALSE(MakeButton()->Interactable);
    Shots("forge-material-missing");
    Player.Tap("Materials/Material1");
    Player.Wait("PopupMakeItemDropInfo/Stages");
    Shots("forge-drop-info");
    ASSERT_FALSE(PopupMakeItemDropInfo::StagesDropping(powder).empty());
    Player.Tap("PopupMakeItemDropInfo/Stages/MakeItemDropInfoListCell[0]/Go");
    Player.Wait("MainInfinityTowerPanel");
    Player.RunSeconds(0.5f);
    Shot("forge-drop-info-tower");
}

// The count rules: limits, the largest count of each tab, gold strictly below for max, and typed counts.
TEST_F(Crafting, CountsFollowGoldMaterialsAndLimits)
{
    OpenForge();
    auto& window = Window();
    const RecipeRef weapon = Recipe(MakeItemType::Weapon);
    // Materials for more than the tab allows, in the client only.
    for (const auto& place : weapon->NeedItems)
        if (const auto stack = place.ID != 0 ? ItemStacks::FirstWithAny(place.ID) : nullptr)
        {
            auto plenty = MakeShared<ItemData>(*stack);
            plenty->Count = 100'000;
            State().UpdateItem(stack->ID, plenty);
        }
    ChooseRecipe(weapon);

    State().SetGoldCount(weapon->Gold * 10);
    window.OnClickMax();
    EXPECT_EQ(window.ItemCount(), 9) << "Max stays strictly below the gold.";
    window.OnClickPlus();
    EXPECT_EQ(window.ItemCount(), 10) << "Plus may spend all of it.";
    window.OnClickPlus();
    EXPECT_EQ(window.ItemCount(), 10) << "Ten at most on this tab.";

    struct Typed
    {
        const char* Text;
        int Expected;
    };
    // Typed 0 makes once; fifty affordable makes are ten on this tab; what cannot be read keeps the count.
    State().SetGoldCount(weapon->Gold * 50);
    window.OnClickMin();
    for (const Typed& typed : {Typed{"4", 4}, Typed{"0", 1}, Typed{"-5", 1}, Typed{"x", 1}, Typed{"50", 10}})
    {
        window.OnEndEditInputField(typed.Text);
        EXPECT_EQ(window.ItemCount(), typed.Expected) << typed.Text;
    }

    // No gold at all: max gives what the materials allow, and leaves the make button as it was.
    const bool enabled = MakeButton()->Interactable;
    State().SetGoldCount(0);
    window.OnClickMax();
    EXPECT_EQ(window.ItemCount(), 10);
    EXPECT_FALSE(window.CheckItemAndMoney(1));
    EXPECT_EQ(MakeButton()->Interactable, enabled);

    // Other reaches 99.
    State().SetGoldCount(2'000'000'000);
    ChooseTab("Etc");
    const RecipeRef other = Recipe(MakeItemType::Etc);
    ChooseRecipe(other);
    if (other->MakeLimitCnt < 1 && other->NeedItems.front().Count * 99 <= Held(other->NeedItems.front().ID))
    {
        for (int tap = 0; tap < 120; ++tap)
            window.OnClickPlus();
        EXPECT_EQ(window.ItemCount(), 99);
    }
}

// A single make counts its success or failure on the weapon tab; the other items' tab counts neither.
TEST_F(Crafting, TheSingleResultCountsOnlyOnTheTabsThatCount)
{
    OpenForge();
    State().SetGoldCount(2'000'000'000);
    struct Case
    {
        MakeItemType Tab;
        const char* Name;
        int Counted;
    };
    for (const auto& [tab, name, counted] :
         {Case{MakeItemType::Weapon, "Weapon", 1}, Case{MakeItemType::Etc, "Etc", 0}})
    {
        ChooseTab(name);
        ChooseRecipe(Recipe(tab));
        ASSERT_TRUE(MakeButton()->Interactable) << name;
        Player.Tap("PanelMakeItem/Make");
        Player.Wait("PopupMakeItemResultSingle/Confirm");
        Object& popup = Scenes::FindAll<PopupMakeItemResultSingle>().front()->Owner();
        const int successes = std::stoi(popup.FindDeep("Successes")->Get<Label>()->Text());
        const int failures = std::stoi(popup.FindDeep("Failures")->Get<Label>()->Text());
        EXPECT_EQ(successes + failures, counted) << name;
        Player.Tap("PopupMakeItemResultSingle/Confirm");
        Player.WaitUntilGone("PopupMakeItemResultSingle/Confirm");
    }
    ExpectStateMatchesServer(Player);
}

// A costume's result shows its properties, then its description after an empty line; a hidden rune pouch its stars.
TEST_F(Crafting, TheResultBlockShowsACostumesPropertiesAndAPouchsStars)
{
    OpenForge();
    auto& block = *Window().Owner().FindDeep("Result")->Get<MakeItemTabItemInfo>();
    Shared<ProtoData::ItemProto> costume, usable;
    for (const auto& proto : DataManager::Items().Values())
    {
        if (proto.As<ProtoData::CostumeItemProto>() && !costume)
            costume = proto;
        if (proto.As<ProtoData::UsableItemProto>() && !usable)
            usable = proto;
    }
    ASSERT_TRUE(costume);
    ASSERT_TRUE(usable);
    // A pouch of level-four runes, in the client's tables only.
    auto bag = MakeShared<ProtoData::UsableItemProto>(*usable.As<ProtoData::UsableItemProto>());
    bag->ID = 9'990'001;
    bag->eSubType = Enumerations::UsableItemType::HIDDENRUNEGACHA;
    bag->MainProperties = {{"RUNE", "1"}, {"LEVEL", "4"}};
    GameTables::Current().Items.Add(bag);
    const Shared<ProtoData::ItemProto> pouch = DataManager::Items()[bag->ID];

    block.Open(costume, 1);
    std::string expected;
    for (const auto& [type, value] : costume.As<ProtoData::CostumeItemProto>()->MainProperties)
        if (type != Enumerations::ItemPropertyType::None)
            expected += DescriptionStringHelper::BuildPropertyString(type, value) + "\n";
    expected += "\n" + StringTable::GetString(costume->iDescription);
    EXPECT_EQ(block.Owner().FindDeep("Desc")->Get<Label>()->Text(), expected);
    EXPECT_FALSE(Player.IsVisible("Result/RuneStars"));

    block.Open(pouch, 1);
    EXPECT_EQ(block.Owner().FindDeep("Desc")->Get<Label>()->Text(), StringTable::GetString(pouch->iDescription));
    EXPECT_TRUE(Player.IsVisible("Result/RuneStars"));
    EXPECT_EQ(block.Owner().FindDeep("RuneStars")->Get<Label>()->Text(), "\u2605\u2605\u2605\u2605");

    block.Open(nullptr, 0);
    EXPECT_FALSE(Player.IsVisible("Result/RuneStars"));
    EXPECT_TRUE(block.Owner().FindDeep("Desc")->Get<Label>()->Text().empty());
}

// Each record of an answer adds the request's make count to the made count of its item: three makes count nine.
TEST_F(Crafting, EachRecordAddsTheMakeCount)
{
    OpenForge();
    ChooseTab("Etc");
    RecipeRef limited;
    for (const auto& recipe : DataManager::Recipes().Values())
        if (recipe->ProductionType == MakeItemType::Etc && recipe->MakeLimitCnt >= 3)
            limited = recipe;
    ASSERT_TRUE(limited);
    ChooseRecipe(limited);
    Player.Tap("Bottom/Plus");
    Player.Tap("Bottom/Plus");
    ASSERT_EQ(Window().ItemCount(), 3);
    Player.Tap("PanelMakeItem/Make");
    Player.Wait("PopupMakeItemResultMultiple/Confirm");
    EXPECT_EQ(Window().CurrentMakeCount(), 3 * 3);
    Player.Tap("PopupMakeItemResultMultiple/Confirm");
    Player.WaitUntilGone("PopupMakeItemResultMultiple/Confirm");
    ExpectStateMatchesServer(Player);

    // The server refuses more than the limit and changes nothing.
    const int gold = State().Gold;
    const NetworkMessages::MakeItemRequest over{.MakeId = limited->ID, .MakeCount = limited->MakeLimitCnt};
    const auto refused = NetworkManager::Instance().SendRequest(over);
    Player.Wait("GeneralPopup/Yes");
    Player.Tap("GeneralPopup/Yes");
    Player.WaitUntil([&] { return refused.IsDone(); }, "the refusal");
    EXPECT_FALSE(refused.IsSucceeded());
    EXPECT_EQ(State().Gold, gold);
    ExpectStateMatchesServer(Player);
}

// More records than places: all are counted, the places show the first ones.
TEST_F(Crafting, EveryRecordCountsBeyondThePlaces)
{
    const auto popup = Make<PopupMakeItemResultMultiple>("PopupMakeItemResultMultiple");
    NetworkMessages::MakeItemResponse answer;
    const int proto = Recipe(MakeItemType::Etc)->ResultItemId;
    for (int record = 0; record < 99; ++record)
    {
        auto item = MakeShared<ItemData>();
        item->ID = 1;
        item->ProtoID = proto;
        item->Count = item->GetCount = 1;
        answer.ResultItems.push_back({.Item = item, .Result = record % 3 != 1});
    }
    popup->Open(answer, MakeItemType::Etc);
    Player.WaitUntil([&] { return popup->IsRevealed(); }, "reveal", 120);
    EXPECT_EQ(popup->Successes(), 66);
    EXPECT_EQ(popup->Failures(), 33);
    Shot("forge-99-results");
}

// An answer to a make that names neither a made item nor card pieces, or a record without its item, is the pipeline's
// to tell: nothing of it is merged, no result opens, and the restart that the player is offered leads to the title,
// whose login loads what the server holds.
TEST_F(Crafting, AMakeAnswerWithoutItsItemsGetsThePipelinesErrorAndChangesNothing)
{
    OpenForge();
    const RecipeRef weapon = Recipe(MakeItemType::Weapon);
    ChooseRecipe(weapon);
    const int gold = State().Gold;
    const size_t items = State().Items.size();
    std::vector<int> materials;
    for (const auto& place : weapon->NeedItems)
        materials.push_back(Held(place.ID));
    const auto expectUnchanged = [&] {
        EXPECT_EQ(State().Gold, gold);
        EXPECT_EQ(State().Items.size(), items);
        for (size_t place = 0; place < materials.size(); ++place)
            EXPECT_EQ(Held(weapon->NeedItems[place].ID), materials[place]) << place;
        EXPECT_FALSE(Player.IsVisible("PopupMakeItemResultSingle"));
        EXPECT_FALSE(Player.IsVisible("PopupMakeItemResultMultiple"));
    };

    for (const char* answer : {R"({"resultItemInfos": [{"result": true}], "gold": 5})",
                               R"({"resultItemInfos": [{"item": {"id": 9, "proto_id": 0}, "result": true}]})"})
    {
        Game.Server().Stage("/item/make_item", {DevServer::Fault::Answer, answer});
        const auto made = Send(NetworkMessages::MakeItemRequest{.MakeId = weapon->ID, .MakeCount = 1});
        EXPECT_TRUE(made.HasNetworkError()) << answer;
        expectUnchanged();
    }

    Game.Server().Stage("/item/make_item", {DevServer::Fault::Answer, R"({"resultItemInfos": [], "gold": 5})"});
    Player.Tap("PanelMakeItem/Make");
    Player.Wait("GeneralPopup/Yes");
    EXPECT_TRUE(Player.IsVisible(Driver::Text(StringTable::GetString(StringConstants::UNKNOWNERROR_DESCRIPTION))));
    expectUnchanged();
    Shots("forge-bad-answer");
    Player.Tap("GeneralPopup/Yes");
    Player.Wait("TitleRootPanel", 60);
}

// Every recipe's result shows in the form of what it is, whatever its tab: the rune tab makes rune bags too.
TEST_F(Crafting, EveryRecipesResultShowsInItsOwnForm)
{
    const auto popup = Make<PopupMakeItemResultSingle>("PopupMakeItemResultSingle");
    std::set<int> shown;
    for (const auto& recipe : DataManager::Recipes().Values())
    {
        const auto proto = DataManager::Items().Find(recipe->ResultItemId);
        if (recipe->ProductionType == MakeItemType::CardPiece || !proto)
            continue;
        auto item = MakeShared<ItemData>();
        item->ID = 1;
        item->ProtoID = recipe->ResultItemId;
        item->Count = item->GetCount = recipe->ResultCount;
        popup->Open(recipe->ProductionType, item, true, 1, 0, 1);
        shown.insert(popup->CurrentIndex());
        popup->Close();
        Player.RunFrames(1);
    }
    EXPECT_THAT(shown, testing::IsSupersetOf({0, 2, 3})) << "weapons, runes and other items";
}

// A card-piece recipe gives a soul's pieces and shows them in the single result's card-piece form.
TEST_F(Crafting, CardPiecesShowTheirSoul)
{
    OpenForge();
    ChooseTab("CardPiece");
    const RecipeRef pack = Recipe(MakeItemType::CardPiece);
    ChooseRecipe(pack);
    ASSERT_TRUE(MakeButton()->Interactable);
    const auto before = State().OwnedCardPieces;
    Player.Tap("PanelMakeItem/Make");
    Player.Wait("PopupMakeItemResultSingle/Confirm");
    EXPECT_EQ(Scenes::FindAll<PopupMakeItemResultSingle>().front()->CurrentIndex(), 5);
    EXPECT_NE(State().OwnedCardPieces, before);
    Shots("forge-card-pieces");
    Player.Tap("PopupMakeItemResultSingle/Confirm");
    Player.WaitUntilGone("PopupMakeItemResultSingle/Confirm");
    EXPECT_EQ(Window().CurrentMakeCount(), 1);
    ExpectStateMatchesServer(Player);
}

// The enchanting screens' material shortcuts: crafting on the tab they name, else where the material drops.
TEST_F(Crafting, EnchantShortcutsLeadToTheForgeAndTheDropInfo)
{
    EnterLobby();
    EnchantText::FollowQuickLink("MakeItem", 219017, static_cast<int>(MakeItemType::Etc));
    Player.Wait("PanelMakeItem/Make");
    EXPECT_EQ(Window().CurrentType(), MakeItemType::Etc);
    EnchantText::FollowQuickLink("WorldMap", 219017, 0);
    Player.Wait("PopupMakeItemDropInfo/Stages");
    EXPECT_FALSE(Player.IsVisible("PopupMakeItemDropInfo/Empty"));
}

// A drop row names its stage's difficulty in the player's language, a boss stage's too: the boss shows in the picture.
TEST_F(Crafting, DropRowsNameTheDifficultyOfBossStagesToo)
{
    int material = 0;
    std::size_t bossRow = 0;
    for (const auto& [key, drop] : DataManager::AdventureItemDrops().Dictionary())
    {
        if (drop->eMain_Type != Enumerations::RewardType::ITEM || drop->DropRate <= 0 || material != 0)
            continue;
        const auto stages = PopupMakeItemDropInfo::StagesDropping(drop->ItemID);
        const auto boss = std::ranges::find_if(
            stages, [](const StageRef& stage) { return stage->StageType == Enumerations::StageType::BOSS; });
        if (boss != stages.end() && boss - stages.begin() < 3)
            material = drop->ItemID, bossRow = boss - stages.begin();
    }
    ASSERT_NE(material, 0) << "Some material drops on a boss stage.";

    EnterLobby();
    EnchantText::FollowQuickLink("WorldMap", material, 0);
    Player.Wait("PopupMakeItemDropInfo/Stages");
    const auto stages = PopupMakeItemDropInfo::StagesDropping(material);
    const auto rows = Scenes::FindAll<MakeItemDropInfoListCell>();
    ASSERT_GT(rows.size(), bossRow);
    const StaticResourceManager& sprites = *StaticResourceManager::Instance();
    for (std::size_t row = 0; row < rows.size() && row < stages.size(); ++row)
    {
        EXPECT_EQ(rows[row]->Owner().FindDeep("Difficulty")->Get<Label>()->Text(),
                  StringTable::GetString(StringConstants::STAGE_DIFFICULTIES.at(stages[row]->Difficulty)))
            << "row " << row;
        const bool boss = stages[row]->StageType == Enumerations::StageType::BOSS;
        EXPECT_EQ(rows[row]->Owner().FindDeep("DifficultyIcon")->Get<Image>()->GetSprite(),
                  boss ? sprites.BossStageSprite : sprites.DifficultySprites[stages[row]->Difficulty])
            << "row " << row;
    }
}

// A rune that the recipe needs and the veteran lacks: the drop info leads to the stage that drops it, and the forge
// makes it, after which the recipe can be made.
TEST_F(Crafting, AMissingMaterialIsFoundThenMade)
{
    RecipeRef fuse;
    RecipeRef source;
    for (const auto& recipe : DataManager::Recipes().Values())
        if (recipe->ProductionType == MakeItemType::Rune && recipe->NeedItems.front().ID / 1000 == 400)
            fuse = recipe;
    ASSERT_TRUE(fuse);
    const int material = fuse->NeedItems.front().ID;
    for (const auto& recipe : DataManager::Recipes().Values())
        if (recipe->ResultItemId == material)
            source = recipe;
    ASSERT_TRUE(source);

    OpenForge();
    ASSERT_EQ(Held(material), 0) << "The veteran holds every third rune only.";
    ChooseTab("Rune");
    ChooseRecipe(fuse);
    EXPECT_FALSE(MakeButton()->Interactable);
    Shots("forge-rune-missing");
    Player.Tap("Materials/Material1");
    Player.Wait("PopupMakeItemDropInfo/Stages");
    const auto stages = PopupMakeItemDropInfo::StagesDropping(material);
    ASSERT_FALSE(stages.empty());
    const auto open = std::ranges::find_if(
        stages, [](const StageRef& stage) { return DataManager::UserData()->IsStageUnlocked(stage->ID); });
    ASSERT_NE(open, stages.end());
    Player.Tap(fmt::format("PopupMakeItemDropInfo/Stages/MakeItemDropInfoListCell[{}]/Go", open - stages.begin()));
    Player.WaitUntil(
        [] {
            return !Scenes::FindAll<MainChapterMapPanel>().empty() &&
                   Scenes::FindAll<MainChapterMapPanel>().front()->IsCanvasActive();
        },
        "the chapter map");
    Player.RunSeconds(0.5f);
    Shot("forge-rune-stage");
    for (int back = 0; back < 4 && !Player.IsVisible("PanelMakeItem/Make"); ++back)
    {
        Player.Back();
        Player.RunSeconds(0.5f);
    }
    ASSERT_TRUE(Player.IsVisible("PanelMakeItem/Make"));

    // Made from powder, then the recipe that needed it.
    ChooseRecipe(source);
    for (int more = 1; more < fuse->NeedItems.front().Count; ++more)
        Player.Tap("Bottom/Plus");
    Player.Tap("PanelMakeItem/Make");
    Player.WaitUntil(
        [this] {
            return Player.IsVisible("PopupMakeItemResultMultiple/Confirm") ||
                   Player.IsVisible("PopupMakeItemResultSingle/Confirm");
        },
        "the result");
    for (const char* confirm : {"PopupMakeItemResultMultiple/Confirm", "PopupMakeItemResultSingle/Confirm"})
        if (Player.IsVisible(confirm))
        {
            Player.WaitUntil(
                [] {
                    return Scenes::FindAll<PopupMakeItemResultMultiple>().empty() ||
                           Scenes::FindAll<PopupMakeItemResultMultiple>().front()->IsRevealed();
                },
                "reveal");
            Player.Tap(confirm);
            Player.WaitUntilGone(confirm);
        }
    EXPECT_EQ(Held(material), fuse->NeedItems.front().Count);
    const int made = Held(fuse->ResultItemId);
    ChooseRecipe(fuse);
    ASSERT_TRUE(MakeButton()->Interactable);
    Player.Tap("PanelMakeItem/Make");
    Player.Wait("PopupMakeItemResultSingle/Confirm");
    Shots("forge-rune-made");
    Player.Tap("PopupMakeItemResultSingle/Confirm");
    Player.WaitUntilGone("PopupMakeItemResultSingle/Confirm");
    EXPECT_EQ(Held(fuse->ResultItemId), made + 1);
    EXPECT_EQ(Held(material), 0);
    ExpectStateMatchesServer(Player);
}
