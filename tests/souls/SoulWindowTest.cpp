#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "items/widgets/ItemScrollView.h"
#include "souls/panel/MainSoulPanel.h"
#include "souls/panel/SoulPageTabs.h"
#include "souls/panel/SoulTabInfo.h"
#include "souls/widgets/SoulScrollView.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"

using Enumerations::CharacterType;
using Enumerations::ItemType;

namespace
{
constexpr std::array kClassTabs{"All", "Knight", "Assassin", "Archer", "Wizard", "Shaman", "Priest"};
constexpr std::array kPages{"StatPage", "SkillPage", "EquipPage", "RunePage", "CostumePage"};
constexpr std::array kPageTabs{"Stats", "Skills", "Equipment", "Runes", "Costumes"};
constexpr int kSortKeys = 10;

class SoulWindow : public LobbyFixture
{
protected:
    SoulWindow() : LobbyFixture("veteran") {}

    static MainSoulPanel& Window() { return *MainWindowLinker::Instance()->SoulPanel(); }
    static const std::vector<Shared<BaseSoulData>>& Listed()
    {
        return Window().Owner().FindDeep("Souls")->Get<SoulScrollView>()->CellData();
    }
    static const Shared<BaseSoulData>& Shown() { return Window().CurrentSelectedSoul(); }
    static GameSaveData& Save() { return StoredRecords::Instance().GameSave; }

    // At the three shapes that the window must hold.
    void Shots(const std::string& name)
    {
        for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1024, 768), std::pair(2560, 1080)})
        {
            Player.Resize(width, height);
            Player.RunFrames(2);
            Shot(fmt::format("{}-{}x{}", name, width, height));
        }
        Player.Resize(1280, 720);
        Player.RunFrames(2);
    }

    void OpenFromLobby()
    {
        EnterLobby();
        Player.Tap("Souls");
        Player.Wait("PanelSoul/InfoTab");
    }

    // Shows the soul by tapping its card, the list scrolled to it.
    void Select(const Shared<BaseSoulData>& soul)
    {
        const auto& listed = Listed();
        const auto at = std::ranges::find(listed, soul) - listed.begin();
        ASSERT_LT(at, std::ssize(listed));
        const std::string cell = "Souls/SoulListCell[" + std::to_string(at) + "]";
        // Every owned soul of the veteran fits in the list's view, in reading order.
        Player.Tap(cell);
        ASSERT_EQ(Shown(), soul);
    }

    void Page(int index)
    {
        Player.Tap(std::string("PageTabs/") + kPageTabs[index]);
        ASSERT_EQ(Window().OpenedTabType(), static_cast<MainSoulPanel::TabType>(index));
    }

    int ShownPower() { return std::stoi(Strip(Player.Read("InfoTab/Picture/Power/Value"))); }

    static std::string Strip(std::string text)
    {
        std::erase(text, ',');
        return text;
    }

    void AnswerYes()
    {
        Player.Tap("GeneralPopup/Yes");
        Player.WaitUntilGone("GeneralPopup/Yes");
    }

    // A soul outside the team that wears nothing, of a class that has a weapon free for it.
    static Shared<BaseSoulData> BareSoul(int skip = 0)
    {
        for (const auto& soul : Listed())
        {
            const bool bare = std::ranges::all_of(soul->Equipments, [](uint64_t id) { return id == 0; }) &&
                              std::ranges::all_of(soul->Runes, [](uint64_t id) { return id == 0; }) &&
                              std::ranges::all_of(soul->Costumes, [](uint64_t id) { return id == 0; });
            if (bare && SoulTabEquip::ChooseBestEquipment(*soul)[0] != 0 && skip-- == 0)
                return soul;
        }
        return nullptr;
    }
};
} // namespace

TEST_F(SoulWindow, ListsTheTeamFirstFiltersByClassAndSortsByEveryKey)
{
    OpenFromLobby();
    ASSERT_TRUE(Window().IsModifyingTeam());
    // The lobby's team heads the list, and its first soul is shown.
    const auto& teams = DataManager::UserData()->Parties;
    ASSERT_TRUE(teams.contains("1"));
    std::vector<int> ids;
    for (const int id : teams.at("1")->SoulIDs)
        if (id != 0)
            ids.push_back(id);
    for (size_t place = 0; place < ids.size(); ++place)
        EXPECT_EQ(Listed().at(place)->ProtoID, ids[place]);
    EXPECT_EQ(Shown()->ProtoID, ids.front());
    Shots("list");

    for (int job = 1; job < std::ssize(kClassTabs); ++job)
    {
        Player.Tap(std::string("Classes/") + kClassTabs[job]);
        for (const auto& soul : Listed())
            EXPECT_EQ(static_cast<int>(soul->Proto()->eClassType), job) << kClassTabs[job];
        EXPECT_TRUE(Player.IsVisible("Heading/Class"));
    }
    EXPECT_EQ(Shown()->ProtoID, ids.front()) << "a filter keeps the soul shown";
    Player.Tap("Classes/All");
    EXPECT_FALSE(Player.IsVisible("Heading/Class"));

    // The souls outside the team, in the player's order.
    std::vector<Shared<BaseSoulData>> others;
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
        if (soul->HasSoul() && std::ranges::count(ids, id) == 0)
            others.push_back(soul);
    Player.Tap("Heading/Sort");
    Player.Wait("Sorting/SortKey");
    Shots("sorting");
    for (int key = 0; key < kSortKeys; ++key)
        for (const bool descending : {false, true})
        {
            Player.Tap("Sorting/SortKey");
            Player.Tap("Sorting/SortKey/Overlay/Options/Option" + std::to_string(key));
            if ((Save().SoulSortOrder == Enumerations::SortOrder::Descending) != descending)
                Player.Tap("Sorting/Descending");
            EXPECT_EQ(static_cast<int>(Save().SoulSortSubOrder), key);
            const std::vector<Shared<BaseSoulData>> rest(Listed().begin() + std::ssize(ids), Listed().end());
            EXPECT_EQ(rest,
                      SoulScrollView::SortInternal(others, CharacterType::ALL, Save().SoulSortSubOrder, descending))
                << "key " << key << (descending ? " descending" : " ascending");
        }

    Select(Listed().at(6));
    for (int page = 0; page < std::ssize(kPages); ++page)
    {
        Page(page);
        EXPECT_TRUE(Window().GetSoulTab(static_cast<MainSoulPanel::TabType>(page))->IsOpen());
        for (int other = 0; other < std::ssize(kPages); ++other)
            if (other != page)
                EXPECT_FALSE(Window().GetSoulTab(static_cast<MainSoulPanel::TabType>(other))->IsOpen());
    }
}

TEST_F(SoulWindow, DressesSoulsByHandAndAutomaticallyAsTheServerAgrees)
{
    OpenFromLobby();
    const Shared<BaseSoulData> first = BareSoul(0);
    const Shared<BaseSoulData> second = BareSoul(1);
    ASSERT_TRUE(first && second);

    // The automatic choice dresses a bare soul, and its power rises.
    Select(first);
    Page(2);
    const int bare = ShownPower();
    Player.Tap("EquipPage/Actions/AutoEquip");
    Player.WaitUntil([&] { return first->Equipments[0] != 0; }, "the weapon on");
    Player.RunSeconds(1);
    EXPECT_GT(ShownPower(), bare);
    Shots("equipment");

    // By hand: the worn weapon's slot, then another weapon over it, then off.
    Player.Tap("InfoTab/Equipment/Equip1");
    Player.Wait("WornEquip/Buttons/TakeOff");
    Shots("equipment-worn");
    if (Window().GetSoulTab(MainSoulPanel::TabType::Equipment)->Owner().Get<SoulTabEquip>()->MaxItemCount() > 0)
    {
        const uint64_t before = first->Equipments[0];
        Player.Tap("EquipPage/Items/List/EquipListCell[0]");
        Player.Wait("ChosenEquip/Buttons/Equip");
        Shots("equipment-compare");
        Player.Tap("ChosenEquip/Buttons/Equip");
        Player.WaitUntil([&] { return first->Equipments[0] != before; }, "the swap");
        EXPECT_EQ(DataManager::UserData()->GetItemData(before)->EquippedSoulID, 0);
        Player.Tap("InfoTab/Equipment/Equip1");
    }
    Player.Tap("WornEquip/Buttons/TakeOff");
    Player.WaitUntil([&] { return first->Equipments[0] == 0; }, "the weapon off");

    // One rune stack on two souls.
    Page(3);
    Shots("runes");
    Player.Tap("RunePage/Items/List/RuneListCell[0]");
    Player.Wait("ChosenRune/Buttons/Equip");
    Shots("rune-dialog");
    Player.Tap("ChosenRune/Buttons/Equip");
    AnswerYes();
    Player.WaitUntil([&] { return first->Runes[0] != 0; }, "the rune in");
    const uint64_t stack = first->Runes[0];
    Select(second);
    Page(3);
    const auto& runes = Window().Owner().FindDeep("RunePage/Items/List")->Get<ItemScrollView>()->CellData();
    const auto at = std::ranges::find_if(runes, [&](const auto& item) { return item->ID == stack; }) - runes.begin();
    if (at < std::ssize(runes))
    {
        Player.Tap("RunePage/Items/List/RuneListCell[" + std::to_string(at) + "]");
        Player.Tap("ChosenRune/Buttons/Equip");
        AnswerYes();
        Player.WaitUntil([&] { return second->Runes[0] == stack; }, "the same stack in");
    }
    // Taken out again, for gold.
    const int gold = DataManager::UserData()->Gold;
    Player.Tap("InfoTab/Runes/Rune1");
    Player.Tap("WornRune/Buttons/TakeOff");
    AnswerYes();
    Player.WaitUntil([&] { return second->Runes[0] == 0; }, "the rune out");
    EXPECT_LT(DataManager::UserData()->Gold, gold);

    // A costume on and off.
    Page(4);
    Shots("costumes");
    Player.Tap("CostumePage/Items/List/EquipListCell[0]");
    Player.Tap("ChosenCostume/Buttons/Equip");
    Player.WaitUntil([&] { return std::ranges::any_of(second->Costumes, [](uint64_t id) { return id != 0; }); },
                     "the costume on");
    Shots("costume-on");

    ExpectStateMatchesServer(Player);
}
