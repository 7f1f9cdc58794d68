/*
 * Answers the start and the end of an adventure stage. `Start` charges the battle points and
 * stores a `RunningStage` under a new token; `End` takes it out again, compares the token and, for
 * a win, grants the rewards and records the clear. That stored state is what ties the two calls
 * together, so the stage and the souls rewarded are those of the start, while the result and the
 * stars come from the client's report.
 */
#include "core/data/GameTables.h"
#include "devserver/Dice.h"
#include "devserver/Route.h"
#include "devserver/account/StageRewards.h"
#include "devserver/account/Wire.h"
#include "devserver/routes/Bag.h"
#include "devserver/routes/BattleTime.h"
#include "devserver/routes/FriendRoutes.h"
#include "devserver/routes/RaidRoutes.h"
#include "engine/runtime/Format.h"

#include <bit>

namespace DevServer
{
// The stage that the player has paid for and not yet reported on. A new start forfeits it.
struct RunningStage
{
    static constexpr const char* kName = "runningStage";

    std::string Token;
    int StageId = 0;
    Team Souls{};
    bool HasHelper = false;
    DateTime StartedAt;
};
STORED(RunningStage, Token, StageId, Souls, HasHelper, StartedAt)

namespace
{
using Enumerations::RewardType;
using ProtoData::StageProto;

// Stars are a mask with a bit for each, not a number: a `starCount` of 5 is 0b101, two stars.
constexpr int kAllStars = 0b111;
constexpr int kWin = 1;
constexpr int kFriendPointsForHelper = 10;

bool IsPlayable(const StageProto& stage)
{
    return (stage.StageType == Enumerations::StageType::DUNGEON || stage.StageType == Enumerations::StageType::BOSS) &&
           stage.LockType != Enumerations::ProtoLockType::Locked;
}

// Only a friend lends a soul, or a player whom the helper list offers.
JsonObject LentSoul(Call& call, uint64_t lenderId, int soulId)
{
    Account* lender = call.Accounts.Find(lenderId);
    Require(lender && lender->Souls.contains(soulId), "InvalidFriendId");
    // The list is searched by pointer, so it has to point at the same account objects that `Find`
    // gives.
    const std::vector<Account*> offered = RecommendedHelpers(call);
    Require(AreFriends(call.Player(), lenderId) || std::ranges::count(offered, lender) > 0, "InvalidFriendId");
    return {{"character", Wire::Of(lender->Souls.at(soulId))}, {"items", Wire::ItemsWornBy(*lender, {soulId})}};
}

JsonObject Start(Call& call)
{
    Account& player = call.Player();
    const auto stage = call.Tables.Stages.Find(call.Body["stageId"].Int());
    // A stage is open to a player once `Stages` has an entry for it, which `RecordClear` creates
    // for the stages that a clear unlocks.
    Require(stage && IsPlayable(*stage) && player.Stages.contains(stage->ID), "InvalidStageId");
    const Team& team = StageRewards::RequireTeam(player, call.Body["teamPos"].Int());
    const uint64_t lenderId = call.Body["friendUserId"].Id();
    // A player who helped himself would earn friend points from nobody.
    Require(lenderId != player.Id, "InvalidFriendId");
    // A stage's drops need room: the client sends the player to clear the bag first.
    Require(!BagIsFull(call), "MaxInventoryCount");

    player.Spend(Currency::BattlePoint, stage->BattlePoint);
    player.LastPlayedStage = stage->ID;
    ++player.Stages[stage->ID].PlaysToday;
    // The stage's id and a random number in hexadecimal: stage 12 and 255 give "12-ff".
    const std::string token =
        fmt::format("{}-{:x}", stage->ID, call.Random.Between(0, std::numeric_limits<int>::max()));
    // Replaces whatever was running, so an earlier token no longer matches. The time is kept for
    // the check of a win's length in `End`.
    player.State<RunningStage>() = {token, stage->ID, team, lenderId != 0, call.Now};

    JsonObject answer{
        {"battleToken", token}, {"battlePoint", Wire::BattlePoint(player)}, {"gold", player.Balance(Currency::Gold)}};
    // An id of 0 means that no helper was chosen.
    if (lenderId != 0)
        answer["friendSoulInfo"] = LentSoul(call, lenderId, call.Body["friendSoulSkinId"].Int());
    return answer;
}

// Gives the members that report it.
JsonObject GrantFirstClear(Account& player, const StageProto::FirstReward& reward)
{
    player.Grant(reward.Type, reward.ID, reward.Count);
    // Completed before the lists below are built, so that they show whatever this changes in the
    // player.
    JsonObject souls = StageRewards::CompletedSouls(player);
    JsonObject members{{"first_items", Wire::ChangedItems(player)},
                       {"first_cardPieces", Wire::ChangedPieces(player)},
                       {"first_getCharacterInfo", std::move(souls)}};
    // A currency is in neither of those lists; this one has the client show it.
    if (player.ItemGains().empty() && player.PieceGains().empty() && reward.ID != 0 && reward.Count > 0)
        members["first_mails"] = JsonArray{JsonObject{{"proto_id", reward.ID}, {"getCount", reward.Count}}};
    // `End` grants the stage's ordinary rewards next, and these gains would be reported again with
    // them.
    player.ForgetChanges();
    return members;
}

// Gives the stage and those that it opens, by id.
JsonObject RecordClear(Call& call, const StageProto& stage, int stars)
{
    Account& player = call.Player();
    Stage& progress = player.Stages[stage.ID];
    // Counts only the bits not held before: 0b111 reported over 0b011 leaves 0b100, one new star.
    const int newStars = std::popcount(static_cast<unsigned>(stars & ~progress.Stars));
    progress.Cleared = true;
    // Stars add up over several clears, and a poorer run takes none away.
    progress.Stars |= stars;
    OnDeed::Run(call, {"STAGE_CLEAR", 1, stage.ID});
    if (newStars > 0)
        OnDeed::Run(call, {"GET_ADVENTURE_STAR", newStars, stage.ID});

    JsonObject changed{{ToText(stage.ID), Wire::Of(stage.ID, progress)}};
    for (const auto& next : call.Tables.Stages.Values())
    {
        // Indexing `Stages` creates the missing entry, and that is what opens the next stage for
        // `Start`. A locked stage gets none.
        if (next->UnlockStage == stage.ID && IsPlayable(*next))
            changed[ToText(next->ID)] = Wire::Of(next->ID, player.Stages[next->ID]);
    }
    return changed;
}

JsonObject End(Call& call)
{
    Account& player = call.Player();
    // Taken out and reset in one step, so a second report of the same battle finds an empty token.
    // The check for emptiness below keeps an empty `battleToken` from matching that reset state.
    const RunningStage battle = std::exchange(player.State<RunningStage>(), {});
    Require(!battle.Token.empty() && battle.Token == call.Body["battleToken"].Text(), "NotFoundBattle");
    const auto stage = call.Tables.Stages.Find(battle.StageId);
    Require(stage != nullptr, "InvalidStageId");
    const bool isWon = call.Body["isWinResult"].Int() == kWin;
    const int stars = call.Body["starCount"].Int();
    // Keeps the mask within its three bits before `RecordClear` merges it into the progress.
    Require(stars >= 0 && stars <= kAllStars, "InvalidParameter");

    JsonObject answer;
    if (isWon)
    {
        // Only a win is held to the stage's shortest time.
        BattleTime::RequireFought(call, battle.StartedAt, BattleTime::Shortest(call, *stage));
        // Has to come before `RecordClear`, which sets `Cleared`, and before the other members are
        // added, since it assigns the whole answer.
        if (!player.Stages[stage->ID].Cleared)
            answer = GrantFirstClear(player, stage->FirstClearReward);
        StageRewards::Grant(call, *stage, battle.Souls);
        answer["chapters"] = RecordClear(call, *stage, stars);
        if (battle.HasHelper)
            player.Grant(Currency::FriendPoint, kFriendPointsForHelper);
        if (auto raid = FriendRaids::Discover(call, *stage))
            answer["findRaidInfo"] = std::move(*raid);
    }
    // Read after the helper's points were granted, so the balance includes them.
    answer["friendPoint"] = player.Balance(Currency::FriendPoint);
    answer["reward"] = JsonObject{{"charExp", StageRewards::SoulExp(*stage, battle.Souls, isWon ? 1 : 0)}};
    // Merged into the top level of the answer, beside `reward` and `chapters`.
    for (auto& earned : StageRewards::Earnings(player, battle.Souls))
        answer[earned.key()] = std::move(earned.value());
    return answer;
}

const Route kStart("/adventure/start", Start);
const Route kEnd("/adventure/end", End);
} // namespace
} // namespace DevServer
