// The battle of two players' teams: the arena, the colosseum and the clans' war. The battle is recorded.

#include "battle/fighters/SoulController.h"
#include "battle/flows/BattleManager.h"
#include "battle/flows/ReplayHelper.h"
#include "battle/formations/BattleFormationBase.h"
#include "battle/handoff/BattleInfoBase.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "battle/model/BattleGroup.h"
#include "battle/model/recording/ReplayStream.h"
#include "battle/rules/BattleUtility.h"
#include "battle/time/BattleTimeManager.h"
#include "battle/view/actors/ArenaBattleViewer.h"
#include "battle/view/actors/BattleActor.h"
#include "battle/view/actors/FighterLoading.h"
#include "battle/view/actors/FighterPlacement.h"
#include "battle/view/cameras/BattleCameraAnimator.h"
#include "battle/view/huds/BattleHudCanvas.h"
#include "battle/view/screen/BattleRootPanel.h"
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/runtime/Format.h"

namespace
{
constexpr float kFirstPause = 0.5f;
constexpr float kAppearPause = 0.3f;
constexpr float kPairPause = 0.1f;
constexpr float kPauseAfterTimeOut = 2.5f;
constexpr float kPauseAfterCameraWork = 1;
constexpr size_t kLastPair = 4;
const int kVictoryHash = PlayableAnimation::AnimationHash("Victory");

void Celebrate(SoulController& soul)
{
    soul.GetActor()->Animator->DefaultLayer.CrossFade(kVictoryHash);
}

// Its entrance: the body and its bar appear, and it strikes its pose.
void Enter(SoulController& soul)
{
    soul.Owner().SetActive(true);
    BattleHudCanvas::Instance()->OnHudVisible(soul, true);
    Celebrate(soul);
}

// The sides may differ in size, so an index past the end of one is simply ignored; EnterIf does
// the same.
void Appear(const BattleManager::SoulFighters& souls, size_t index)
{
    if (index < souls.size())
        souls[index]->GetActor()->ShowArenaAppearEffect();
}

void EnterIf(const BattleManager::SoulFighters& souls, size_t index)
{
    if (index < souls.size())
        Enter(*souls[index]);
}

// Sums the health points as they stand, not as a share of the maximum, so a side with larger
// health pools has the advantage when time runs out.
float HpOf(const BattleGroup::Group& side)
{
    float sum = 0;
    for (const FighterRef& fighter : side.Controllers)
        sum += fighter->CurrentHp;
    return sum;
}

bool IsPosing(const SoulController& soul)
{
    return soul.GetActor()->Animator->DefaultLayer.IsPlaying(kVictoryHash);
}

// The same token gives the same battle.
uint64_t SeedOf(std::string_view token)
{
    // This is the 64-bit FNV-1a hash: each byte is XORed in, then the product wraps modulo 2^64.
    // The cast to unsigned char keeps bytes above 127 from being sign-extended, so the result does
    // not depend on whether char is signed.
    uint64_t hash = 14695981039346656037ull;
    for (const char letter : token)
        hash = (hash ^ static_cast<unsigned char>(letter)) * 1099511628211ull;
    return hash;
}
} // namespace

// On a timeout the player needs strictly more health: 500 against 500 is a defeat. Without a
// timeout, a battle that was ended by force is a defeat whoever still stands, and otherwise the
// player wins if a fighter of theirs remains.
bool BattleManager::IsPlayerVictory(const BattleGroup& battle, bool timedOut, bool forcedBefore)
{
    if (timedOut)
        return HpOf(battle.GetGroup(true)) > HpOf(battle.GetGroup(false));
    return !forcedBefore && battle.GetGroup(true).HasRemainder();
}

BattleManager::SoulFighters BattleManager::LoadSide(const BattleTeam& team, BattleGroup& battle,
                                                    Enumerations::StageType stageType, bool isPlayer, bool hasMonthItem)
{
    // Both sides share one formation object, so it must be set up for this side before any place
    // is read from it.
    BattleUtility::SetupFormation(mPlayerFormation->Owner(), isPlayer, 0);
    const std::vector<int> places = BattleUtility::SortSoulsForPosition(team.Souls);
    const SynergyMap synergies = StatusHelper::GetAvailableSynergies(team.Souls);
    SoulFighters fighters;
    for (size_t index = 0; index < team.Souls.size(); ++index)
    {
        // The place list runs parallel to the team: places[index] is the spot for the soul at that
        // index.
        const Object& place = mPlayerFormation->Place(places[index]);
        const Ref<SoulController> soul =
            BattleUtility::LoadSoul(*team.Souls[index], place.Position(), place.Rotation(), team.ForeignItems());
        soul->SetupPlayer(isPlayer);
        // The month item is passed on for the opposing side alone.
        soul->Setup(&synergies, team.Souls[index], team.LeaderSkill(), stageType, team.ForeignItems(),
                    !isPlayer && hasMonthItem);
        soul->SetBattleGroup(battle, isPlayer);
        soul->CanUseSpecialSkill = true;
        // Nobody steers the opposing side, so its souls use their skills by themselves.
        if (!isPlayer)
            soul->AutoSkill = true;
        // Fighters are loaded hidden, bar and body; Enter shows them one by one during the
        // entrance.
        BattleHudCanvas::Instance()->OnHudVisible(*soul, false);
        soul->Owner().SetActive(false);
        fighters.push_back(soul);
    }
    // The leader is the first soul of the team, which is why the order of fighters must follow
    // team.Souls.
    if (team.HasLeader && !fighters.empty())
        battle.GetGroup(isPlayer).LeaderSoulController = fighters.front();
    return fighters;
}

Routine BattleManager::CoProcessPvP(BattleTeam left, BattleTeam right, Enumerations::StageType stageType,
                                    float damageMultiplier, bool hasMonthItem)
{
    // The entrance below calls front() on both sides, which needs at least one soul in each.
    if (left.Souls.empty() || right.Souls.empty())
        throw std::runtime_error("A side of the battle has no souls");
    // Without a waiting battle info the seed stays empty, and the battle is not tied to a token.
    std::optional<uint64_t> seed;
    if (const Shared<BattleInfoBase> record = GameInstance::NextBattleInfo())
        seed = SeedOf(record->BattleToken);
    CommonSetup();
    if (const Ref<ArenaBattleViewer> viewer = ArenaBattleViewer::Instance())
        viewer->Hide();
    // The ground is the battle's first draw.
    const Shared<BattleGroup> battle = CreateBattle(damageMultiplier, seed);
    // Drawn from the battle's own source, so the ground follows from the seed. Another draw placed
    // before it would change both the ground and the later draws for the same token.
    const std::string ground = PvPMapNames.at(battle->Draws().Range(0, static_cast<int>(PvPMapNames.size())));
    LoadGround(ground);
    const auto recording = MakeShared<ReplayStream>();
    recording->SetGroup(*battle);
    // The stream is attached and opened for writing before the sides are loaded, so whatever
    // loading sends to it is part of the recording.
    battle->Stream = recording;
    recording->StartWrite();

    const SoulFighters lefts = LoadSide(left, *battle, stageType, true, false);
    const SoulFighters rights = LoadSide(right, *battle, stageType, false, hasMonthItem);
    co_await CoEnterGround(ground);
    mRootUIPanel->Setup(lefts, battle, nullptr, stageType, nullptr, {});
    co_await While(GameInstance::IsInSceneTransition);
    co_await Seconds(kFirstPause);

    // The leaders come first, then the others in pairs.
    Appear(lefts, 0);
    Appear(rights, 0);
    co_await Seconds(kAppearPause);
    Enter(*lefts.front());
    Enter(*rights.front());
    // The others wait until both leaders have finished their pose.
    co_await Until([&] { return !IsPosing(*lefts.front()) && !IsPosing(*rights.front()); });
    // Runs while either side has a soul at this index, up to index 4. With 3 souls against 5,
    // pairs 1 and 2 bring in both sides, and pairs 3 and 4 the larger side alone.
    for (size_t pair = 1; pair <= kLastPair && (pair < lefts.size() || pair < rights.size()); ++pair)
    {
        Appear(lefts, pair);
        Appear(rights, pair);
        co_await Seconds(kAppearPause);
        EnterIf(lefts, pair);
        EnterIf(rights, pair);
        co_await Seconds(kPairPause);
    }
    co_await Seconds(kAppearPause);
    co_await mRootUIPanel->ShowBattleStart();
    co_await Seconds(kPairPause);

    const auto everyone = [&] {
        std::vector<Ref<SoulController>> all(lefts);
        all.insert(all.end(), rights.begin(), rights.end());
        return all;
    }();
    // A soul that is gone or dead counts as ready, so it cannot hold up the start; the actor is
    // looked at for living souls alone.
    co_await Until([&] {
        return std::ranges::all_of(everyone, [](const Ref<SoulController>& soul) {
            return !soul || soul->IsDead() || soul->GetActor()->CanMove;
        });
    });
    PlayCamera(BattleCameraAnimator::Mode::Animate);
    battle->StartBattle(0);
    // The wait ends when the battle is decided or when its time reaches ARENA_TIMEOUT, whichever
    // is first.
    co_await While([&] { return battle->IsInBattle() && battle->BattleTime < BattleUtility::ARENA_TIMEOUT; });

    PlayCamera(BattleCameraAnimator::Mode::Stop);
    // Still being in battle here means that time ran out. This and ForceEnded are noted now
    // because the block below changes both states, and a timeout could then no longer be told from
    // a battle ended earlier by force.
    const bool timedOut = battle->IsInBattle();
    const bool forcedBefore = battle->ForceEnded;
    if (battle->IsInBattle())
    {
        battle->ForceEnded = true;
        battle->EndBattleInternal();
    }
    bool isWin = IsPlayerVictory(*battle, timedOut, forcedBefore);
    // Sent before the flush below, so the recording holds the result.
    battle->SendEndMessage(isWin);
    // Just the survivors of the winning side strike the pose.
    for (const Ref<SoulController>& soul : isWin ? lefts : rights)
    {
        if (soul && !soul->IsDead())
            Celebrate(*soul);
    }
    if (timedOut || forcedBefore)
        co_await Seconds(kPauseAfterTimeOut);
    else
    {
        co_await CoPlayBattleEndCameraWork();
        co_await Seconds(kPauseAfterCameraWork);
        // Neither a timeout nor a forced end applies in this branch, so the result rests on the
        // player's remaining fighters, as in IsPlayerVictory.
        isWin = battle->GetGroup(true).HasRemainder();
    }
    // The recording is flushed before BuildReplayFile makes a file from the battle.
    recording->Flush();
    if (DataManager::UserData() && DataManager::UserData()->IsBroadcasting)
    {
        // A broadcast shows its own end, stores its recording for the operator to share, and goes back to its
        // console.
        co_await mRootUIPanel->ShowBattleEnd(isWin);
        // The cast also gives null for a battle info of another kind; without both sides' data no
        // file is built, but the scene still changes.
        if (const auto* broadcast = dynamic_cast<const BroadcastArenaBattleInfo*>(GameInstance::NextBattleInfo().get());
            broadcast && broadcast->LeftArenaData && broadcast->RightArenaData)
        {
            std::string file =
                ReplayHelper::BuildReplayFile(*broadcast->LeftArenaData, *broadcast->RightArenaData, *battle);
            // The time in ticks tells apart repeated battles between the same two users.
            const std::string key = ReplayFiles::BuildReplayFileName(
                Format("{0}-{1}-{2}", broadcast->LeftUserID, broadcast->RightUserID, DateTime::UtcNow().Ticks()));
            // An empty file is not uploaded, and the key is remembered after a successful upload,
            // so LastBroadcastKey keeps its former value on failure.
            if (!file.empty() && co_await ReplayHelper::CoUpload(key, std::move(file)))
                ReplayHelper::LastBroadcastKey() = key;
        }
        BattleTimeManager::Instance()->Clear();
        GameInstance::Get()->ChangeSceneAsync("BroadcastScene");
        // Leaves before the ordinary result panel, since the broadcast has shown its own.
        co_return;
    }
    mRootUIPanel->OnBattleEnded(isWin);
}
