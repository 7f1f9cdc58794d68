#pragma once

#include "battle/flows/BattleTeam.h"
#include "battle/flows/TestBattleManager.h"
#include "battle/model/CameraMode.h"
#include "core/data/enums/BattleEnums.h"
#include "core/data/enums/ContentEnums.h"
#include "engine/anim/Curve.h"

struct ArenaBattleInfo;
class BattleCameraAnimator;
class BattleRootPanel;
struct BroadcastArenaBattleInfo;
class Camera;
struct ClanWarBattleInfo;
struct ClanBattleInfo;
struct ColosseumBattleInfo;
struct FriendSoulData;
struct InfinityTowerBattleInfo;
struct OpeningBattleInfo;
class PlayerFormation;
struct PracticeBattleInfo;
struct RaidBattleInfo;
struct RaidData;
class SceneLoad;
class SoulController;
struct StageBattleInfo;
struct StagedBattleInfo;

namespace ProtoData
{
struct StageProto;
}

// The battle scene's controller. It starts the flow that the hand-off record asks for, ticks the scene's battles, and
// offers the scene's shared objects. Each mode's flow has a source file of its own.
class BattleManager : public Component
{
public:
    using StageRow = Shared<ProtoData::StageProto>;
    using SoulFighters = std::vector<Ref<SoulController>>;

    // The story battle that a new player begins with.
    static constexpr int kFirstStoryStage = 10101010;
    static constexpr const char* PvPMapName = "Map_cardtower";
    static constexpr std::array PvPMapNames{"Map_cardtower",      "Map_Marinu01_Morning", "Map_Marinu02_Sunset",
                                            "Map_Marinu03_Night", "Map_Tolus01_Morning",  "Map_Tolus02_Sunset",
                                            "Map_Tolus03_Night",  "Map_harsch01_Morning", "Map_harsch01_Sunset",
                                            "Map_harsch01_Night"};

    static void Describe(Members<BattleManager>& m);

    // Both are empty outside a battle scene.
    static Ref<BattleManager> Instance() { return sInstance; }
    static Ref<Camera> BattleCamera() { return sBattleCamera; }

    // Every flow begins with it.
    static void CommonSetup();
    // Hands off the first story battle and changes to it.
    static void StartStoryMode();

    // The top of the camera rig.
    Ref<Object> CameraRoot;
    Ref<BattleCameraAnimator> battleCameraAni;
    bool SkillCamera = false;
    // Which of its active skills a player's soul uses as its special skill.
    int TestSlotNumber = 0;

    // The load of the ground, which the flow starts and the scene change waits for.
    Shared<SceneLoad> LoadSceneAsyncOperation;
    std::string CurrentBattleSceneName;
    // Of a tower floor.
    Enumerations::SubStageType DungeonSubType{};

    const std::vector<Shared<BattleGroup>>& BattleGroups() const { return mBattleGroups; }
    const Ref<BattleRootPanel>& RootUIPanel() const { return mRootUIPanel; }
    // The scene has started, so a flow that has not begun to load a ground never will.
    bool HasDispatched() const { return mHasDispatched; }

    void PlayCamera(BattleCameraMode mode, Ref<Object> followed = nullptr);
    void SetActiveTopUI(bool enabled);

    // With `runInitial` the team runs in before the first wave. The friend's soul may be null.
    void StartStageBattle(StageRow stage, BattleTeam team, bool runInitial, Shared<FriendSoulData> friendSoul);
    void StartStoryBattle(StageRow stage, BattleTeam team, bool runInitial);
    void StartPvPBattle(BattleTeam left, BattleTeam right, Enumerations::StageType stageType, float damageMultiplier,
                        bool hasMonthItem);
    void StartRaidBattle(Shared<RaidData> raid, BattleTeam team, Enumerations::StageType stageType);
    void StartPracticeBattle(BattleTeam team, int level, Enumerations::ElementalType elemental);
    // Any souls and monsters on either side of the test arena; the battle runs on with no result.
    void StartTestBattle(std::vector<TestBattleManager::TestProto> allies,
                         std::vector<TestBattleManager::TestProto> enemies, Enumerations::StageType stageType);

    // Who won a battle between players: on a time-out the side with more hit points left, a tie losing; after a
    // forced end from outside, never; otherwise whoever still has fighters.
    static bool IsPlayerVictory(const BattleGroup& battle, bool timedOut, bool forcedBefore);

    // The slow motion that ends a battle.
    Routine CoPlayBattleEndCameraWork();

    // Each mode's start, which its entry names.
    void StartStage(const StageBattleInfo& info);
    void StartStory(const StagedBattleInfo& info);
    void StartDailyDungeon(const StagedBattleInfo& info);
    void StartDefence(const StagedBattleInfo& info) { StartDailyDungeon(info); }
    void StartInfinityTower(const InfinityTowerBattleInfo& info);
    void StartRaid(const RaidBattleInfo& info);
    void StartArena(const ArenaBattleInfo& info);
    void StartBroadcastArena(const BroadcastArenaBattleInfo& info);
    void StartColosseum(const ColosseumBattleInfo& info);
    void StartClanBattle(const ClanWarBattleInfo& info);
    void StartOlderClanBattle(const ClanBattleInfo& info);
    void StartPractice(const PracticeBattleInfo& info);
    void OpenningBattle(const OpeningBattleInfo& info);

    // What the flows share, and a mode of its own builds its flow from. A flow that fails, on bad data for instance,
    // returns the player to the lobby.
    void StartFlow(Routine flow) { Start(CoRunFlow(std::move(flow))); }
    void LoadGround(const std::string& sceneName);
    // Waits for that load and makes the ground the active scene.
    Routine CoEnterGround(std::string sceneName);
    // A battle on the rectangular field, followed by the screen, the HUDs and the camera, made with what the game gives
    // it (`GameBattleInputs`).
    Shared<BattleGroup> CreateBattle(float damageMultiplier = 1, std::optional<uint64_t> seed = std::nullopt);
    // Each soul joins the player's side at its place of the player formation, wherever that stands.
    SoulFighters LoadTeam(const BattleTeam& team, BattleGroup& battle, Enumerations::StageType stageType);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    // What every battle scene does as it starts, before its flow: the flow that follows must begin to load a ground.
    void PrepareScene();

    std::vector<Shared<BattleGroup>> mBattleGroups;
    Ref<BattleRootPanel> mRootUIPanel;
    Ref<PlayerFormation> mPlayerFormation;
    Ref<Object> mCameraTransform;
    Curve mCameraMovementCurve = Curve::EaseInOut(0, 1);

private:
    friend class StageFlow;

    Routine CoRunFlow(Routine flow);
    Routine CoAbandonBattle();

    Routine CoDispatch();

    Routine CoProcessStage(StageRow stage, BattleTeam team, bool runInitial, Shared<FriendSoulData> friendSoul);
    Routine CoProcessTestBattle(std::vector<TestBattleManager::TestProto> allies, ItemMap items,
                                std::vector<TestBattleManager::TestProto> enemies, Enumerations::StageType stageType);
    Routine CoProcessPracticeBattle(BattleTeam team, int level, Enumerations::ElementalType elemental);
    Routine CoProcessSoulDefenceStage(StageRow stage, BattleTeam team, bool runInitial);
    Routine CoProcessRaid(Shared<RaidData> raid, BattleTeam team, Enumerations::StageType stageType);
    // One side of a battle between players, hidden until its entrance.
    SoulFighters LoadSide(const BattleTeam& team, BattleGroup& battle, Enumerations::StageType stageType, bool isPlayer,
                          bool hasMonthItem);
    Routine CoProcessPvP(BattleTeam left, BattleTeam right, Enumerations::StageType stageType, float damageMultiplier,
                         bool hasMonthItem);

    static inline Ref<BattleManager> sInstance;
    static inline Ref<Camera> sBattleCamera;

    bool mHasDispatched = false;
};
