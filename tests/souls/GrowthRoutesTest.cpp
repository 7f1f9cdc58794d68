/*
 * Sends growth and review requests from a logged-in player to the development server and checks
 * prices, refusals and results. A test picks souls by condition from the client's DataManager,
 * sends its request, and compares the outcome with Reloaded, a fresh load from the server. Growth
 * turns such a load into text, so that equal texts before and after show that a refusal took
 * nothing. An answer reaches the client's own state through Apply, and accounts edited on the
 * server reach it through a new login; tests that skip Apply read the server's copy instead.
 */
#include "core/data/GameTables.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "devserver/account/Account.h"
#include "net/NetworkManager.h"
#include "net/messages/AdventureMessages.h"
#include "net/messages/RatingMessages.h"
#include "net/messages/SoulMessages.h"
#include "net/messages/StoreMessages.h"
#include "net/messages/UserMessages.h"
#include "shell/ShellOpeners.h"
#include "shell/platform/DesktopKits.h"
#include "tests/support/game/ScreenFixture.h"
#include "tests/support/game/StateCheck.h"

#include <fmt/ranges.h>

#include <set>

using namespace NetworkMessages;

namespace
{
class GrowthRoutes : public ScreenFixture
{
protected:
    GrowthRoutes() : ScreenFixture("veteran") {}

    // Sends the request and returns its result by value, since the request itself ends with this
    // call. A refusal throws and so ends the test, which lets callers use the result unchecked;
    // where a refusal is expected, tests call ErrorOf instead.
    template <class Request>
    typename Request::Response Answer(const Request& message)
    {
        const auto request = Send(message);
        if (!request.IsSucceeded())
            throw std::runtime_error("refused: " + request.GameError().TypeString);
        return request.Result();
    }

    // The server's own view of the player, as the next login sees it.
    const UserData& Reloaded()
    {
        // Replaces the previous load, so references from an earlier call must not be used after
        // this. Growth and OnServer come through here too, which is why tests copy gold, gems and
        // counts into locals before they ask again.
        mLoad.emplace(NetworkManager::Instance().SendRequest(LoadRequest{}));
        Player.WaitUntil([&] { return mLoad->IsDone(); }, "the load");
        return mLoad->Result();
    }

    // Everything that growth spends or changes, on the server.
    std::string Growth()
    {
        const UserData& user = Reloaded();
        std::string text = fmt::format("gold {} gems {}/{} pieces {}\n", user.Gold, user.CashGem, user.BonusGem,
                                       fmt::join(user.OwnedCardPieces, ","));
        for (const auto& [id, item] : user.Items)
            text += fmt::format("{}x{} ", item->ProtoID, item->Count);
        for (const auto& [id, soul] : user.AvailableSouls)
            if (soul->HasSoul())
            {
                // An empty slot is written as "-" so that the others keep their place: a soul with
                // nothing but its third slot filled reads "-,-,a/b".
                std::vector<std::string> rolled;
                for (const auto& attribution : soul->Attributions)
                    rolled.push_back(attribution ? fmt::format("{}/{}", static_cast<int>(attribution->ATKProperty),
                                                               static_cast<int>(attribution->DEFProperty))
                                                 : "-");
                text += fmt::format("\n{} Lv{}+{} G{}.{} skills {} passive {} rolled {} changes {}", id, soul->Level,
                                    soul->Exp, soul->Grade, soul->Grade_Step, fmt::join(soul->Skills, ","),
                                    soul->PassiveProtoID, fmt::join(rolled, ","),
                                    fmt::join(soul->AttributionChangeCounts, ","));
            }
        return text;
    }

    // Finds the first owned soul that fits, in the client's copy. Null when none does, so a caller
    // asserts the result or skips its case.
    static Shared<BaseSoulData> Owned(const std::function<bool(const BaseSoulData&)>& fits)
    {
        for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
            if (soul->HasSoul() && fits(*soul))
                return soul;
        return nullptr;
    }
    // AvailableSouls has entries for souls that the player does not own as well, told apart by
    // HasSoul. Returns the first such ID, or 0 when every soul is owned.
    static int Unowned()
    {
        for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
            if (!soul->HasSoul())
                return id;
        return 0;
    }
    Shared<BaseSoulData> OnServer(int soulId) { return ValueOr(Reloaded().AvailableSouls, soulId); }

    // Every two-star soul not owned holds `shortBy` pieces fewer than it takes, by id what it takes; one one-star soul
    // owned above its start holds pieces enough to pay for every synthesis, as `material`. Logs in afterwards.
    struct PiecesShort
    {
        std::map<int, int> takes;
        // Stays 0 when no soul qualifies; tests assert that it does not.
        int material = 0;
    };
    PiecesShort TwoStarSoulsShortBy(int shortBy, int need)
    {
        PiecesShort setup;
        const uint64_t me = DataManager::UserData()->ID;
        Game.Server().EditAccounts([&](DevServer::Account& account) {
            // The edit is offered every account, so the others are passed over by ID.
            if (account.Id != me)
                return;
            for (const auto& proto : DataManager::Souls().Values())
            {
                const DevServer::Soul* owned = FindValue(account.Souls, proto->ID);
                if (proto->iDefaultGrade == 2 && !owned)
                {
                    setup.takes[proto->ID] = proto->InitialCardPiece();
                    // With shortBy 2, a soul that takes 30 pieces is left holding 28; with 0 it
                    // holds exactly what it takes.
                    account.Pieces[proto->ID] = proto->InitialCardPiece() - shortBy;
                }
                else if (proto->iDefaultGrade == 1 && owned && owned->Grade > 1 && setup.material == 0)
                {
                    setup.material = proto->ID;
                    // The tests run at most 500 syntheses of `need` pieces each, half of this
                    // stock.
                    account.Pieces[proto->ID] = need * 1000;
                }
            }
        });
        // The edit was made behind the client's back; logging in loads it, so that later merges
        // start from the same state as the server.
        Game.LogIn();
        return setup;
    }

    // One synthesis of `need` pieces of `material` into one piece of a two-star soul, merged.
    ResponseSoulPieceGradeUpResult Synthesize(int material, int need)
    {
        // Grade 1 and type 3 are the values of the first cost row that the server lists. The
        // request has no field for the soul to be made, so callers read from the answer which one
        // it was, and loop until a fitting one comes. Apply merges the answer at once, which keeps
        // the client comparable with the server.
        const auto answer = Answer(RequestSoulPieceUpGradeResult{
            .mChangeGrade = 1, .mChangeType = 3, .mChangeCnt = 1, .mCardListIdx = {material}, .mCardlistCnt = {need}});
        answer.Apply();
        return answer;
    }

private:
    // Keeps the latest load alive for the references that Reloaded hands out.
    std::optional<NetworkRequest<UserData>> mLoad;
};
} // namespace

TEST_F(GrowthRoutes, GradesRiseThroughFourLimitBreaksForTheTablesPiecesAndStopAtTheLast)
{
    const int grades = static_cast<int>(DataManager::GameSettings().SoulLimitLevels.size());
    // One grade below the last, so that five upgrades take it exactly to the top and a sixth must
    // be refused.
    const auto strong = Owned([&](const BaseSoulData& soul) { return soul.Grade == grades - 1; });
    // At the very start of its growth, so it has upgrades to make before its pieces run out.
    const auto weak = Owned([](const BaseSoulData& soul) { return soul.Grade == 1 && soul.Grade_Step == 0; });
    ASSERT_TRUE(strong && weak);
    const std::string before = Growth();
    EXPECT_EQ(ErrorOf(SoulUpgradeRequest{.ProtoID = Unowned()}), "InvalidCharacter");
    EXPECT_EQ(ErrorOf(SoulUpgradeRequest{.ProtoID = 12345}), "InvalidCharacter");
    EXPECT_EQ(Growth(), before);

    // Four limit breaks, then the grade: each for a fifth of the grade's pieces, as the client reckons them.
    int pieces = strong->CardPieceCount();
    for (int step = 1; step <= 5; ++step)
    {
        // Looked up anew at each step, so that the price is reckoned from the state that the last
        // Apply left.
        const auto soul = DataManager::UserData()->AvailableSouls.at(strong->ProtoID);
        const int needed = soul->GetNeededCardPiece();
        ASSERT_GT(needed, 0);
        const SoulUpgradeResponse answer = Answer(SoulUpgradeRequest{.ProtoID = soul->ProtoID});
        answer.Apply();
        pieces -= needed;
        // Type 1 marks a limit break and 2 a new grade. Grade_Step runs 1, 2, 3, 4 and falls back
        // to 0 on the fifth upgrade, which is what step % 5 gives, while Grade moves on that fifth
        // one alone.
        EXPECT_EQ(answer.Type, step < 5 ? 1 : 2) << step;
        const UserData& server = Reloaded();
        const auto after = server.AvailableSouls.at(soul->ProtoID);
        EXPECT_EQ(after->Grade_Step, step % 5) << step;
        EXPECT_EQ(after->Grade, step < 5 ? grades - 1 : grades) << step;
        EXPECT_EQ(server.OwnedCardPieces.at(soul->ProtoID), pieces) << step;
    }
    // The new grade rolled its attribution; no change count came with it.
    const auto top = OnServer(strong->ProtoID);
    // Both arrays have six slots whatever the soul's grade, and a grade uses the slot at grade -
    // 1.
    ASSERT_EQ(top->Attributions.size(), 6u);
    ASSERT_EQ(top->AttributionChangeCounts.size(), 6u);
    EXPECT_TRUE(top->Attributions[grades - 1]);
    EXPECT_EQ(top->AttributionChangeCounts[grades - 1], 0);
    const std::string topped = Growth();
    EXPECT_EQ(ErrorOf(SoulUpgradeRequest{.ProtoID = strong->ProtoID}), "MaxGradeSkin");
    EXPECT_EQ(Growth(), topped);

    // A soul that runs short of pieces is refused and keeps what it has.
    std::string error;
    // ErrorOf sends the upgrade for real, and an empty text means that it went through. The loop
    // thus spends the soul's pieces until the first refusal, with 40 tries as its bound.
    for (int tries = 0; tries < 40 && error.empty(); ++tries)
        if (error = ErrorOf(SoulUpgradeRequest{.ProtoID = weak->ProtoID}); error.empty())
            Reloaded();
    EXPECT_EQ(error, "NotEnoughPiece");
    const auto shortOf = OnServer(weak->ProtoID);
    // The soul began at grade 1 with no limit break, so a higher grade proves that at least five
    // upgrades were paid for before the pieces ran out.
    EXPECT_GT(shortOf->Grade, 1);
    const std::string spent = Growth();
    EXPECT_EQ(ErrorOf(SoulUpgradeRequest{.ProtoID = weak->ProtoID}), "NotEnoughPiece");
    EXPECT_EQ(Growth(), spent);
}

TEST_F(GrowthRoutes, AnEnchantIsChargedWhetherItSucceedsOrFails)
{
    // Needs an active and a passive skill, because the test enchants both on the same soul.
    const auto soul = Owned([](const BaseSoulData& candidate) {
        return candidate.Grade >= 5 && candidate.ActiveSkill_1() && candidate.PassiveSkill();
    });
    // A soul whose level is below what its present skill level asks for. The table is indexed from
    // zero, so a skill of level 1 reads entry 0. Such a soul may not exist; its case is then
    // skipped.
    const auto low = Owned([](const BaseSoulData& candidate) {
        return candidate.ActiveSkill_1() && candidate.Level < DataManager::GameSettings().SkillNeedSoulLevel.at(
                                                                  candidate.ActiveSkill_1()->iLevel - 1);
    });
    ASSERT_TRUE(soul);
    const int skill = soul->Skills.at(0);
    // Some consumable of the wrong kind, to be offered as the enchant's extra item. The last one
    // in the table wins.
    int notCapsule = 0;
    for (const auto& kind : DataManager::Items().consumable.Values())
        if (kind->SubType != Enumerations::ConsumableItemType::PASSIVECAPSULE)
            notCapsule = kind->ID;

    const std::string before = Growth();
    // Returns the error's text, empty if the enchant was accepted. An item of 0 means that no
    // extra item is used.
    const auto enchant = [&](int soulId, int skillId, int item = 0) {
        return ErrorOf(SkillEnchantRequest{{.SoulProtoID = soulId, .SkillID = skillId, .UseItemID = item}});
    };
    EXPECT_EQ(enchant(Unowned(), skill), "InvalidCharacter");
    EXPECT_EQ(enchant(soul->ProtoID, soul->PassiveProtoID), "InvalidSkill") << "a passive is no active skill";
    EXPECT_EQ(enchant(soul->ProtoID, 0), "InvalidSkill");
    EXPECT_EQ(enchant(soul->ProtoID, skill, notCapsule), "InvalidItemType");
    // The mirror of the case above: an active skill sent to the passive route is refused as well.
    EXPECT_EQ(ErrorOf(PassiveSkillEnchantRequest{{.SoulProtoID = soul->ProtoID, .SkillID = skill}}), "InvalidSkill");
    if (low)
        EXPECT_EQ(enchant(low->ProtoID, low->Skills.at(0)), "LowLevel");
    EXPECT_EQ(Growth(), before);

    // Enchanting on until both outcomes have come: each try costs the level's gold and book, and only a success
    // moves the skill on. Past the cap nothing is taken.
    bool succeeded = false;
    bool failed = false;
    int successes = 0;
    // The server decides each outcome, so the number of tries is open: the loop ends once it has
    // seen a success and a failure, at the cap, or after 60 tries.
    for (int tries = 0; tries < 60 && !(succeeded && failed); ++tries)
    {
        const UserData& beforeTry = Reloaded();
        // Read from the server each time, because a success changes the skill's ID and the answers
        // are not merged into the client here.
        const int current = beforeTry.AvailableSouls.at(soul->ProtoID)->Skills.at(0);
        const auto record = DataManager::Skills().Find(current);
        ASSERT_TRUE(record);
        const int gold = beforeTry.Gold;
        const int books = beforeTry.GetItemCount(record->iReqSkillBookID);
        const auto next = record->UpgradeProto();
        // The cap shows in three ways: the skill has no next record, the next one is locked
        // against enchanting, or the level has reached the game's maximum.
        if (!next || next->IsLockEnchant() || record->iLevel >= DataManager::GameSettings().SkillMaxLevel)
        {
            const std::string capped = Growth();
            EXPECT_EQ(enchant(soul->ProtoID, current), "AlreadyMaxSkillLevel");
            EXPECT_EQ(Growth(), capped);
            break;
        }
        const SkillEnchantResponse answer =
            Answer(SkillEnchantRequest{{.SoulProtoID = soul->ProtoID, .SkillID = current}});
        (answer.Result ? succeeded : failed) = true;
        // The first step of the skills' achievement counts the successes up to its goal.
        constexpr int kSkillAchievement = 401;
        constexpr int kSkillAchievementGoal = 3;
        // The count rises behind the check of Result, so failures leave it alone. The second
        // success must report a progress of 2; from the fourth on the goal is passed and the
        // achievement is no longer looked at.
        if (answer.Result && ++successes <= kSkillAchievementGoal)
        {
            const auto counted = answer.ModifiedAchievements.find(kSkillAchievement);
            ASSERT_NE(counted, answer.ModifiedAchievements.end()) << "a success counts for the achievement";
            EXPECT_EQ(counted->second->ProgressStep, successes);
        }
        const UserData& afterTry = Reloaded();
        EXPECT_EQ(afterTry.Gold, gold - record->iGold);
        EXPECT_EQ(answer.Gold, gold - record->iGold);
        // A book ID of 0 means that this level takes no book.
        if (record->iReqSkillBookID != 0)
            EXPECT_EQ(afterTry.GetItemCount(record->iReqSkillBookID), books - record->iReqSkillBookCnt);
        // On a failure the slot and the answer both keep the old ID, though the gold and the book
        // are gone.
        EXPECT_EQ(afterTry.AvailableSouls.at(soul->ProtoID)->Skills.at(0), answer.Result ? next->ID : current);
        EXPECT_EQ(answer.UpgradeSkillID, answer.Result ? next->ID : current);
    }
    EXPECT_TRUE(succeeded);
    EXPECT_TRUE(failed);

    // The passive takes its own table's gold, book and item, and a capsule costs one more of its kind.
    const auto passive = DataManager::Passives().Find(soul->PassiveProtoID);
    ASSERT_TRUE(passive && passive->UpgradeProto());
    const UserData& beforePassive = Reloaded();
    // The capsule must be one that the player holds, as the request below really spends it.
    int capsule = 0;
    for (const auto& kind : DataManager::Items().consumable.Values())
        if (kind->SubType == Enumerations::ConsumableItemType::PASSIVECAPSULE &&
            beforePassive.GetItemCount(kind->ID) > 0)
            capsule = kind->ID;
    ASSERT_NE(capsule, 0);
    // Adds up the cost by item kind, since one kind can fill several roles. Say the passive takes
    // 2 of item 7 and 1 of book 9, and the capsule is item 7 as well: the map starts as 7:2,
    // because a second entry for the same key is dropped, the book adds 9:1, and the capsule
    // raises 7 to 3. An ID of 0 stands for no item and is erased.
    std::map<int, int> costs{{passive->iReqItemID, passive->iReqItemCnt}, {capsule, 0}};
    costs[passive->iReqSkillBookID] += passive->iReqSkillBookCnt;
    ++costs[capsule];
    costs.erase(0);
    std::map<int, int> held;
    for (const auto& [kind, count] : costs)
        held[kind] = beforePassive.GetItemCount(kind);
    const int gold = beforePassive.Gold;
    const SkillEnchantResponse answer = Answer(PassiveSkillEnchantRequest{
        {.SoulProtoID = soul->ProtoID, .SkillID = soul->PassiveProtoID, .UseItemID = capsule}});
    const UserData& afterPassive = Reloaded();
    EXPECT_EQ(afterPassive.Gold, gold - passive->iGold);
    for (const auto& [kind, count] : costs)
        EXPECT_EQ(afterPassive.GetItemCount(kind), held[kind] - count) << kind;
    // A single try is made, so either outcome is accepted and the expected ID follows the answer.
    EXPECT_EQ(afterPassive.AvailableSouls.at(soul->ProtoID)->PassiveProtoID,
              answer.Result ? passive->UpgradeProto()->ID : passive->ID);
}

TEST_F(GrowthRoutes, AnAttributionIsRerolledFreeOnceThenForTheGradesGems)
{
    // Grade 3 at least, because the test rerolls the attribution of grade 3.
    const auto soul = Owned([](const BaseSoulData& candidate) { return candidate.Grade >= 3; });
    ASSERT_TRUE(soul);
    // The veteran's souls come with the attribution of every grade they have passed.
    for (const auto& [id, owned] : Reloaded().AvailableSouls)
        for (int slot = 1; slot < std::min<int>(owned->Grade, std::ssize(owned->Attributions)); ++slot)
            EXPECT_TRUE(owned->Attributions.at(slot) &&
                        owned->Attributions.at(slot)->ATKProperty != Enumerations::ItemPropertyType::None)
                << id << " slot " << slot;
    const auto& settings = DataManager::GameSettings();
    const std::string before = Growth();
    const auto change = [&](int soulId, int grade) {
        return ErrorOf(ChangeSoulAttributionRequest{.SoulID = soulId, .Grade = grade});
    };
    // Each row has one thing wrong. Grade 7 lies past the six slots and is a bad parameter,
    // whereas a grade that exists but is not reached yet has an error of its own.
    for (const auto& [what, soulId, grade, error] : std::vector<std::tuple<const char*, int, int, std::string>>{
             {"the first grade brings none", soul->ProtoID, 1, "InvalidParameter"},
             {"no grade", soul->ProtoID, 0, "InvalidParameter"},
             {"past the array", soul->ProtoID, 7, "InvalidParameter"},
             {"a grade not reached", soul->ProtoID, soul->Grade + 1, "InvalidGrade"},
             {"a soul not owned", Unowned(), 2, "InvalidCharacter"},
         })
        EXPECT_EQ(change(soulId, grade), error) << what;
    EXPECT_EQ(Growth(), before);

    const int grade = 3;
    const size_t slot = grade - 1;
    // The free changes and the price belong to the grade, so both tables are read at the slot that
    // is rolled: index 2 for grade 3.
    const int free = settings.SoulUpgradeFree.at(slot);
    const int price = settings.SoulUpgradeCash.at(slot);
    const UserData& start = Reloaded();
    const int gems = start.BonusGem;
    // The soul may have been rerolled before the test, so the checks count on from here.
    const int counted = start.AvailableSouls.at(soul->ProtoID)->AttributionChangeCounts.at(slot);
    for (int roll = 1; roll <= 3; ++roll)
    {
        const ChangeSoulAttributionResponse answer =
            Answer(ChangeSoulAttributionRequest{.SoulID = soul->ProtoID, .Grade = grade});
        const UserData& server = Reloaded();
        const auto after = server.AvailableSouls.at(soul->ProtoID);
        EXPECT_EQ(after->AttributionChangeCounts.at(slot), counted + roll);
        EXPECT_EQ(after->AttributionChangeCounts.size(), 6u);
        // Counts the charged rolls since the start. With 1 free and none made before, the three
        // rolls give 0, 1 and 2 paid ones. With 2 made before, the free one is long gone: the
        // first roll gives 2 + 1 - 2 = 1, so it is charged, and the earlier changes are not
        // charged again.
        const int paid = std::max(0, counted + roll - std::max(free, counted));
        EXPECT_EQ(server.BonusGem, gems - paid * price) << roll;
        EXPECT_EQ(answer.BonusGem, gems - paid * price) << roll;
        EXPECT_TRUE(after->Attributions.at(slot));
    }

    // A price beyond the bonus gems takes the rest from the paid ones; beyond both, nothing is taken.
    const UserData& held = Reloaded();
    const int bonus = held.BonusGem;
    const int paid = held.CashGem;
    ASSERT_GT(paid, 0);
    // The current tables are copied, changed and handed to the server whole, rather than edited in
    // place.
    auto tables = std::make_shared<GameTables>(GameTables::Current());
    // One gem more than both purses hold together: with 10 bonus and 5 paid gems the price is 16.
    tables->GameSettings.SoulUpgradeCash.at(slot) = bonus + paid + 1;
    Game.Server().SetTables(tables);
    const std::string rich = Growth();
    EXPECT_EQ(change(soul->ProtoID, grade), "NotEnoughGem");
    EXPECT_EQ(Growth(), rich);
    tables = std::make_shared<GameTables>(GameTables::Current());
    // One gem more than the bonus purse holds: with 10 bonus and 5 paid gems the price is 11,
    // which empties the bonus gems and leaves 4 paid ones.
    tables->GameSettings.SoulUpgradeCash.at(slot) = bonus + 1;
    Game.Server().SetTables(tables);
    const ChangeSoulAttributionResponse answer =
        Answer(ChangeSoulAttributionRequest{.SoulID = soul->ProtoID, .Grade = grade});
    const UserData& after = Reloaded();
    EXPECT_EQ(after.BonusGem, 0);
    EXPECT_EQ(after.CashGem, paid - 1);
    EXPECT_EQ(answer.BonusGem, 0);
    EXPECT_EQ(answer.PaidGem, paid - 1);
}

TEST_F(GrowthRoutes, SparePiecesOfOneGradeBecomePiecesOfTheNextForGold)
{
    // The prices come from the server. The first row, grade 1 to the next, is the one that the
    // test uses.
    const auto costs = Answer(RequestSoulPieceUpGradeInfo{}).listSoulPiece;
    ASSERT_EQ(costs.size(), 2u);
    const SoulPieceUpgradeCost& cost = costs.front();
    ASSERT_EQ(cost.Grade, 1);
    ASSERT_EQ(cost.ChangeType, 3);
    const auto& user = *DataManager::UserData();
    // Spare pieces: of souls not owned, or owned above their starting grade.
    std::vector<int> spare;
    // A one-star soul at its starting grade, whose pieces are not spare.
    int kept = 0;
    // Any two-star soul, owned or not; it serves as an ingredient of the wrong grade.
    int otherGrade = 0;
    for (const auto& [id, soul] : user.AvailableSouls)
    {
        const int start = soul->Proto()->iDefaultGrade;
        if (start == 1 && soul->Grade != start && soul->CardPieceCount() >= cost.NeedCount)
            spare.push_back(id);
        else if (start == 1 && soul->Grade == start)
            kept = id;
        else if (start == 2)
            otherGrade = id;
    }
    ASSERT_GE(spare.size(), 2u);
    ASSERT_NE(kept, 0);
    ASSERT_NE(otherGrade, 0);
    const int need = cost.NeedCount;
    // Grade and type default to accepted values, so a row of the table below states just what it
    // gets wrong.
    const auto synthesis = [&](int count, std::vector<int> ids, std::vector<int> amounts, int grade = 1, int type = 3) {
        return RequestSoulPieceUpGradeResult{.mChangeGrade = grade,
                                             .mChangeType = type,
                                             .mChangeCnt = count,
                                             .mCardListIdx = std::move(ids),
                                             .mCardlistCnt = std::move(amounts)};
    };
    const std::string before = Growth();
    // The amounts are chosen so that one rule breaks at a time. The soul named twice gives 1 +
    // (need - 1), which adds up, so the repetition is what is refused; 1000 syntheses name need *
    // 1000 pieces, a correct sum that the player does not hold; and the zero amount stands beside
    // a full `need`.
    for (const auto& [what, request, error] :
         std::vector<std::tuple<const char*, RequestSoulPieceUpGradeResult, std::string>>{
             {"no such grade", synthesis(1, {spare[0]}, {need}, 3), "InvalidParameter"},
             {"another kind of change", synthesis(1, {spare[0]}, {need}, 1, 1), "InvalidParameter"},
             {"no synthesis", synthesis(0, {spare[0]}, {need}), "InvalidParameter"},
             {"pieces that do not add up", synthesis(1, {spare[0]}, {need - 1}), "InvalidParameter"},
             {"lists of two lengths", synthesis(1, {spare[0], spare[1]}, {need}), "InvalidParameter"},
             {"a soul named twice", synthesis(1, {spare[0], spare[0]}, {1, need - 1}), "InvalidSkinId"},
             {"a soul of the next grade", synthesis(1, {otherGrade}, {need}), "InvalidSkinId"},
             {"a soul owned at its start", synthesis(1, {kept}, {need}), "NotEnoughPiece"},
             {"more pieces than held", synthesis(1000, {spare[0]}, {need * 1000}), "NotEnoughPiece"},
             {"no amount", synthesis(1, {spare[0], spare[1]}, {need, 0}), "InvalidSkinId"},
         })
        EXPECT_EQ(ErrorOf(request), error) << what;
    EXPECT_EQ(Growth(), before);

    // Two syntheses from two souls: their pieces and the gold go, two pieces of two-star souls come.
    const UserData& start = Reloaded();
    const int gold = start.Gold;
    // A copy, because the load it comes from is replaced before the comparison.
    const std::map<int, int> pieces(start.OwnedCardPieces.begin(), start.OwnedCardPieces.end());
    // The sum is what must match, not each soul's share: with a need of 10, the souls give 11 and
    // 9, together the 20 of two syntheses.
    const auto answer = Answer(synthesis(2, {spare[0], spare[1]}, {need + 1, need - 1}));
    answer.Apply();
    const UserData& after = Reloaded();
    EXPECT_EQ(after.Gold, gold - 2 * cost.Cost);
    EXPECT_EQ(answer.ConsumeGold, 2 * cost.Cost);
    EXPECT_EQ(ValueOr(after.OwnedCardPieces, spare[0]), pieces.at(spare[0]) - need - 1);
    EXPECT_EQ(ValueOr(after.OwnedCardPieces, spare[1]), pieces.at(spare[1]) - need + 1);
    // Adds up the pieces rather than the entries, so two pieces of one soul reported together
    // still make two.
    int made = 0;
    for (const auto& gained : answer.GetProtoids)
    {
        EXPECT_EQ(DataManager::Souls()[gained.ProtoId]->iDefaultGrade, 2);
        // A soul without pieces may have no entry in the map, which then counts as 0.
        EXPECT_EQ(ValueOr(after.OwnedCardPieces, gained.ProtoId), ValueOr(pieces, gained.ProtoId) + gained.Count);
        made += gained.Count;
    }
    EXPECT_EQ(made, 2);
}

// Pieces that reach what a soul not owned takes bring that soul at its starting grade, for those pieces; one piece
// short, it stays to be collected. The answer, merged, leaves the client as the next login finds it.
TEST_F(GrowthRoutes, ASynthesisThatGathersThePiecesOfASoulNotOwnedBringsTheSoul)
{
    const auto costs = Answer(RequestSoulPieceUpGradeInfo{}).listSoulPiece;
    ASSERT_FALSE(costs.empty());
    const int need = costs.front().NeedCount;
    // Every two-star soul not owned starts two pieces short; one one-star soul owned above its start pays for all.
    const auto [takes, material] = TwoStarSoulsShortBy(2, need);
    ASSERT_FALSE(takes.empty());
    ASSERT_NE(material, 0);

    // The test's own tally of what the server should hold for each soul, raised by one for every
    // piece made.
    std::map<int, int> held;
    for (const auto& [id, pieces] : takes)
        held[id] = pieces - 2;
    int shortOfIt = 0;
    int brought = 0;
    for (int synthesis = 0; synthesis < 500 && brought == 0; ++synthesis)
    {
        const auto answer = Synthesize(material, need);
        ASSERT_EQ(answer.GetProtoids.size(), 1u);
        const int id = answer.GetProtoids.front().ProtoId;
        // The order matters: the tally rises only for the souls being followed. A soul that takes
        // 30 starts at 28; its first piece makes 29, which is still short and must bring nothing,
        // and its second makes 30, which passes this check and must bring the soul. A piece of any
        // other two-star soul brings nothing either.
        if (!takes.contains(id) || ++held[id] < takes.at(id))
        {
            EXPECT_TRUE(answer.ReceivedSouls.empty()) << id;
            EXPECT_TRUE(answer.NewCharaterPieceInfo.empty()) << id;
            // Counts the pieces that left a followed soul one short. Since each starts two short,
            // at least one such answer comes before any soul does.
            shortOfIt += takes.contains(id) ? 1 : 0;
            continue;
        }
        ++brought;
        ASSERT_EQ(answer.ReceivedSouls.size(), 1u);
        const Shared<BaseSoulData>& soul = answer.ReceivedSouls.begin()->second;
        EXPECT_EQ(soul->ProtoID, id);
        EXPECT_EQ(soul->Grade, 2);
        ASSERT_EQ(answer.NewCharaterPieceInfo.size(), 1u);
        EXPECT_EQ(answer.NewCharaterPieceInfo.front().ProtoId, id);
        EXPECT_EQ(answer.NewCharaterPieceInfo.front().Count, 0) << "the pieces went into the soul";
        const Shared<BaseSoulData> merged = DataManager::UserData()->AvailableSouls.at(id);
        // Synthesize has merged the answer already, so the client must own the soul here without a
        // new login.
        EXPECT_TRUE(merged->HasSoul() && merged->IsNewlyAdded());
        EXPECT_EQ(merged->CardPieceCount(), 0);
        const Shared<BaseSoulData> stored = OnServer(id);
        ASSERT_TRUE(stored && stored->HasSoul());
        EXPECT_EQ(stored->Grade, 2);
    }
    EXPECT_EQ(brought, 1);
    EXPECT_GE(shortOfIt, 1) << "a soul one piece short came";
    // Souls that are still short must not have come along on the server. Both pointer and
    // ownership are checked, as a load may lack the entry.
    for (const auto& [id, pieces] : held)
        if (pieces < takes.at(id))
            EXPECT_FALSE(OnServer(id) && OnServer(id)->HasSoul()) << id;
    ExpectStateMatchesServer(Player);
}

// Pieces that a stage drops bring a soul not owned in the same way, and the answer carries the soul to the client.
TEST_F(GrowthRoutes, PiecesThatASweepDropsBringASoulNotOwned)
{
    // A story stage that drops pieces of a soul that the player does not own, cleared with every star so that it can
    // be swept; the player holds one piece short of the soul.
    int stageId = 0;
    // Found together with the stage in the loop below; 0 means that the tables offer no such pair.
    int soulId = 0;
    for (const auto& drop : GameTables::Current().AdventureItemDrops.Dictionary().Values())
    {
        // The drop must be a piece of a soul that is listed but not owned. Its stage is looked up
        // by the drop's ID and must name that same ID as its drop group, and the stage must have a
        // sweep entry. The last match wins.
        const auto held = ValueOr(DataManager::UserData()->AvailableSouls, drop->ItemID);
        const auto stage = DataManager::Stages().Find(drop->DropID);
        if (drop->eMain_Type == Enumerations::RewardType::CARD_PIECE && held && !held->HasSoul() && stage &&
            stage->DropGroupID == drop->DropID && GameTables::Current().Sweeps.ContainsKey(stage->ID))
        {
            stageId = stage->ID;
            soulId = drop->ItemID;
        }
    }
    ASSERT_NE(soulId, 0);
    const int need = DataManager::Souls()[soulId]->InitialCardPiece();
    const uint64_t me = DataManager::UserData()->ID;
    Game.Server().EditAccounts([&](DevServer::Account& account) {
        if (account.Id != me)
            return;
        // Three set bits, one for each star.
        account.Stages[stageId] = {.Cleared = true, .Stars = 0b111};
        account.Pieces[soulId] = need - 1;
    });
    Game.LogIn();
    Shared<BaseSoulData> brought;
    // Not every sweep need drop the piece, so up to 20 are made, and the loop stops at the first
    // answer that carries a soul.
    for (int sweep = 0; sweep < 20 && !brought; ++sweep)
    {
        const auto answer = Answer(AdventureSweepRequest{.StageID = stageId, .TeamPos = 1, .SweepCount = 1});
        answer.Apply();
        if (!answer.ReceivedSouls.empty())
            brought = answer.ReceivedSouls.begin()->second;
    }
    ASSERT_TRUE(brought) << "the stage's pieces came";
    EXPECT_EQ(brought->ProtoID, soulId);
    // The sweep's own screen merges the rest of its answer; the soul and its pieces are the merge's.
    const BaseSoulData& merged = *DataManager::UserData()->AvailableSouls.at(soulId);
    const int left = merged.CardPieceCount();
    // A drop may hold more than the one missing piece. With 29 of 30 held, a drop of 3 makes 32,
    // the soul takes 30 and 2 are left, so the rest is checked to be below the need, not to be
    // zero.
    EXPECT_LT(left, need);
    const UserData& stored = Reloaded();
    ASSERT_TRUE(stored.AvailableSouls.at(soulId)->HasSoul());
    EXPECT_EQ(merged.Grade, stored.AvailableSouls.at(soulId)->Grade);
    // The client's remainder came from the merged answer, the other from a fresh load; they must
    // agree.
    EXPECT_EQ(left, ValueOr(stored.OwnedCardPieces, soulId));
}

// A package's pieces bring a soul not owned in the same way, and the purchase's answer carries the soul.
TEST_F(GrowthRoutes, PiecesThatAPackageSellsBringASoulNotOwned)
{
    constexpr int kPackage = 1001002;
    // Taken before the tables change, since the package is written around this soul.
    const int soulId = Unowned();
    ASSERT_NE(soulId, 0);
    const int need = DataManager::Souls()[soulId]->InitialCardPiece();
    // The package sells one piece of that soul, which the player holds one short of.
    auto tables = std::make_shared<GameTables>(GameTables::Current());
    // One row: a cash package whose single item is one CARD_PIECE of the chosen soul.
    tables->LoadCsv("package",
                    fmt::format("ID,payment_type,goods_price,display_area,lock_type,purchase_type,limit_count,"
                                "item_type1,item_proto1,item_count1\n"
                                "{},CASH,0.99,PACKAGE,UNLOCK,PERIOD,1,CARD_PIECE,{},1",
                                kPackage, soulId));
    Game.Server().SetTables(tables);
    const uint64_t me = DataManager::UserData()->ID;
    Game.Server().EditAccounts([&](DevServer::Account& account) {
        if (account.Id == me)
            account.Pieces[soulId] = need - 1;
    });
    Game.LogIn();
    // Sets the outcome that the desktop kit gives its next purchase, so it must come before the
    // purchase starts. The cast relies on the tests running with that kit.
    static_cast<DesktopPurchaseKit&>(*PlatformKits::Current().Purchases).Next = IPurchaseKit::Outcome::Paid;
    const auto purchase = ShellOpeners::BuyFromPlatform(std::to_string(kPackage));
    Player.WaitUntil([&] { return purchase->IsPaid.has_value(); }, "the payment");
    // The payment alone grants nothing here: its store name and receipt go to the server, whose
    // answer carries the goods. Apply merges them and returns the new souls.
    const ShopBuyResponse::ApplyResult bought =
        Answer(ShopBuyRequest{.ItemID = kPackage, .PlatformID = purchase->StoreName, .Receipt = purchase->Receipt})
            .Apply();
    ASSERT_EQ(bought.list_NewSouls.size(), 1u);
    EXPECT_EQ(bought.list_NewSouls.front()->ProtoID, soulId);
    const BaseSoulData& merged = *DataManager::UserData()->AvailableSouls.at(soulId);
    EXPECT_TRUE(merged.HasSoul() && merged.IsNewlyAdded());
    // The stock was one short and the package sold one, so the soul used up exactly what there
    // was.
    EXPECT_EQ(merged.CardPieceCount(), 0) << "the pieces went into the soul";
    ExpectStateMatchesServer(Player);
}

// Pieces that reached what a soul takes in an answer that has no place for a soul (a quest's or an achievement's
// reward) leave it to be collected, as do those of an account stored before souls came for their pieces: the next
// synthesis that yields its pieces brings it.
TEST_F(GrowthRoutes, ASoulWhosePiecesReachedItsNeedComesWithTheNextSynthesisOfItsPieces)
{
    const auto costs = Answer(RequestSoulPieceUpGradeInfo{}).listSoulPiece;
    ASSERT_FALSE(costs.empty());
    const int need = costs.front().NeedCount;
    // Short by 0: every two-star soul not owned already holds all that it takes.
    const auto [waiting, material] = TwoStarSoulsShortBy(0, need);
    ASSERT_FALSE(waiting.empty());
    ASSERT_NE(material, 0);
    for (const auto& [id, pieces] : waiting)
        EXPECT_FALSE(DataManager::UserData()->AvailableSouls.at(id)->HasSoul()) << "a login brings no soul " << id;

    int brought = 0;
    for (int synthesis = 0; synthesis < 500 && brought == 0; ++synthesis)
    {
        const auto answer = Synthesize(material, need);
        ASSERT_EQ(answer.GetProtoids.size(), 1u);
        const int id = answer.GetProtoids.front().ProtoId;
        // A piece of a two-star soul that was owned before says nothing about the waiting ones.
        if (!waiting.contains(id))
            continue;
        ASSERT_EQ(answer.ReceivedSouls.size(), 1u) << id;
        EXPECT_EQ(answer.ReceivedSouls.begin()->second->ProtoID, id);
        // With 30 held and 30 taken, the new piece makes 31, and 1 remains after the soul has
        // come.
        EXPECT_EQ(DataManager::UserData()->AvailableSouls.at(id)->CardPieceCount(), 1) << "the one piece made is left";
        // Holds the soul's ID here, which both ends the loop and tells the checks below whom to
        // look for.
        brought = id;
    }
    ASSERT_NE(brought, 0);
    EXPECT_TRUE(OnServer(brought)->HasSoul());
    ExpectStateMatchesServer(Player);
}

TEST_F(GrowthRoutes, AReviewIsPostedOnAnOwnedSoulAndVotedOnOnceByOthers)
{
    // Any owned soul will do, since owning it is what entitles the player to review it.
    const auto soul = Owned([](const BaseSoulData&) { return true; });
    ASSERT_TRUE(soul);
    const uint64_t me = DataManager::UserData()->ID;
    const auto list = [&](int soulId, int order = 1) {
        return Answer(AssessmentListRequest{.SkinId = soulId, .OrderType = order});
    };
    // Writes the reviews with their stars, text and votes in list order, so that comparing two
    // texts catches a review that was added, changed or voted on.
    const auto board = [&](int soulId) {
        std::string text;
        for (const auto& review : list(soulId).RatingList)
            text += fmt::format("{}:{}:{}:{}/{} ", review->ID, review->Star, review->Comment, review->UpCount,
                                review->DownCount);
        return text;
    };
    // Other players have had their say already.
    const auto seeded = list(soul->ProtoID);
    // At least two reviews by others must exist; the first of them is voted on below.
    ASSERT_GE(seeded.RatingList.size(), 2u);
    EXPECT_GT(seeded.AvgStar, 0);
    EXPECT_EQ(ErrorOf(AssessmentListRequest{.SkinId = 12345}), "InvalidSkinId");

    // Returns the error's text, empty when the review was accepted. A `who` of 0 stands for the
    // player; another value sends the review under that user's ID.
    const auto post = [&](int soulId, int star, std::string comment, uint64_t who = 0) {
        return ErrorOf(AssessmentCommentRequest{
            .UserId = who ? who : me, .SkinId = soulId, .Star = star, .Comment = std::move(comment)});
    };
    const std::string before = board(soul->ProtoID);
    const int unowned = Unowned();
    const std::string beforeUnowned = board(unowned);
    // The posts are all sent while this list is being built, before the loop compares anything.
    // The first of each pair is the error that came back, the second the one expected.
    for (const auto& [what, error] : std::vector<std::pair<std::string, std::string>>{
             {post(unowned, 4, "Never met it"), "InvalidCharacter"},
             {post(soul->ProtoID, 0, "No stars"), "InvalidParameter"},
             {post(soul->ProtoID, 6, "Six stars"), "InvalidParameter"},
             {post(soul->ProtoID, 4, ""), "InvalidParameter"},
             {post(soul->ProtoID, 4, std::string(301, 'a')), "InvalidParameter"},
             {post(soul->ProtoID, 4, "In another's name", me + 1), "InvalidParameter"},
         })
        EXPECT_EQ(what, error);
    EXPECT_EQ(board(soul->ProtoID), before);
    EXPECT_EQ(board(unowned), beforeUnowned);

    // The review heads the newest-first list; a second one replaces it.
    ASSERT_EQ(post(soul->ProtoID, 2, "First thoughts"), "");
    // What a client left unmasked is masked before anyone reads it.
    ASSERT_EQ(post(soul->ProtoID, 5, "Grew on me after a shitty start"), "");
    const auto mine = list(soul->ProtoID);
    // Two reviews were posted but the list grew by one, so the second took the first one's place.
    ASSERT_EQ(mine.RatingList.size(), seeded.RatingList.size() + 1);
    // The masked part becomes as many asterisks as it had letters, and the rest of its word stays.
    EXPECT_EQ(mine.RatingList.front()->Comment, "Grew on me after a ****ty start");
    EXPECT_EQ(mine.RatingList.front()->Star, 5);

    // A vote counts once; one's own review takes none; an unknown review or vote is refused.
    const auto vote = [&](int id, int type, uint64_t who = 0) {
        // A vote that does not count is still an accepted request whose Result is false. Bad
        // requests are refused instead, which Answer would turn into an exception, so those go
        // through ErrorOf below.
        return Answer(AssessmentRecommendRequest{.UserId = who ? who : me, .ID = id, .VoteType = type}).Result;
    };
    // Points into the list fetched before any vote, so its counts serve as the starting values at
    // the end.
    const auto& other = seeded.RatingList.front();
    EXPECT_TRUE(vote(other->ID, 1));
    EXPECT_FALSE(vote(other->ID, 1));
    // The other kind of vote does not count after the first either: the player has one vote for a
    // review, not one of each kind.
    EXPECT_FALSE(vote(other->ID, 2));
    EXPECT_FALSE(vote(mine.RatingList.front()->ID, 1));
    const std::string voted = board(soul->ProtoID);
    EXPECT_EQ(ErrorOf(AssessmentRecommendRequest{.UserId = me, .ID = 999'999, .VoteType = 1}), "InvalidParameter");
    EXPECT_EQ(ErrorOf(AssessmentRecommendRequest{.UserId = me, .ID = other->ID, .VoteType = 3}), "InvalidParameter");
    EXPECT_EQ(ErrorOf(AssessmentRecommendRequest{.UserId = me + 1, .ID = other->ID, .VoteType = 1}),
              "InvalidParameter");
    EXPECT_EQ(board(soul->ProtoID), voted);
    // Looked up by ID, as the player's own review has moved the others down. Of all the votes
    // sent, one up vote must have been counted.
    for (const auto& review : list(soul->ProtoID).RatingList)
        if (review->ID == other->ID)
        {
            EXPECT_EQ(review->UpCount, other->UpCount + 1);
            EXPECT_EQ(review->DownCount, other->DownCount);
        }
}
