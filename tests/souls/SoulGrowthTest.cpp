/*
 * Runs the growth of souls against the development server: levels by tokens, limit breaks and
 * grade ups, skills, attributions and spare pieces. Most tests pick a fitting soul from the
 * veteran's save, open it in the soul window and tap through the popups, while a few send requests
 * directly. Results are then compared with a fresh load from the server, so the client's state and
 * the server's have to agree. Records in the user data are looked up again by soul ID after a
 * change, and tests that alter the shared tables in place put the figures back through a guard.
 * Tests of refusals count the requests received or compare the state to show that nothing moved.
 */
#include "core/data/GameTables.h"
#include "core/state/DataManager.h"
#include "core/state/ItemStacks.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "devserver/Server.h"
#include "engine/io/KeyValueStore.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/ui/Button.h"
#include "net/NetworkManager.h"
#include "net/messages/SoulMessages.h"
#include "net/messages/UserMessages.h"
#include "souls/SoulOpeners.h"
#include "souls/growth/PopupSkillEnchant.h"
#include "souls/growth/PopupSoulLevelUp.h"
#include "souls/growth/PopupSoulUpgrade.h"
#include "souls/growth/SoulPieceUpgradePanel.h"
#include "souls/panel/MainSoulPanel.h"
#include "souls/team/TeamSoulSlot.h"
#include "souls/widgets/SoulScrollView.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"
#include "ui/format/NumberFormats.h"

using namespace NetworkMessages;
using Enumerations::ConsumableItemType;

namespace
{
class SoulGrowth : public LobbyFixture
{
protected:
    SoulGrowth() : LobbyFixture("veteran") {}

    static MainSoulPanel& Window() { return *SoulOpeners::SoulPanel(); }
    static PopupSoulLevelUp& LevelUp()
    {
        return *Window().Owner().FindDeep("PopupSoulLevelUp")->Get<PopupSoulLevelUp>();
    }

    // A button of one of the soul window's popups.
    static Button& Control(std::string_view popup, std::string_view name)
    {
        return *Window().Owner().FindDeep(popup)->FindDeep(name)->Get<Button>();
    }

    static int Cap(const BaseSoulData& soul) { return DataManager::GameSettings().GetSoulMaxLevel(soul); }

    // An owned soul below its cap, and the first that is not.
    static Shared<BaseSoulData> Soul(bool atCap)
    {
        // A soul at or above its cap counts as capped, so with a cap of 40 a level 39 soul answers
        // false and a level 40 one true. Null means that no owned soul fits, and callers assert on
        // it before use.
        for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
            if (soul->HasSoul() && (soul->Level >= Cap(*soul)) == atCap)
                return soul;
        return nullptr;
    }

    // The held stacks of experience tokens, in the table's order.
    static std::vector<Shared<ItemData>> Tokens()
    {
        // A kind of which nothing is held is left out, and one that is held adds a single stack.
        // The tests take the front as the smallest token and the back as the largest, which rests
        // on the table's order.
        std::vector<Shared<ItemData>> stacks;
        for (const auto& kind : DataManager::Items().consumable.Values())
            if (kind->SubType == ConsumableItemType::EXPTOKEN)
                if (const auto stack = ItemStacks::FirstWithAny(kind->ID))
                    stacks.push_back(stack);
        return stacks;
    }

    // As the fixture's, and a request that went through has its answer applied.
    template <class Request>
    std::string ErrorOf(const Request& message)
    {
        // An empty string stands for success, so a test expects "" where the request should pass
        // and the error's type name where it should not. The spent tokens are not counted down by
        // this method: the caller does that with ItemStacks::UseUp.
        const auto request = Send(message);
        if (request.IsSucceeded())
            request.Result().Apply();
        return request.IsSucceeded() ? std::string() : request.GameError().TypeString;
    }

    // The server's own view of the player, as the next login sees it.
    const UserData& Reloaded()
    {
        // Each call replaces the request that holds the answer. Copy the figures needed from one
        // load before asking for the next, and do not keep the returned reference across two
        // calls.
        mLoad.emplace(NetworkManager::Instance().SendRequest(NetworkMessages::LoadRequest{}));
        Player.WaitUntil([&] { return mLoad->IsDone(); }, "the load");
        return mLoad->Result();
    }
    // Returns a shared pointer, so unlike the reference from Reloaded the soul may be kept while
    // another load is made. An ID that the server's data lacks throws.
    Shared<BaseSoulData> OnServer(int soulId) { return Reloaded().AvailableSouls.at(soulId); }

    // The stat page shows the server's level, cap and pieces.
    void ExpectStatPageMatchesServer(int soulId)
    {
        // One load serves the whole check, so level, cap and pieces come from the same moment. The
        // grade and its step are compared on the client's record, as the texts read above do not
        // show them.
        const UserData& server = Reloaded();
        const auto soul = server.AvailableSouls.at(soulId);
        const int pieces = ValueOr(server.OwnedCardPieces, soulId);
        EXPECT_EQ(Player.Read("StatPage/Heading/Level"), fmt::format("Lv.{0}/{1}", soul->Level, Cap(*soul)));
        EXPECT_EQ(Player.Read("StatPage/Pieces/Held"), InterfaceUtility::FormatCurrency(pieces));
        EXPECT_EQ(DataManager::UserData()->AvailableSouls.at(soulId)->Grade_Step, soul->Grade_Step);
        EXPECT_EQ(DataManager::UserData()->AvailableSouls.at(soulId)->Grade, soul->Grade);
    }

    // An owned soul one grade below the last, at the start of its limit breaks, with an active and a passive skill.
    static Shared<BaseSoulData> GrowableSoul()
    {
        // The number of limit levels is also the last grade. With six entries, say, the wanted
        // soul has grade 5 and step 0, so four limit breaks and one grade up bring it to grade 6.
        const int grades = static_cast<int>(DataManager::GameSettings().SoulLimitLevels.size());
        for (const auto& [id, candidate] : DataManager::UserData()->AvailableSouls)
            if (candidate->Grade == grades - 1 && candidate->Grade_Step == 0 && candidate->PassiveSkill() &&
                candidate->ActiveSkill_1())
                return candidate;
        return nullptr;
    }

    // The growth that the first journey makes by taps, made by requests: the last grade, and its cap by tokens.
    void RaiseToTheLastGradesCap(int soulId)
    {
        // Steps one to four are limit breaks and the fifth is the grade up. An ASSERT that fails
        // in this helper ends the helper and not the test that called it.
        for (int step = 1; step <= 5; ++step)
            ASSERT_EQ(ErrorOf(SoulUpgradeRequest{.ProtoID = soulId}), "") << step;
        const auto token = Tokens().back();
        // A use takes at most 99 tokens, and the request carries the low 32 bits of the stack's
        // ID. The request is sent without ErrorOf because UseCount is read from its result.
        const auto request = Send(SoulExpTokenRequest{
            .SkinID = soulId, .ItemID = static_cast<uint32_t>(token->ID), .Count = std::min(99, token->Count)});
        ASSERT_TRUE(request.IsSucceeded());
        request.Result().Apply();
        // The stack shrinks by the count the server took, which can be lower than the count sent,
        // since tokens beyond the cap are not used.
        ItemStacks::UseUp(*token, request.Result().UseCount);
        const auto raised = DataManager::UserData()->AvailableSouls.at(soulId);
        // Holds only if one request is enough, so the save needs enough of the last token kind to
        // cover the whole way to the cap.
        ASSERT_EQ(raised->Level, Cap(*raised));
    }

    void OpenSoul(const Shared<BaseSoulData>& soul)
    {
        EnterLobby();
        Player.Tap("Souls");
        Player.Wait("PanelSoul/InfoTab");
        const auto& listed = Window().Owner().FindDeep("Souls")->Get<SoulScrollView>()->CellData();
        // The cell is named by its place in the list, so the third soul is SoulListCell[2]. The
        // search compares shared pointers: pass the record that the user data holds now, not a
        // copy or an older one. A soul that is not listed gives the list's size, which the next
        // line catches.
        const auto at = std::ranges::find(listed, soul) - listed.begin();
        ASSERT_LT(at, std::ssize(listed));
        Player.Tap("Souls/SoulListCell[" + std::to_string(at) + "]");
        ASSERT_EQ(Window().CurrentSelectedSoul(), soul);
    }

private:
    std::optional<NetworkRequest<UserData>> mLoad;
};
} // namespace

// Works by requests alone, with no window open. The refusals come first, and the single token
// after them still has to give its exact experience on the same soul.
TEST_F(SoulGrowth, TheServerTakesOnlyTheTokensThatReachTheCapAndRefusesTheRest)
{
    const auto soul = Soul(false);
    const auto capped = Soul(true);
    const auto tokens = Tokens();
    ASSERT_TRUE(soul && capped);
    ASSERT_GE(tokens.size(), 2u);
    const auto& small = tokens.front();
    const auto& large = tokens.back();
    int missing = 0;
    // Zero means not found, for this ID and for the item's below, and both are asserted before
    // they are used. When several entries fit, the last one stays.
    for (const auto& [id, each] : DataManager::UserData()->AvailableSouls)
        if (!each->HasSoul())
            missing = id;
    uint64_t other = 0;
    // Looks for a held stack that is not of the consumable type at all, so the refusal must come
    // from the item's type and not from a missing stack.
    for (const auto& [id, item] : DataManager::UserData()->Items)
        if (item->Count > 0 && item->Proto() && item->Proto()->eType != Enumerations::ItemType::CONSUMABLE)
            other = id;
    ASSERT_NE(missing, 0);
    ASSERT_NE(other, 0u);

    // An ID whose upper half equals the small token's is cut to its low 32 bits, as the other
    // requests do it. Setting bit 40 adds 256 to the upper half, so the halves differ and that ID
    // goes out at full width, which is the point of its case.
    const auto use = [&](int soulId, uint64_t item, int count) {
        const uint64_t sent = item >> 32 == small->ID >> 32 ? static_cast<uint32_t>(item) : item;
        return ErrorOf(SoulExpTokenRequest{.SkinID = soulId, .ItemID = sent, .Count = count});
    };
    // Each row departs from a valid use in one respect, so the error can be traced to it. The row
    // above the held count differs from the row of 100 only while fewer than 99 small tokens are
    // held, because at 99 it would ask for 100 as well.
    for (const auto& [what, soulId, item, count, error] :
         std::vector<std::tuple<const char*, int, uint64_t, int, std::string>>{
             {"a soul not owned", missing, small->ID, 1, "InvalidCharacter"},
             {"an item not held", soul->ProtoID, 0x7fff'fff0, 1, "InvalidItemId"},
             {"an id wider than the wire's", soul->ProtoID, small->ID | (1ull << 40), 1, "InvalidItemId"},
             {"an item that is no token", soul->ProtoID, other, 1, "InvalidItemType"},
             {"no tokens", soul->ProtoID, small->ID, 0, "InvalidParameter"},
             {"more than one use takes", soul->ProtoID, small->ID, 100, "InvalidParameter"},
             {"more than held", soul->ProtoID, small->ID, small->Count + 1, "NotEnoughMaterialCount"},
             {"a soul at its cap", capped->ProtoID, small->ID, 1, "InvalidRequest"},
         })
        EXPECT_EQ(use(soulId, item, count), error) << what;

    // One small token: exactly its experience, and one token gone.
    const int64_t exp = soul->Exp;
    // Level and experience are read before the token is used, as the figures from which the
    // expected result is counted up.
    const int level = soul->Level;
    const int each = small->ProtoAs<ProtoData::ConsumableItemProto>()->MainPropertyValue;
    ASSERT_EQ(use(soul->ProtoID, small->ID, 1), "");
    ItemStacks::UseUp(*small, 1);
    // Looked up again by ID, so the check does not depend on whether applying the answer changes
    // the old record or replaces it.
    const auto after = DataManager::UserData()->AvailableSouls.at(soul->ProtoID);
    // Repeats the levelling by hand: while the experience covers the current level's need, that
    // need is taken off and the level rises. With 80 held, 50 gained and a need of 100, the total
    // of 130 gives one level and leaves 30. The loop knows no cap, so the small token must not
    // carry the soul that far.
    int64_t total = exp + each;
    int expected = level;
    while (total >= DataManager::Stats()[expected]->Exp)
        total -= DataManager::Stats()[expected++]->Exp;
    EXPECT_EQ(after->Level, expected);
    EXPECT_EQ(after->Exp, total);

    // Ninety-nine large tokens reach the cap long before the last: only those needed are taken.
    const int largeHeld = large->Count;
    // Sent without ErrorOf, which returns only the error's name, while the checks below need the
    // UseCount of the answer.
    const auto request = NetworkManager::Instance().SendRequest(SoulExpTokenRequest{
        .SkinID = soul->ProtoID, .ItemID = static_cast<uint32_t>(large->ID), .Count = std::min(99, largeHeld)});
    Player.WaitUntil([&] { return request.IsDone(); }, "the answer");
    ASSERT_TRUE(request.IsSucceeded());
    request.Result().Apply();
    ItemStacks::UseUp(*large, request.Result().UseCount);
    const auto raised = DataManager::UserData()->AvailableSouls.at(soul->ProtoID);
    EXPECT_EQ(raised->Level, Cap(*raised));
    // At the cap no experience is carried over: what the last token gives beyond it is dropped.
    EXPECT_EQ(raised->Exp, 0);
    // Fewer used than sent shows that the server stopped at the cap by itself, and at least one
    // used shows that the soul was still below it.
    EXPECT_LT(request.Result().UseCount, std::min(99, largeHeld));
    EXPECT_GE(request.Result().UseCount, 1);
    ExpectStateMatchesServer(Player);
}

// Raises the level that the smallest token asks for, then tries that token in the popup and by a
// request.
TEST_F(SoulGrowth, ATokenAboveTheSoulsLevelIsRefusedOnBothSides)
{
    const auto soul = Soul(false);
    ASSERT_TRUE(soul);
    const auto tokens = Tokens();
    ASSERT_FALSE(tokens.empty());
    const auto kind = tokens.front()->ProtoAs<ProtoData::ConsumableItemProto>();
    ASSERT_TRUE(kind);
    // The records are shared by the client's tables and the server's.
    auto& record = const_cast<ProtoData::ConsumableItemProto&>(*kind);
    // Takes the old figure before the change and restores it on any way out, including an ASSERT
    // that returns early. The record belongs to the loaded tables and would otherwise keep the
    // raised level for later tests.
    const ScopeGuard handBack([&, was = record.MinLevel] { record.MinLevel = was; });
    // One above the soul's level is the closest case that must be refused: a soul of level 12
    // meets a token that asks for 13.
    record.MinLevel = soul->Level + 1;
    Game.Server().SetTables(std::make_shared<GameTables>(GameTables::Current()));

    OpenSoul(soul);
    Player.Tap("StatPage/Growth/LevelUp");
    Player.Wait("PopupSoulLevelUp/Tokens/Token1");
    Player.Tap("PopupSoulLevelUp/Tokens/Token1");
    EXPECT_EQ(Player.Read("Toast"), StringTable::GetString(700107));
    EXPECT_TRUE(Player.IsVisible("PopupSoulLevelUp/Quantity/Cover")) << "no kind picked";
    // A refused token leaves no kind chosen, so there is nothing that Use could send.
    EXPECT_FALSE(Control("PopupSoulLevelUp", "Use").Interactable);

    const uint64_t stack = tokens.front()->ID;
    // The popup cannot send this token while Use is off, so the server's own check is reached by a
    // direct request.
    EXPECT_EQ(ErrorOf(SoulExpTokenRequest{.SkinID = soul->ProtoID, .ItemID = static_cast<uint32_t>(stack), .Count = 1}),
              "LowLevel");
    ExpectStateMatchesServer(Player);
}

// Walks the whole popup: the count typed and stepped, the preview at the cap, the use, the result
// and the window behind it.
TEST_F(SoulGrowth, TokensRaiseASoulToItsCapByTaps)
{
    const auto soul = Soul(false);
    ASSERT_TRUE(soul);
    const auto tokens = Tokens();
    ASSERT_FALSE(tokens.empty());
    OpenSoul(soul);
    Player.Tap("StatPage/Growth/LevelUp");
    Player.Wait("PopupSoulLevelUp/Tokens/Token1");
    PopupSoulLevelUp& popup = LevelUp();
    EXPECT_TRUE(Player.IsVisible("PopupSoulLevelUp/Quantity/Cover")) << "no kind picked yet";
    EXPECT_EQ(Player.Read("PopupSoulLevelUp/Soul/Level"), fmt::format("Lv.{0}", soul->Level));
    Shots("levelup-open");

    // The smallest token: typed counts are clamped, and text that is no number keeps the count.
    Player.Tap("PopupSoulLevelUp/Tokens/Token1");
    EXPECT_FALSE(Player.IsVisible("PopupSoulLevelUp/Quantity/Cover"));
    const int held = tokens.front()->Count;
    // Enter ends the edit, and one frame passes before the count is read back from the popup, so
    // the value returned is the one that was accepted and not the one that was typed.
    const auto type = [&](std::string_view text) {
        Player.Tap("PopupSoulLevelUp/Quantity/Count");
        Player.ClearText();
        Player.Type(text);
        Player.PressKey(Key::Enter);
        Player.RunFrames(1);
        return popup.ItemCount();
    };
    EXPECT_EQ(type("0"), 1);
    // The expected count is the least of the typed number, the tokens held and the popup's own
    // maximum. With two tokens held, a typed 3 becomes 2.
    EXPECT_EQ(type("3"), std::min({3, held, popup.MaxItemCount()}));
    EXPECT_EQ(type("999999"), std::min(held, popup.MaxItemCount()));
    // What the field lets through but is no count keeps the count; a number past any int is the most.
    const int kept = popup.ItemCount();
    for (const std::string text : {"", "-", "1-", "12345678901234567890"})
    {
        // Called directly, because typing would pass through the field's own filter first. The
        // length picks the expectation: only the text of twenty digits is longer than ten
        // characters and goes to the maximum, while the three short ones keep the former count.
        popup.OnValueEndEditText(text);
        EXPECT_EQ(popup.ItemCount(), text.size() > 10 ? std::min(held, popup.MaxItemCount()) : kept) << text;
    }
    Player.Tap("PopupSoulLevelUp/Quantity/Min");
    EXPECT_EQ(popup.ItemCount(), 1);
    Player.Tap("PopupSoulLevelUp/Quantity/Increase");
    EXPECT_EQ(popup.ItemCount(), std::min({2, held, popup.MaxItemCount()}));

    // The largest token, as many as reach the cap: the preview stops there at 0%.
    const int last = std::ssize(popup.TokenKinds()) - 1;
    // The buttons count from one and the kinds from zero: with four kinds the last index is 3 and
    // its button is Token4.
    Player.Tap(fmt::format("PopupSoulLevelUp/Tokens/Token{0}", last + 1));
    Player.Tap("PopupSoulLevelUp/Quantity/Max");
    const int cap = Cap(*soul);
    EXPECT_EQ(Player.Read("PopupSoulLevelUp/Soul/Level"), fmt::format("Lv.{0}", cap));
    EXPECT_EQ(Player.Read("PopupSoulLevelUp/Soul/Percent"), "0%");
    Shots("levelup-max");

    const auto stack = ItemStacks::FirstWithAny(popup.TokenKinds()[last]->ID);
    ASSERT_TRUE(stack);
    // The level and the stack's count are copied before Use, since the records behind them may
    // change with the answer.
    const int before = soul->Level;
    const int stackHeld = stack->Count;
    Player.Tap("PopupSoulLevelUp/Use");
    Player.Wait("PopupSoulLevelUpResult/Confirm");
    EXPECT_EQ(Player.Read("PopupSoulLevelUpResult/Levels/Before"), fmt::format("Lv.{0}", before));
    EXPECT_EQ(Player.Read("PopupSoulLevelUpResult/Levels/After"), fmt::format("Lv.{0}", cap));
    EXPECT_FALSE(Player.IsVisible("PopupSoulLevelUp/Soul/Percent")) << "the spent preview stays behind the result";
    Shots("levelup-result");
    Player.Tap("PopupSoulLevelUpResult/Confirm");
    Player.WaitUntilGone("PopupSoulLevelUp/Use");

    const auto raised = DataManager::UserData()->AvailableSouls.at(soul->ProtoID);
    EXPECT_EQ(raised->Level, cap);
    EXPECT_EQ(Window().CurrentSelectedSoul(), raised);
    EXPECT_EQ(Player.Read("InfoTab/Heading/Level"), fmt::format("Lv.{0}", cap));
    // A stack that was used up may be gone from the user data, and then counts as zero.
    const auto left = DataManager::UserData()->GetItemData(stack->ID);
    EXPECT_LT(left ? left->Count : 0, stackHeld);
    // Either state will do, a hidden button or one that cannot be pressed. The visibility is asked
    // first, so a hidden button is not searched for.
    EXPECT_FALSE(Player.IsVisible("StatPage/Growth/LevelUp") &&
                 Window().Owner().FindDeep("StatPage/Growth/LevelUp")->Get<Button>()->Interactable)
        << "a soul at its cap can go no higher";
    ExpectStateMatchesServer(Player);
}

TEST_F(SoulGrowth, PassingLevelTwentyByTokensPlaysTheGuideAndASmallerStepDoesNot)
{
    Shared<BaseSoulData> soul;
    // The soul has to start below level 20 and have a cap above it, or the mark could not be
    // passed by tokens. The test on an empty pointer keeps the first match.
    for (const auto& [id, candidate] : DataManager::UserData()->AvailableSouls)
        if (!soul && candidate->HasSoul() && candidate->Level < 20 && Cap(*candidate) > 20)
            soul = candidate;
    ASSERT_TRUE(soul);
    constexpr std::string_view kShown = "PlayGuideSoulRuneOpened";
    // Clears the stored mark before the window opens, so a value left from an earlier run is not
    // taken for the guide of this one.
    KeyValueStore::Instance().SetString(kShown, "");
    OpenSoul(soul);
    // With false the popup's starting count is used, with true as many tokens as it allows. The
    // level is returned from the current user data after the popup has closed.
    const auto use = [&](bool most) {
        Player.Tap("StatPage/Growth/LevelUp");
        Player.Wait("PopupSoulLevelUp/Tokens/Token1");
        Player.Tap("PopupSoulLevelUp/Tokens/Token1");
        if (most)
            Player.Tap("PopupSoulLevelUp/Quantity/Max");
        Player.Tap("PopupSoulLevelUp/Use");
        Player.Wait("PopupSoulLevelUpResult/Confirm");
        Player.Tap("PopupSoulLevelUpResult/Confirm");
        // A rune slot that opened holds the popup, hidden, a little longer.
        Player.WaitUntil([] { return !LevelUp().IsCanvasActive(); }, "the popup to close");
        return DataManager::UserData()->AvailableSouls.at(soul->ProtoID)->Level;
    };
    // A precondition as much as a check: had the small step already gone past 20, no crossing
    // would be left for the second use. Level 20 itself counts as not passed.
    ASSERT_LE(use(false), 20);
    EXPECT_EQ(KeyValueStore::Instance().GetString(kShown), "") << "no mark passed";
    ASSERT_GT(use(true), 20);
    EXPECT_NE(KeyValueStore::Instance().GetString(kShown), "");
    ExpectStateMatchesServer(Player);
}

// Makes the same five steps as the helper's requests, but through the popups, and compares the
// stat page with the server after each of them.
TEST_F(SoulGrowth, AVeteranRaisesASoulsGradeAndLevelByTapsAndTheServerAgrees)
{
    const int grades = static_cast<int>(DataManager::GameSettings().SoulLimitLevels.size());
    const auto soul = GrowableSoul();
    ASSERT_TRUE(soul);
    const int id = soul->ProtoID;
    OpenSoul(soul);
    ExpectStatPageMatchesServer(id);

    // Four limit breaks, each with its result, then the grade up with its stars.
    for (int step = 1; step <= 5; ++step)
    {
        Player.Tap("StatPage/Growth/Upgrade");
        Player.Wait("PopupSoulUpgrade/Upgrade");
        // Fetched anew in each round, because every upgrade may leave a different record behind.
        const auto shown = DataManager::UserData()->AvailableSouls.at(id);
        // The text has the form held/needed. The first number comes from the server and the second
        // from the client's soul, so a count that was not updated after the previous step would
        // show.
        EXPECT_EQ(Player.Read("PopupSoulUpgrade/Levels/Pieces"),
                  InterfaceUtility::FormatCurrency(ValueOr(Reloaded().OwnedCardPieces, id)) + "/" +
                      InterfaceUtility::FormatCurrency(shown->GetNeededCardPiece()));
        if (step == 1 || step == 5)
            Shots(step == 1 ? "limitbreak-open" : "gradeup-open");
        if (step == 5)
        {
            // The grade up's card shows the next grade on a copy; the soul's own record stays at the server's grade.
            const auto after = Window().Owner().FindDeep("PopupSoulUpgrade")->FindDeep("After")->Get<TeamSoulSlot>();
            ASSERT_TRUE(after && after->SoulData);
            // A different pointer proves the copy, and the two grades below prove that raising the
            // copy left the real record alone.
            EXPECT_NE(after->SoulData, shown);
            EXPECT_EQ(after->SoulData->Grade, shown->Grade + 1);
            EXPECT_EQ(shown->Grade, OnServer(id)->Grade);
        }
        Player.Tap("PopupSoulUpgrade/Upgrade");
        if (step < 5)
        {
            Player.Wait("PopupSoulLimitBreakResult/Confirm");
            const auto broken = OnServer(id);
            // The soul started at step 0, so after the third break, for example, the server has to
            // stand at 3.
            EXPECT_EQ(broken->Grade_Step, step);
            EXPECT_THAT(Player.Read("PopupSoulLimitBreakResult/MaxLevel"),
                        testing::HasSubstr(std::to_string(Cap(*broken))));
            if (step == 1)
                Shots("limitbreak-result");
            Player.Tap("PopupSoulLimitBreakResult/Confirm");
            Player.WaitUntilGone("PopupSoulLimitBreakResult/Confirm");
        }
        else
        {
            Player.Wait("PopupSoulGradeUp/Close");
            // GrowableSoul chose a soul one grade below the last, so the fifth upgrade has to land
            // exactly on the last grade.
            EXPECT_EQ(OnServer(id)->Grade, grades);
            Shots("gradeup-result");
            Player.Tap("PopupSoulGradeUp/Close");
            Player.WaitUntilGone("PopupSoulGradeUp/Close");
        }
        ExpectStatPageMatchesServer(id);
    }
    EXPECT_FALSE(Window().Owner().FindDeep("StatPage/Growth/Upgrade")->Get<Button>()->Interactable)
        << "the last grade leads no further";

    // Tokens to the new grade's cap.
    Player.Tap("StatPage/Growth/LevelUp");
    Player.Wait("PopupSoulLevelUp/Tokens/Token1");
    Player.Tap(fmt::format("PopupSoulLevelUp/Tokens/Token{0}", LevelUp().TokenKinds().size()));
    Player.Tap("PopupSoulLevelUp/Quantity/Max");
    Player.Tap("PopupSoulLevelUp/Use");
    Player.Wait("PopupSoulLevelUpResult/Confirm");
    Player.Tap("PopupSoulLevelUpResult/Confirm");
    Player.WaitUntilGone("PopupSoulLevelUp/Use");
    const auto levelled = OnServer(id);
    // The cap is worked out from the server's soul, whose grade has risen, and not from the cap
    // that held before the upgrades.
    EXPECT_EQ(levelled->Level, Cap(*levelled));
    ExpectStatPageMatchesServer(id);
    ExpectStateMatchesServer(Player);
}

// One long journey in which each part builds on the last: the soul is first raised by requests,
// then its skills, its attribution and finally its spare pieces are worked on in the same window.
TEST_F(SoulGrowth, ARaisedSoulsSkillsAttributionAndSparePiecesGrowByTapsAndTheServerAgrees)
{
    const auto& settings = DataManager::GameSettings();
    const int grades = static_cast<int>(settings.SoulLimitLevels.size());
    const auto soul = GrowableSoul();
    ASSERT_TRUE(soul);
    const int id = soul->ProtoID;
    RaiseToTheLastGradesCap(id);
    // The soul is looked up again after the raise, because OpenSoul finds the list's cell by
    // comparing pointers and the record held from before may no longer be the listed one.
    OpenSoul(DataManager::UserData()->AvailableSouls.at(id));

    // The first skill, again and again until a try fails: each try costs the shown gold, success or not.
    Player.Tap("PageTabs/Skills");
    Player.Tap("SkillPage/Active1/Upgrade");
    Player.Wait("PopupSkillEnchant/Enchant");
    Shots("enchant-open");
    bool succeeded = false;
    bool failed = false;
    // Stops at the first failure, so a success has to come before it for both expectations after
    // the loop to hold. Nine tries bound the loop when no failure turns up.
    for (int tries = 0; tries < 9 && !failed; ++tries)
    {
        const UserData& before = Reloaded();
        // Gold and skill are copied at once, since the second load in this round replaces the
        // answer that this reference points into.
        const int gold = before.Gold;
        const int skill = before.AvailableSouls.at(id)->Skills.at(0);
        const int cost = DataManager::Skills()[skill]->iGold;
        EXPECT_EQ(Player.Read("PopupSkillEnchant/Costs/Gold"), InterfaceUtility::FormatCurrency(cost));
        Player.Tap("PopupSkillEnchant/Enchant");
        Player.Wait("PopupSkillEnchantResult/Confirm");
        const bool success = Player.IsVisible("PopupSkillEnchantResult/Success");
        const UserData& after = Reloaded();
        EXPECT_EQ(after.Gold, gold - cost);
        const int now = after.AvailableSouls.at(id)->Skills.at(0);
        // A success moves the soul on to the record that the old skill names as its upgrade, while
        // a failure keeps the old ID.
        EXPECT_EQ(now, success ? DataManager::Skills()[skill]->UpgradeProto()->ID : skill);
        EXPECT_EQ(DataManager::UserData()->AvailableSouls.at(id)->Skills.at(0), now);
        if (success && !succeeded)
            Shots("enchant-success");
        if (!success)
            Shots("enchant-failure");
        (success ? succeeded : failed) = true;
        // After a failure the retry is open, and the popup starts over on the same level.
        EXPECT_TRUE(Control("PopupSkillEnchantResult", "Retry").Interactable);
        Player.Tap("PopupSkillEnchantResult/Retry");
        Player.WaitUntilGone("PopupSkillEnchantResult/Confirm");
        EXPECT_TRUE(Control("PopupSkillEnchant", "Enchant").Interactable);
        // The slash belongs to the expected beginning, so level 1 is not taken for level 10.
        EXPECT_THAT(Player.Read("PopupSkillEnchant/Skill/Level"),
                    testing::StartsWith(std::to_string(DataManager::Skills()[now]->iLevel) + "/"));
    }
    EXPECT_TRUE(succeeded);
    EXPECT_TRUE(failed);
    Player.Tap("PopupSkillEnchant/Cancel");
    Player.WaitUntilGone("PopupSkillEnchant/Enchant");

    // The passive once; its level is no more than the table allows.
    const UserData& beforePassive = Reloaded();
    // Both figures are taken from this load before the next one replaces it.
    const int passive = beforePassive.AvailableSouls.at(id)->PassiveProtoID;
    const int gold = beforePassive.Gold;
    Player.Tap("SkillPage/Passive/Upgrade");
    Player.Wait("PopupSkillEnchant/Enchant");
    Player.Tap("PopupSkillEnchant/Enchant");
    Player.Wait("PopupSkillEnchantResult/Confirm");
    const bool passiveRose = Player.IsVisible("PopupSkillEnchantResult/Success");
    const UserData& afterPassive = Reloaded();
    // The price is paid whether the passive rose or not, as with the skill above.
    EXPECT_EQ(afterPassive.Gold, gold - DataManager::Passives()[passive]->iGold);
    EXPECT_EQ(afterPassive.AvailableSouls.at(id)->PassiveProtoID,
              passiveRose ? DataManager::Passives()[passive]->UpgradeProto()->ID : passive);
    Player.Tap("PopupSkillEnchantResult/Confirm");
    Player.WaitUntilGone("PopupSkillEnchantResult/Confirm");
    // The enchant popup may or may not still be open once its result is confirmed. Cancel is
    // tapped only when it shows, and the wait below covers both cases.
    if (Player.IsVisible("PopupSkillEnchant/Cancel"))
        Player.Tap("PopupSkillEnchant/Cancel");
    Player.WaitUntilGone("PopupSkillEnchant/Enchant");

    // The new grade's attribution, free once and then for the grade's gems.
    Player.Tap("PageTabs/Stats");
    Player.Tap("StatPage/Growth/Attribution");
    // A soul of grade 2 has its newest slot at number 1, so the last grade's slot is one less than
    // the grade. The same number indexes the change counts, the prices and the attributions.
    const std::string slot = fmt::format("PopupSoulAttribution/Slot{0}/Roll", grades - 1);
    Player.Wait(slot);
    Shots("attribution-open");
    // Copied before the first roll, as both the free roll and the paid one are measured against
    // it.
    const int gems = Reloaded().BonusGem;
    Player.Tap(slot);
    Player.Tap("GeneralPopup/Yes");
    // Each check of the condition makes a fresh load, so the wait ends on the server's count of
    // rolls and not on the client's.
    Player.WaitUntil([&] { return OnServer(id)->AttributionChangeCounts.at(grades - 1) == 1; }, "the free roll");
    EXPECT_EQ(Reloaded().BonusGem, gems);
    Player.Tap(slot);
    Player.Wait("GeneralPopup/Yes");
    Shots("attribution-paid");
    Player.Tap("GeneralPopup/Yes");
    Player.WaitUntil([&] { return OnServer(id)->AttributionChangeCounts.at(grades - 1) == 2; }, "the paid roll");
    // The whole price is expected to come out of the bonus gems. With 500 held and a price of 30,
    // 470 remain after two rolls, since the first was free.
    EXPECT_EQ(Reloaded().BonusGem, gems - settings.SoulUpgradeCash.at(grades - 1));
    const auto rolled = OnServer(id)->Attributions.at(grades - 1);
    ASSERT_TRUE(rolled);
    EXPECT_TRUE(Player.IsVisible(fmt::format("PopupSoulAttribution/Slot{0}/Info/Attack", grades - 1)));
    const auto shown = DataManager::UserData()->AvailableSouls.at(id)->Attributions.at(grades - 1);
    ASSERT_TRUE(shown);
    // The server's attribution and the client's are separate objects, so their properties are
    // compared and not the pointers.
    EXPECT_EQ(shown->ATKProperty, rolled->ATKProperty);
    EXPECT_EQ(shown->DEFProperty, rolled->DEFProperty);
    Player.Tap("PopupSoulAttribution/List");
    Player.Wait("PopupSoulAttributionList/Lines");
    Shots("attribution-list");
    Player.Tap("PopupSoulAttributionList/Close");
    Player.WaitUntilGone("PopupSoulAttributionList/Lines");
    Player.Tap("PopupSoulAttribution/Confirm");
    Player.WaitUntilGone(slot);
    ExpectStateMatchesServer(Player);

    // Spare pieces into pieces of two-star souls, from the stat page's way there.
    Player.Tap("StatPage/Ways/SoulPieces");
    Player.Wait("PanelSoulPieceUpgrade/All");
    Shots("synthesis-open");
    Player.Tap("PanelSoulPieceUpgrade/All");
    auto& panel = *SoulOpeners::SoulPieceUpgradePanel();
    // The popup works out how many syntheses the spare pieces allow. At least one is required, or
    // the cost, the gold and the result below would have nothing to show.
    const int count = panel.SynthesisCount();
    ASSERT_GE(count, 1);
    EXPECT_EQ(Player.Read("PanelSoulPieceUpgrade/Count"), fmt::format("X {0}", count));
    // The first row of the cost table gives the price of one synthesis: at 500 gold, three of them
    // show and take 1500.
    const int cost = DataManager::SoulPieceUpgradeCosts.front().Cost;
    EXPECT_EQ(Player.Read("PanelSoulPieceUpgrade/Cost"), InterfaceUtility::FormatCurrency(cost * count));
    const int before = Reloaded().Gold;
    Player.Tap("PanelSoulPieceUpgrade/Synthesise");
    Player.Wait("PopupSoulPieceUpgrade/Results/Cells");
    EXPECT_EQ(Reloaded().Gold, before - cost * count);
    Shots("synthesis-result");
    Player.Tap("PopupSoulPieceUpgrade/Confirm");
    Player.WaitUntilGone("PopupSoulPieceUpgrade/Confirm");
    ExpectStateMatchesServer(Player);
}

TEST_F(SoulGrowth, ALevelThatNamesNoSkillBookNeedsNone)
{
    Shared<BaseSoulData> soul;
    for (const auto& [id, candidate] : DataManager::UserData()->AvailableSouls)
        if (!soul && candidate->HasSoul() && candidate->ActiveSkill_1() && candidate->ActiveSkill_2() &&
            candidate->ActiveSkill_1()->UpgradeProto())
            soul = candidate;
    ASSERT_TRUE(soul);
    // The client's table asks no book of the first skill's level; the rest stays as it was.
    const int first = soul->Skills.at(0);
    // The column names stand in the same order as the fourteen values that the loop writes, so a
    // column added or moved here needs the same change there.
    std::string sheet = "ID,name,description,level,gold,upgrade_id,req_item_id,req_item_cnt,req_book_id,req_book_cnt,"
                        "cool_time,skill_icon,enchant_percent,skill_locked\n";
    // Writes each loaded skill back as a row. Only the row of the chosen skill gets zeros for its
    // book and the book's count. The record holds the enchant chance a hundred times as large as
    // the sheet does, so 5000 is written as 50.
    for (const auto& skill : DataManager::Skills().Values())
        sheet += fmt::format("{},{},{},{},{},{},{},{},{},{},{},{},{},{}\n", skill->ID, skill->iName,
                             skill->iDescription, skill->iLevel, skill->iGold, skill->iUpgradeID, skill->iReqItemID,
                             skill->iReqItemCnt, skill->ID == first ? 0 : skill->iReqSkillBookID,
                             skill->ID == first ? 0 : skill->iReqSkillBookCnt, skill->Cooldown, skill->sSkillIcon,
                             skill->EnchantPercent() / 100,
                             skill->LockType == Enumerations::ProtoLockType::Locked ? "LOCK" : "UNLOCK");
    // Loaded only once the loop is through, since that loop reads the skills this call replaces,
    // and before the window opens, so that the popup is set up from the new figures.
    GameTables::Current().LoadCsv("skill", sheet);
    OpenSoul(soul);
    Player.Tap("PageTabs/Skills");
    Player.Tap("SkillPage/Active1/Upgrade");
    Player.Wait("PopupSkillEnchant/Enchant");
    // With book ID zero the popup has to leave the material's slot out.
    EXPECT_FALSE(Player.IsVisible("PopupSkillEnchant/Costs/Material1/ItemSlot"));
    Player.Tap("PopupSkillEnchant/Enchant");
    Player.Wait("PopupSkillEnchantResult/Confirm");
    EXPECT_FALSE(Player.IsVisible("GeneralPopup/Yes")) << "nothing is short";
}

TEST_F(SoulGrowth, AReRollBeyondTheGemsHeldOffersTheStoreAndSendsNothing)
{
    Shared<BaseSoulData> soul;
    // The test rolls slot 1, which belongs to grade 2, so a soul of the first grade would not do.
    for (const auto& [id, candidate] : DataManager::UserData()->AvailableSouls)
        if (!soul && candidate->Grade >= 2)
            soul = candidate;
    ASSERT_TRUE(soul);
    const UserData& user = *DataManager::UserData();
    auto& settings = GameTables::Current().GameSettings;
    // The guard's captures copy both lists before the changes below, and it restores them however
    // the test ends.
    const ScopeGuard handBack([&, free = settings.SoulUpgradeFree, cash = settings.SoulUpgradeCash] {
        settings.SoulUpgradeFree = free;
        settings.SoulUpgradeCash = cash;
    });
    // The first slot has no free rolls left and costs a gem more than the player holds.
    settings.SoulUpgradeFree.at(1) = 0;
    // Bonus and cash gems are added up, so the price is out of reach even with both kinds
    // together: with 300 and 20 held it becomes 321.
    settings.SoulUpgradeCash.at(1) = user.BonusGem + user.CashGem + 1;

    OpenSoul(soul);
    Player.Tap("StatPage/Growth/Attribution");
    Player.Wait("PopupSoulAttribution/Slot1/Roll");
    const auto before = soul->Attributions;
    // Counted after the popup has opened, so that requests made on the way there are not held
    // against the roll.
    const size_t sent = Game.Server().Received().size();
    Player.Tap("PopupSoulAttribution/Slot1/Roll");
    Player.Tap("GeneralPopup/Yes");
    Player.RunFrames(3);
    // The first Yes agrees to the roll. The same popup then returns with another text, and No
    // declines what it offers.
    EXPECT_EQ(Player.Read("GeneralPopup/Contents"), StringTable::GetString(700051));
    Player.Tap("GeneralPopup/No");
    Player.RunFrames(3);
    EXPECT_EQ(Game.Server().Received().size(), sent);
    // The copy taken before the tap is compared with the current record, which shows that no roll
    // was made on the client alone.
    EXPECT_EQ(DataManager::UserData()->AvailableSouls.at(soul->ProtoID)->Attributions, before);
    EXPECT_TRUE(Player.IsVisible("PopupSoulAttribution/Slot1/Roll"));
}

TEST_F(SoulGrowth, AnEnchantShortOfLevelGoldOrBooksSaysSoAndSendsNothing)
{
    const auto& settings = DataManager::GameSettings();
    Shared<BaseSoulData> soul;
    // The skill is looked up only for an owned soul, and the first full match is kept. Needs are
    // listed from skill level 1 at index 0, so a level 3 skill reads entry 2. It must name a book,
    // or the case about too few books would have no item to count.
    for (const auto& [id, candidate] : DataManager::UserData()->AvailableSouls)
        if (const auto skill = candidate->HasSoul() ? candidate->ActiveSkill_1() : nullptr;
            !soul && skill && skill->UpgradeProto() && skill->iReqSkillBookID != 0 &&
            candidate->Level >= settings.SkillNeedSoulLevel.at(skill->iLevel - 1))
            soul = candidate;
    ASSERT_TRUE(soul);
    // The records are the tables' own; each case changes one figure and the popup is set up on it afresh.
    auto& record = const_cast<ProtoData::SkillProto&>(*soul->ActiveSkill_1());
    auto& levels = GameTables::Current().GameSettings.SkillNeedSoulLevel;
    // Keeps the two figures and the whole list of needs as they were, because the cases below
    // write into the tables that later tests read as well.
    const ScopeGuard handBack([&, gold = record.iGold, books = record.iReqSkillBookCnt, needs = levels] {
        record.iGold = gold;
        record.iReqSkillBookCnt = books;
        levels = needs;
    });
    const int level = record.iLevel;
    const UserData& user = *DataManager::UserData();
    OpenSoul(soul);
    Player.Tap("PageTabs/Skills");
    const size_t sent = Game.Server().Received().size();
    // Each case carries the change that causes its shortage, whether the message comes in a popup
    // or as a toast, and the expected text. The changes are functions because they must run inside
    // the loop, after the figures were reset.
    for (const auto& [what, change, popup, text] :
         std::vector<std::tuple<const char*, std::function<void()>, bool, std::string>>{
             {"a soul below the level's need", [&] { levels.at(level - 1) = soul->Level + 1; }, false,
              StringTable::GetFormatString(700191, {{"SoulLv", soul->Level + 1}})},
             {"too little gold", [&] { record.iGold = user.Gold + 1; }, true, StringTable::GetString(700232)},
             {"too few books", [&] { record.iReqSkillBookCnt = user.GetItemCount(record.iReqSkillBookID) + 1; }, true,
              StringTable::GetString(700234)},
         })
    {
        // All three needs are set to zero before one is raised, so the message can only come from
        // the case at hand. It has to happen before the popup opens, which is set up from these
        // figures.
        record.iGold = 0;
        record.iReqSkillBookCnt = 0;
        levels.at(level - 1) = 0;
        change();
        Player.Tap("SkillPage/Active1/Upgrade");
        Player.Wait("PopupSkillEnchant/Enchant");
        Player.Tap("PopupSkillEnchant/Enchant");
        Player.RunFrames(3);
        EXPECT_EQ(Player.Read(popup ? "GeneralPopup/Contents" : "Toast"), text) << what;
        if (popup)
            Player.Tap("GeneralPopup/No");
        Player.RunFrames(3);
        // The refusal must leave the enchant popup open, so the player can still cancel it.
        EXPECT_TRUE(Player.IsVisible("PopupSkillEnchant/Enchant")) << what;
        Player.Tap("PopupSkillEnchant/Cancel");
        Player.WaitUntilGone("PopupSkillEnchant/Enchant");
    }
    // One count for all three cases: opening, refusing and cancelling may not send a request
    // either.
    EXPECT_EQ(Game.Server().Received().size(), sent);
}

// Opens the upgrade popup by a direct call, so that an action can be passed along, and takes a
// soul through four limit breaks and the grade up.
TEST_F(SoulGrowth, TheOpenersActionRunsOnlyWhenAGradeUpsResultCloses)
{
    const int grades = static_cast<int>(DataManager::GameSettings().SoulLimitLevels.size());
    Shared<BaseSoulData> soul;
    for (const auto& [id, candidate] : DataManager::UserData()->AvailableSouls)
        if (!soul && candidate->Grade == grades - 1 && candidate->Grade_Step == 0)
            soul = candidate;
    ASSERT_TRUE(soul);
    const int id = soul->ProtoID;
    OpenSoul(soul);
    auto& popup = *Window().Owner().FindDeep("PopupSoulUpgrade")->Get<PopupSoulUpgrade>();
    int runs = 0;
    // Counts its runs instead of setting a flag, so an action that ran twice would be noticed.
    const std::function<void()> count = [&runs] { ++runs; };
    for (int step = 1; step <= 5; ++step)
    {
        // Given once; later openings without an action keep it.
        popup.Open(DataManager::UserData()->AvailableSouls.at(id), step == 1 ? count : nullptr);
        Player.Wait("PopupSoulUpgrade/Upgrade");
        Player.Tap("PopupSoulUpgrade/Upgrade");
        const std::string done = step < 5 ? "PopupSoulLimitBreakResult/Confirm" : "PopupSoulGradeUp/Close";
        Player.Wait(done);
        // Checked while the result is still on screen: at the fifth step too, the upgrade alone
        // must not run the action.
        EXPECT_EQ(runs, 0) << step;
        Player.Tap(done);
        Player.WaitUntilGone(done);
        // Closing a limit break's result leaves the count at 0, and closing the grade up's brings
        // it to 1.
        EXPECT_EQ(runs, step < 5 ? 0 : 1) << step;
    }
    ExpectStateMatchesServer(Player);
}

// Replaces the server's answer to an upgrade and expects the popup to stay, no result to open and
// the soul to keep its step.
TEST_F(SoulGrowth, AnUpgradeThatTheServerDidNotMakeLeavesThePopupAndTheSoulAsTheyWere)
{
    Shared<BaseSoulData> soul;
    for (const auto& [id, candidate] : DataManager::UserData()->AvailableSouls)
        if (!soul && candidate->IsGradeUpgradable())
            soul = candidate;
    ASSERT_TRUE(soul);
    OpenSoul(soul);
    const int step = soul->Grade_Step;
    // An answer that says false and one that lacks the field altogether have to be treated alike,
    // as an upgrade that was not made.
    for (const std::string& answer : {std::string(R"({"result": false})"), std::string("{}")})
    {
        Player.Tap("StatPage/Growth/Upgrade");
        Player.Wait("PopupSoulUpgrade/Upgrade");
        // Staged again in each round, after the popup has opened and right before the tap that
        // sends the upgrade.
        Game.Server().Stage("/character/grade_up", {DevServer::Fault::Answer, answer});
        Player.Tap("PopupSoulUpgrade/Upgrade");
        // Nothing new is expected to appear, so there is no control to wait for. Ten frames give a
        // wrong result time to show before the checks.
        Player.RunFrames(10);
        EXPECT_TRUE(Player.IsVisible("PopupSoulUpgrade/Upgrade")) << answer;
        EXPECT_FALSE(Player.IsVisible("PopupSoulLimitBreakResult/Confirm")) << answer;
        EXPECT_EQ(DataManager::UserData()->AvailableSouls.at(soul->ProtoID)->Grade_Step, step) << answer;
        Player.Tap("PopupSoulUpgrade/Cancel");
        Player.WaitUntilGone("PopupSoulUpgrade/Upgrade");
    }
    // The fresh comparison shows that the server did not raise the soul behind the staged answers
    // either.
    ExpectStateMatchesServer(Player);
}
