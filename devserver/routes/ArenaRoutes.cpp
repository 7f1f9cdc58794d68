// The arena: other players' saved teams by nation, scores and tiers over a monthly season, records both ways
// and nation tallies.

#include "core/data/GameTables.h"
#include "core/data/records/ItemProto.h"
#include "devserver/Route.h"
#include "devserver/account/Mailbox.h"
#include "devserver/routes/ArenaShared.h"
#include "devserver/routes/BattleTime.h"
#include "devserver/routes/FriendRoutes.h"
#include "devserver/routes/TeamPower.h"
#include "devserver/routes/VersusTeams.h"
#include "engine/runtime/Format.h"

#include <algorithm>

namespace DevServer
{
using namespace Arena;

namespace
{
// Caps the listed rows only; the player's own row is sent apart as myRank, however low the rank.
constexpr int kRankingRows = 50;
constexpr int kTextSeasonMail = 1030060;
} // namespace

namespace
{
// Settles a player's season once: while the stored season is the present one, it returns without a
// change. However many seasons passed while the player was away, one reward is paid and the
// standing is renewed once, because the stored season jumps straight to the present one.
void StartSeason(Call& call, ArenaState& arena)
{
    const int season = SeasonOf(call.Now);
    if (arena.Started && arena.Season == season)
        return;
    if (arena.Started)
    {
        // The season that ended pays by mail, by the tier reached; the standing starts again from half the way.
        const std::vector<int> reward = SeasonReward(call.Tables.GameSettings, arena.Score.Grade);
        // The reward list holds points first and gems second, and a missing entry counts as 0. A
        // list of {300} sends one mail with 300 points and none with gems.
        const int points = reward.empty() ? 0 : reward[0];
        const int gems = reward.size() > 1 ? reward[1] : 0;
        Mailbox& mail = call.Player().State<Mailbox>();
        if (points > 0)
            mail.Deliver({.Title = kTextSeasonMail,
                          .ItemId = ProtoData::SystemItemProto::ARENA_POINT,
                          .Count = points,
                          .SentAt = call.Now});
        if (gems > 0)
            mail.Deliver({.Title = kTextSeasonMail,
                          .ItemId = ProtoData::SystemItemProto::GEM,
                          .Count = gems,
                          .SentAt = call.Now});
        // The result must be saved before NewSeason replaces the score, or the summary would show
        // the new season's grade and exp instead of those that earned the reward.
        arena.LastSeason =
            SeasonResult{.Grade = arena.Score.Grade, .Exp = arena.Score.Exp, .Gems = gems, .Points = points};
        arena.Score = NewSeason(call.Tables.GameSettings, arena.Score);
    }
    else
    {
        arena.Score = FirstStanding(call.Tables.GameSettings);
        // Free tickets are given here only at the very first start. A change of season leaves them
        // as they are, and RefillTickets sets them each new day.
        arena.FreeTickets = call.Tables.GameSettings.ArenaDailyFreeTicket;
    }
    arena.Started = true;
    arena.Season = season;
}

} // namespace

namespace Arena
{
// The way to reach the calling player's arena state: it settles the season first, so callers never
// work with last season's score. It may therefore send mail and change the score, even for a
// request that only reads. The reference points to the live state, so changes through it stay.
ArenaState& ArenaOf(Call& call)
{
    ArenaState& arena = call.Player().State<ArenaState>();
    StartSeason(call, arena);
    return arena;
}

// The world's counterpart of ArenaOf. The first call in a new season renews every stored invented
// player's score before anyone reads one; tallies and records carry on across seasons.
ArenaWorld& WorldOf(Call& call)
{
    ArenaWorld& world = call.Accounts.World<ArenaWorld>();
    if (const int season = SeasonOf(call.Now); world.Season != season)
    {
        for (auto& [id, score] : world.Scores)
            score = NewSeason(call.Tables.GameSettings, score);
        world.Season = season;
    }
    return world;
}

} // namespace Arena

namespace
{
// Another account's standing as it stands now, read without settling its season.
Standing StandingOf(const Context& context, Account& other)
{
    // The other account is only read. If its season has ended, the renewed score is worked out and
    // returned but not stored, so the reward mail still waits until that player's own call settles
    // the season.
    const ArenaState& arena = other.State<ArenaState>();
    const ProtoData::ProtoGameSettings& settings = context.Tables.GameSettings;
    if (!arena.Started)
        return FirstStanding(settings);
    return arena.Season == SeasonOf(context.Now) ? arena.Score : NewSeason(settings, arena.Score);
}

} // namespace

namespace Arena
{
// Null either when the two are not friends or when no account has the id. Start then tries the id
// as an invented player's.
Account* FriendAccount(Call& call, uint64_t id)
{
    return AreFriends(call.Player(), id) ? call.Accounts.Find(id) : nullptr;
}

// An invented player without a stored standing gets one from Start on first use. The reference is
// to the shared standing, so what End writes through it is seen by all players.
Standing& ScoreOf(Call& call, const Invented& other)
{
    auto [found, added] = WorldOf(call).Scores.try_emplace(other.Id, other.Start);
    return found->second;
}

} // namespace Arena

namespace
{
// Builds the ranking pool: the calling player and all the invented ones, highest exp first. The
// player goes in first and the sort is stable, so the player leads any tie. Scores are copied,
// which lets End compare the pools before and after a battle.
std::vector<Entrant> Entrants(Call& call)
{
    const Account& player = call.Player();
    std::vector<Entrant> all{
        {player.Id, player.Nation, player.Name, player.Level, ArenaOf(call).Score, ArenaTeam(call.Player())}};
    for (const Invented& other : InventedPlayers(call.Tables))
        all.push_back({other.Id, other.Nation, other.Name, other.Level, ScoreOf(call, other), other.Souls});
    std::ranges::stable_sort(all, std::greater(), [](const Entrant& one) { return one.Score.Exp; });
    return all;
}

} // namespace

namespace Arena
{
// Counts places, so the list must already be sorted by score. With entrants of nations 1, 2 and 1,
// the third ranks 3 in the world and 2 within nation 1. Equal scores still get different ranks,
// and 0 means that the id is not in the list or not of that nation.
int RankAmong(const std::vector<Entrant>& all, uint64_t id, std::optional<int> nation)
{
    int rank = 0;
    for (const Entrant& one : all)
    {
        if (nation && one.Nation != *nation)
            continue;
        ++rank;
        if (one.Id == id)
            return rank;
    }
    return 0;
}

// Gives the souls of a team, keyed by slot or by soul id. A team of {0, 12, 7} gives the keys "1"
// and "2" by slot, or "12" and "7" by id, since 0 marks an empty slot.
JsonObject SoulsOf(const GameTables& tables, uint64_t ownerId, const Account* owner, const Team& team, bool bySlot)
{
    const Invented* invented = owner ? nullptr : FindInvented(tables, ownerId);
    JsonObject souls;
    for (size_t slot = 0; slot < team.size(); ++slot)
    {
        if (team[slot] == 0)
            continue;
        const Soul* owned = owner ? FindValue(owner->Souls, team[slot]) : nullptr;
        // An owner's own soul comes first. Without an owner, an invented player's version is made
        // up for the id, and if neither fits, as when the account no longer holds the soul, a
        // general one is made from the tables.
        const Soul soul = owned      ? *owned
                          : invented ? InventedSoul(tables, *invented, team[slot])
                                     : InventedSoul(tables, team[slot]);
        souls[ToText(bySlot ? static_cast<int>(slot) : team[slot])] = Wire::Of(soul);
    }
    return souls;
}

JsonArray SoulList(const GameTables& tables, uint64_t ownerId, const Account* owner, const Team& team)
{
    JsonArray souls;
    // Keyed by slot, so that a soul standing in two slots would still be listed twice.
    for (const auto& [slot, soul] : SoulsOf(tables, ownerId, owner, team, true))
        souls.push_back(soul);
    return souls;
}

} // namespace Arena

namespace
{
JsonObject Row(Call& call, const std::vector<Entrant>& all, const Entrant& one, bool withinNation,
               const Account* owner = nullptr)
{
    // The caller's own row takes souls from the account even when no owner was passed. For others
    // without an owner, SoulsOf falls back on the invented player of that id.
    if (one.Id == call.Player().Id)
        owner = &call.Player();
    return {{"id", one.Id},
            {"name", one.Name},
            {"level", one.Level},
            {"nationId", one.Nation},
            {"exp", one.Score.Exp},
            {"grade", one.Score.Grade},
            {"win", one.Score.Wins},
            {"lose", one.Score.Loses},
            {"rank", RankAmong(all, one.Id, withinNation ? std::optional(one.Nation) : std::nullopt)},
            {"worldRank", RankAmong(all, one.Id, std::nullopt)},
            {"characters", SoulList(call.Tables, one.Id, owner, one.Souls)}};
}

JsonObject Record(Call& call)
{
    ArenaState& arena = ArenaOf(call);
    // Ranks need the sorted pool. ArenaOf has run by now, so the score read here and the one in
    // the pool belong to the same season.
    const std::vector<Entrant> all = Entrants(call);
    const Standing& score = arena.Score;
    return {{"exp", score.Exp},
            {"grade", score.Grade},
            {"win", score.Wins},
            {"lose", score.Loses},
            {"draw", 0},
            {"winRecord", score.WinRecord},
            {"loseRecord", score.LoseRecord},
            {"totalWin", score.TotalWins},
            {"totalLose", score.TotalLoses},
            {"totalDraw", 0},
            {"getPoint", score.GainedPoints},
            {"rank", RankAmong(all, call.Player().Id, call.Player().Nation)},
            {"worldRank", RankAmong(all, call.Player().Id, std::nullopt)},
            {"initAt", Wire::Date(SeasonEnd(call.Now))},
            {"freeTicket", arena.FreeTickets},
            {"rewardQueue", RewardQueueText()},
            {"rewardedIdx", arena.RewardedIndex}};
}

JsonObject Info(Call& call)
{
    ArenaState& arena = ArenaOf(call);
    // Must come before BoxRows below, so that the answer shows the boxes as they are after the
    // next one has been started.
    StartNextBox(call, arena.Boxes);
    JsonObject party;
    party["1"] = Wire::Of(1, ArenaTeam(call.Player()), "ARENA");
    return {{"arena_status", 0}, {"arena_info", Record(call)}, {"arena_party", party}, {"box", BoxRows(arena.Boxes)}};
}

} // namespace

namespace Arena
{
Fighter FighterOf(Call& call, const Entrant& one)
{
    return {.Id = one.Id,
            .Name = one.Name,
            .Level = one.Level,
            .Nation = one.Nation,
            .Grade = one.Score.Grade,
            .Exp = one.Score.Exp,
            .Souls = one.Souls};
}

const Invented* FindInvented(const GameTables& tables, uint64_t id)
{
    for (const Invented& other : InventedPlayers(tables))
    {
        if (other.Id == id)
            return &other;
    }
    return nullptr;
}

} // namespace Arena

namespace
{
// Free tickets go first, and the ticket item is touched only when none is left.
void SpendTicket(Call& call, ArenaState& arena)
{
    if (arena.FreeTickets > 0)
        --arena.FreeTickets;
    else
        call.Player().SpendItem(ProtoData::SystemItemProto::ARENA_TICKET, 1);
}

// The battle count goes up with each token, so a player's tokens differ even if the random part
// repeats. Player 42 with 6 battles behind might get "42x7x1234".
std::string NewToken(Call& call, ArenaState& arena)
{
    return Format("{0}x{1}x{2}", call.Player().Id, ++arena.Battles, call.Random.Between(1000, 9999));
}

// A friend's saved arena team, as it is now; the battle moves no score either way.
JsonObject StartWithFriend(Call& call, ArenaState& arena, Account& other)
{
    const Team team = ArenaTeam(other);
    // A friend without a saved team cannot be fought. This is checked before a token is made, so a
    // battle already pending stays as it was.
    Require(!Members(team).empty(), "InvalidFriendId");
    const std::string token = NewToken(call, arena);
    // Overwrites any pending battle. IsFriend makes End stop before scores, boxes and records.
    arena.Pending = PendingBattle{.Token = token, .OpponentId = other.Id, .IsFriend = true, .StartedAt = call.Now};
    const Standing score = StandingOf(call, other);
    JsonObject rival{{"id", other.Id},
                     {"name", other.Name},
                     {"level", other.Level},
                     {"win", score.Wins},
                     {"lose", score.Loses},
                     {"nationId", other.Nation},
                     {"exp", score.Exp},
                     {"grade", score.Grade},
                     {"characters", SoulsOf(call.Tables, other.Id, &other, team, true)},
                     {"items", JsonObject()}};
    return {{"battleToken", token},
            {"opponent", std::move(rival)},
            {"damageMultiplier", 1},
            {"packageBuffInfo", JsonArray()}};
}

JsonObject Start(Call& call)
{
    Account& player = call.Player();
    ArenaState& arena = ArenaOf(call);
    Require(!Members(ArenaTeam(player)).empty(), "NoPartyMember");
    const bool isFriend = call.Body["isFriend"] && call.Body["isFriend"].Bool();
    // 0 stands for no particular opponent. A friend battle reads friendId and ignores revengeId.
    const uint64_t asked =
        isFriend ? call.Body["friendId"].Id() : (call.Body["revengeId"] ? call.Body["revengeId"].Id() : 0);
    const int nation = call.Body["targetNationId"] ? call.Body["targetNationId"].Int() : 0;

    // Friends may be real accounts or invented players. Real ones leave here with their live team;
    // any other id must belong to an invented player, or the request is refused below.
    if (Account* friendAccount = isFriend ? FriendAccount(call, asked) : nullptr)
        return StartWithFriend(call, arena, *friendAccount);
    const Invented* opponent = nullptr;
    if (isFriend)
    {
        opponent = FindInvented(call.Tables, asked);
        Require(opponent, "InvalidFriendId");
    }
    else if (asked != 0)
    {
        // Revenge names a lost battle of the player's own records, which the opponent won.
        const auto record =
            std::ranges::find_if(arena.Records, [&](const BattleRecord& one) { return one.Id == asked && !one.Win; });
        Require(record != arena.Records.end(), "InvalidParameter");
        opponent = FindInvented(call.Tables, record->Opponent.Id);
        Require(opponent, "InvalidFriendId");
    }
    else
    {
        std::vector<const Invented*> choices;
        for (const Invented& other : InventedPlayers(call.Tables))
        {
            if (IsAnyNation(nation) || other.Nation == nation)
                choices.push_back(&other);
        }
        Require(!choices.empty(), "InvalidParameter");
        // Offered narrows the choices using the power of the player's saved arena team, and one of
        // those left is picked at random.
        opponent =
            call.Random.Pick(Offered(std::move(choices), TeamPower(call.Tables, player, ArenaTeam(player)), false));
    }
    // Paid only once an opponent is settled, so that a request refused above costs no ticket.
    // Revenge costs one like any other battle, while friend battles are free.
    if (!isFriend)
        SpendTicket(call, arena);

    const std::string token = NewToken(call, arena);
    // The one battle that End will accept. Starting another replaces it, and the earlier token
    // stops working. StartedAt is kept for the check on how quickly a win came.
    arena.Pending =
        PendingBattle{.Token = token, .OpponentId = opponent->Id, .IsFriend = isFriend, .StartedAt = call.Now};
    const Standing& score = ScoreOf(call, *opponent);
    JsonObject rival{{"id", opponent->Id},
                     {"name", opponent->Name},
                     {"level", opponent->Level},
                     {"win", score.Wins},
                     {"lose", score.Loses},
                     {"nationId", opponent->Nation},
                     {"exp", score.Exp},
                     {"grade", score.Grade},
                     {"characters", SoulsOf(call.Tables, opponent->Id, nullptr, opponent->Souls, true)},
                     {"items", JsonObject()}};
    JsonObject answer{{"battleToken", token},
                      {"opponent", std::move(rival)},
                      {"damageMultiplier", 1},
                      {"packageBuffInfo", JsonArray()}};
    // Tells the client of its new ticket stack when that item is among the player's changes. A
    // battle paid with a free ticket does not touch the stack.
    for (const auto& [id, gained] : player.ItemGains())
    {
        if (const Item& stack = player.ChangedItem(id); stack.ProtoId == ProtoData::SystemItemProto::ARENA_TICKET)
            answer["item"] = Wire::Of(stack);
    }
    return answer;
}

// Counts the battle from both nations' sides. If nation 1 beats nation 3, [1][3] gains a win and
// [3][1] a loss. Within one nation both land in the same cell, which gains one of each.
void Tally(Call& call, int nation, int otherNation, bool won)
{
    auto& tallies = WorldOf(call).NationTallies;
    (won ? tallies[nation][otherNation].Wins : tallies[nation][otherNation].Loses) += 1;
    (won ? tallies[otherNation][nation].Loses : tallies[otherNation][nation].Wins) += 1;
}

JsonObject End(Call& call)
{
    Account& player = call.Player();
    ArenaState& arena = ArenaOf(call);
    // Pending is tested first because its token cannot be read when no battle is open.
    Require(arena.Pending && arena.Pending->Token == call.Body["battleToken"].Text(), "NotFoundBattle");
    const std::string result = call.Body["resultArena"].Text();
    Require(result == "win" || result == "lose", "InvalidParameter");
    const std::string replay = call.Body["replayData"] ? call.Body["replayData"].Text() : "";
    // Has to run while Pending still holds the token that the replay is checked against.
    RequireOwnReplay(call, replay, arena.Pending->Token);
    // Takes the battle out as it reads it, so a repeated request with the same token finds nothing
    // and no battle scores twice.
    const PendingBattle battle = *std::exchange(arena.Pending, std::nullopt);
    const bool won = result == "win";
    // Only wins must have lasted long enough; a loss may come at once, as when a player gives up.
    if (won)
        BattleTime::RequireFought(call, battle.StartedAt, BattleTime::ShortestVersus(call, 1));
    // A friend battle ends here with the standing unchanged, no box and no record, also when the
    // friend is an invented player.
    if (battle.IsFriend)
        return {{"arenaInfos", Record(call)}, {"box", 0}};
    const Invented* opponent = FindInvented(call.Tables, battle.OpponentId);
    Require(opponent, "NotFoundBattle");

    // A copy of the pool before any score moves. The old ranks, grade and exp must all be taken
    // before AfterBattle below.
    const std::vector<Entrant> before = Entrants(call);
    const int oldRank = RankAmong(before, player.Id, player.Nation);
    const int oldWorldRank = RankAmong(before, player.Id, std::nullopt);
    const int oldGrade = arena.Score.Grade;
    Standing& theirs = ScoreOf(call, *opponent);
    // Worked out once from both scores as they were, then applied to each side. Working it out
    // again after the first update would use a score that has already moved.
    const int change = ScoreChange(arena.Score.Exp, theirs.Exp, won);
    const int oldExp = arena.Score.Exp;
    arena.Score = AfterBattle(call.Tables.GameSettings, arena.Score, won, change);
    theirs = AfterBattle(call.Tables.GameSettings, theirs, !won, change);
    const int box = won ? GrantBox(call, arena) : 0;
    Tally(call, player.Nation, opponent->Nation, won);
    // A win reports both deeds and a loss only the first.
    OnDeed::Run(call, {"ARENA_BATTLE"});
    if (won)
        OnDeed::Run(call, {"ARENA_WIN"});

    // Built after the scores have changed, so both records show the grade and exp that the battle
    // led to.
    const Entrant self{player.Id, player.Nation, player.Name, player.Level, arena.Score, ArenaTeam(player)};
    const Entrant rival{opponent->Id, opponent->Nation, opponent->Name, opponent->Level, theirs, opponent->Souls};
    ArenaWorld& world = WorldOf(call);
    Keep(arena.Records, {.Id = ++arena.LastRecordId,
                         .Offence = true,
                         .Win = won,
                         .At = call.Now,
                         .Opponent = FighterOf(call, rival),
                         .ReplayKey = replay});
    // The same battle from the defender's side: the win is turned round and the opponent is the
    // player. Ids here come from the world's counter, not the player's. ReplayRows reads these
    // records for its list.
    Keep(world.Records[opponent->Id], {.Id = ++world.LastRecordId,
                                       .Offence = false,
                                       .Win = !won,
                                       .At = call.Now,
                                       .Opponent = FighterOf(call, self),
                                       .ReplayKey = replay});
    // The pool is built anew because the earlier one still holds the old scores and order.
    const std::vector<Entrant> after = Entrants(call);
    return {{"arenaInfos", Record(call)},
            {"box", box},
            {"instantBox", false},
            {"oldRank", oldRank},
            {"myWorldRank", RankAmong(after, player.Id, std::nullopt)},
            {"oldWorldRank", oldWorldRank},
            {"getExp", arena.Score.Exp - oldExp},
            {"oldGrade", oldGrade}};
}

} // namespace

namespace Arena
{
// Lists the top rows, of one nation or of the whole world. The pool must be sorted and must hold
// the calling player, whose row is read without a check for absence; Entrants sees to both.
JsonObject Ranking(Call& call, const std::vector<Entrant>& all, std::optional<int> nation, std::string_view listName)
{
    JsonArray rows;
    for (const Entrant& one : all)
    {
        if (std::ssize(rows) >= kRankingRows)
            break;
        if (nation && one.Nation != *nation)
            continue;
        rows.push_back(Row(call, all, one, nation.has_value()));
    }
    const auto self = std::ranges::find(all, call.Player().Id, &Entrant::Id);
    // With a nation asked, the player's rank is counted within the player's own nation, whichever
    // nation was named.
    return {{listName, std::move(rows)}, {"myRank", Row(call, all, *self, nation.has_value())}};
}

// No value means the whole world, both when the client leaves the nation out and when it sends
// kWholeWorld.
std::optional<int> NationAsked(Call& call)
{
    const int nation = call.Body["nationId"] ? call.Body["nationId"].Int() : kWholeWorld;
    return nation == kWholeWorld ? std::nullopt : std::optional(nation);
}

} // namespace Arena

namespace
{
JsonObject LoadRank(Call& call)
{
    return Ranking(call, Entrants(call), NationAsked(call), "arenaRanks");
}

} // namespace

namespace Arena
{
// The friends are taken by value because they are sorted here. Each row gets the friend's account,
// so that its souls are the real ones. The player must be in the pool, as for Ranking.
JsonObject FriendRanking(Call& call, const std::vector<Entrant>& all, std::vector<std::pair<Entrant, Account*>> friends,
                         std::string_view listName)
{
    std::ranges::stable_sort(friends, std::greater(), [](const auto& one) { return one.first.Score.Exp; });
    JsonArray rows;
    for (const auto& [one, other] : friends)
    {
        if (std::ssize(rows) >= kRankingRows)
            break;
        rows.push_back(Row(call, all, one, false, other));
    }
    const auto self = std::ranges::find(all, call.Player().Id, &Entrant::Id);
    return {{listName, std::move(rows)}, {"myRank", Row(call, all, *self, false)}};
}

JsonArray NationRows(const std::map<int, std::pair<int, int>>& nations)
{
    std::vector<std::pair<int, std::pair<int, int>>> sorted(nations.begin(), nations.end());
    // Most wins first; losses do not count. The map gives nations by rising id and the sort is
    // stable, so ties go to the lower id. Wins of 5, 9 and 5 for nations 1, 2 and 3 give the order
    // 2, 1, 3 with ranks 1 to 3.
    std::ranges::stable_sort(sorted, std::greater(), [](const auto& entry) { return entry.second.first; });
    JsonArray rows;
    int rank = 0;
    for (const auto& [nation, tally] : sorted)
        rows.push_back({{"nationId", nation}, {"win", tally.first}, {"lose", tally.second}, {"rank", ++rank}});
    return rows;
}

} // namespace Arena

namespace
{
// The player's friends by their present score, with the teams that they keep for the arena.
JsonObject LoadFriend(Call& call)
{
    Account& player = call.Player();
    const std::vector<Entrant> all = Entrants(call);
    std::vector<std::pair<Entrant, Account*>> friends;
    for (const uint64_t id : player.State<FriendBook>().Friends)
    {
        // Friends whose id has no account are left out. Scores come from StandingOf, so looking at
        // the list does not settle a friend's season.
        if (Account* other = call.Accounts.Find(id))
            friends.push_back(
                {{other->Id, other->Nation, other->Name, other->Level, StandingOf(call, *other), ArenaTeam(*other)},
                 other});
    }
    return FriendRanking(call, all, std::move(friends), "arenaRanks");
}

// Sums the standings in the player's pool, that is the invented players and the caller, and not
// the nation tallies that WorldRecord shows.
JsonObject LoadNationRank(Call& call)
{
    std::map<int, std::pair<int, int>> nations;
    for (const Entrant& one : Entrants(call))
    {
        nations[one.Nation].first += one.Score.Wins;
        nations[one.Nation].second += one.Score.Loses;
    }
    return {{"arenaNationRanks", NationRows(nations)}};
}

JsonObject PartyInfo(Call& call)
{
    // The wire name is misspelt, as the client sends it.
    const uint64_t id = call.Body["opponetId"].Id();
    // Any player's team is there to be seen; a friend's and a stranger's alike.
    if (Account* friendAccount = call.Accounts.Find(id); friendAccount && friendAccount != &call.Player())
        return {{"lastPlayDate", Wire::Date(call.Now)},
                {"characters", SoulList(call.Tables, id, friendAccount, ArenaTeam(*friendAccount))},
                {"items", JsonObject()}};
    const Invented* other = FindInvented(call.Tables, id);
    Require(other, "InvalidFriendId");
    return {{"lastPlayDate", Wire::Date(call.Now)},
            {"characters", SoulList(call.Tables, id, nullptr, other->Souls)},
            {"items", JsonObject()}};
}

// The nation's tallies against the others, the seeded battles between invented players included.
JsonObject WorldRecord(Call& call)
{
    const int nation = call.Body["targetNationId"].Int();
    // A copy, so the seeded battles added below count for this answer only and do not pile up in
    // the stored tallies.
    std::map<int, NationTally> tallies = ValueOr(WorldOf(call).NationTallies, nation, {});
    for (const ReplayRow& row : SeededRows(call))
    {
        const bool attacked = row.Attacker.Nation == nation;
        // True when both sides or neither belong to the nation; such a battle says nothing about
        // it against another nation.
        if (attacked == (row.Defender.Nation == nation))
            continue;
        // The nation won if it attacked and the defender lost, or if it defended and held. A
        // defence held gives false == false, so true.
        const bool won = attacked == !row.DefenderWon;
        NationTally& tally = tallies[attacked ? row.Defender.Nation : row.Attacker.Nation];
        (won ? tally.Wins : tally.Loses) += 1;
    }
    JsonArray rows;
    for (const auto& [other, tally] : tallies)
        rows.push_back(
            {{"targetNationId", nation}, {"otherNationId", other}, {"win", tally.Wins}, {"lose", tally.Loses}});
    return {{"world_records", std::move(rows)}};
}

JsonObject CheckSeasonReward(Call& call)
{
    // This may itself settle a season that has just ended, so the result can be new in this very
    // call. Nothing is marked as seen here, and asking again gives the same answer until
    // SeasonReward runs.
    const ArenaState& arena = ArenaOf(call);
    if (!arena.LastSeason || arena.LastSeason->Seen)
        return {{"result", false}};
    const SeasonResult& last = *arena.LastSeason;
    return {{"result", true},
            {"rewardRecord", {{"rank", last.Rank}, {"percent", 0}, {"exp", last.Exp}, {"grade", last.Grade}}},
            {"rewardInfo", {{"getGem", last.Gems}, {"getGold", 0}, {"getPoint", last.Points}, {"getBox", 0}}}};
}

// The gifts went by mail; this marks the season's summary as seen and sends the new standing.
JsonObject SeasonReward(Call& call)
{
    ArenaState& arena = ArenaOf(call);
    // Kept before the mark is set, because the answer must still say that a reward was due. A
    // second call gets false.
    const bool due = arena.LastSeason && !arena.LastSeason->Seen;
    if (due)
        arena.LastSeason->Seen = true;
    return {{"reward", due},
            {"set_exp", arena.Score.Exp},
            {"set_grade", arena.Score.Grade},
            {"set_win", arena.Score.Wins},
            {"set_lose", arena.Score.Loses},
            {"set_draw", 0}};
}

void RefillTickets(Call& call, NewDay)
{
    // Sets the number rather than adding to it, so unused free tickets do not pile up from day to
    // day.
    ArenaOf(call).FreeTickets = call.Tables.GameSettings.ArenaDailyFreeTicket;
    ColosseumState& colosseum = ColosseumOf(call);
    colosseum.FreeTickets = ::ArenaRules::ColosseumFreeTickets(call.Tables.GameSettings, colosseum.Score.Grade);
}

// A season may end whenever the player is away; whatever the player does next settles it.
void SettleSeason(Call& call, JsonObject&)
{
    // Called only for its settling of the season; the state returned is not needed. It needs a
    // player, hence the check for a login.
    if (call.LoggedIn)
        ArenaOf(call);
}

const Route kInfo("/arena/info", Info);
const Route kStart("/arena/start", Start);
const Route kEnd("/arena/end", End);
const Route kPartyInfo("/arena/party_info", PartyInfo);
const Route kLoadRank("/arena/load_rank", LoadRank);
const Route kLoadNationRank("/arena/load_nation_rank", LoadNationRank);
const Route kLoadFriend("/arena/load_friend", LoadFriend);
const Route kSeasonReward("/arena/arena_reward", SeasonReward);
const Route kCheckSeasonReward("/arena/check_arena_reward", CheckSeasonReward);
const Route kWorldRecord("/arena/worldRecord", WorldRecord);
const OnNewDay kRefillTickets(RefillTickets);
const OnAnswer kSettleSeason(SettleSeason);
} // namespace

// Reads through StandingOf, so asking for a grade neither settles the account's season nor sends
// its mail, yet gives the grade that counts in the present season.
int ArenaRules::GradeOf(const Context& context, Account& player)
{
    return StandingOf(context, player).Grade;
}
} // namespace DevServer
