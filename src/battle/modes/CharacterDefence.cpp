// Character defence: the tower floors on which the player summons souls against a clock to guard a defended object.

#include "battle/modes/CharacterDefence.h"

#include "battle/fighters/FighterEvents.h"
#include "battle/fighters/MonsterController.h"
#include "battle/fighters/SoulController.h"
#include "battle/flows/BattleManager.h"
#include "battle/formations/BattleFormationBase.h"
#include "battle/model/BattleGroup.h"
#include "battle/rules/BattleUtility.h"
#include "battle/view/actors/FighterLoading.h"
#include "battle/view/actors/FighterPlacement.h"
#include "battle/view/actors/MonsterPool.h"
#include "battle/view/cameras/CameraFovModifier.h"
#include "battle/view/screen/BattleDefence_CD.h"
#include "battle/view/screen/BattleRootPanel.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/assets/UtilManager.h"
#include "core/data/records/MonsterProto.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/data/records/StageProto.h"
#include "core/state/DataManager.h"
#include "engine/gfx/Camera.h"
#include "engine/runtime/ScopeGuard.h"

using Enumerations::StageType;
using Enumerations::SubStageType;

REGISTER_COMPONENT(CharacterDefence);

namespace
{
constexpr float kFormationDistance = 35;
constexpr float kCameraFov = 40;
constexpr Vec3 kCameraStepBack{0, 3, -9};
constexpr const char* kPlayerObjectModel = "mob_Cave_B_00";
constexpr const char* kMonsterObjectModel = "mob_Cave_R_00";
constexpr Vec3 kPlayerObjectLoad{-5, 0, 0};
constexpr Vec3 kPlayerObjectPlace{-16.5f, 0, 1};
constexpr Vec3 kMonsterObjectPlace{16.5f, 0, 1};
constexpr Vec3 kSummonPlace{-25, 0, 4};
constexpr Vec3 kMonsterLoad{0, 0, -5};
constexpr Vec3 kMonsterPlace{25, 0, 4};
const Quat kNoTurn{1, 0, 0, 0};
constexpr float kPauseBeforeBanner = 0.3f;
constexpr float kPauseAfterBanner = 0.1f;
constexpr float kPauseBeforeGauge = 0.5f;
constexpr float kPauseAfterEnd = 2;
} // namespace

void CharacterDefence::OnCreate()
{
    sInstance = this;
    FighterEvents::DefenceCostEarned.Subscribe(this, [this](int cost) { SetCostValue(mCostValue + cost); });
    FighterEvents::SoulFadedOut.Subscribe(this, [this](int soulId) {
        if (mBar)
            mBar->DeadPlay(soulId);
    });
}

void CharacterDefence::OnDestroy()
{
    if (sInstance == this)
        sInstance = nullptr;
}

void CharacterDefence::SetCostValue(float value)
{
    mCostValue = std::min(value, mMaxCost);
    if (mBar)
        mBar->SetCostProGress(mCostValue, mMaxCost);
}

bool CharacterDefence::BattleEnd() const
{
    return mSecondsLeft < 1 || !mBattle || mBattle->ForceEnded || mBattle->GetGroup(false).IsGameEndDefence() ||
           mBattle->GetGroup(true).IsGameEndDefence();
}

void CharacterDefence::SetGlobalCoolTime()
{
    if (mBar)
        mBar->SetPlayGlobalCoolTime();
}

void CharacterDefence::SetGray()
{
    if (mBar)
        mBar->SetGray(static_cast<int>(mCostValue));
}

void CharacterDefence::SetDefenceObjHP(bool isPlayer, float currentHp)
{
    const Ref<CharacterDefence> mode = sInstance;
    if (!mode || !mode->mBar)
        return;
    if (isPlayer)
        mode->mBar->SetPlayerHP(currentHp);
    else
        mode->mBar->SetMonsterHP(currentHp);
}

void CharacterDefence::Begin(Shared<BattleGroup> battle, std::vector<Shared<BaseSoulData>> souls, float maxCost)
{
    mBattle = std::move(battle);
    mBattle->subStageType = SubStageType::CHARDEFENSE;
    mListSouls = std::move(souls);
    mMaxCost = maxCost;
    mSecondsLeft = kDefaultSeconds;
    SetCostValue(0);
}

void CharacterDefence::StartRoutines(const Shared<ProtoData::StageProto>& stage)
{
    Start(CoMonsterSpawn(stage));
    Start(CoCostProgress());
    Start(CoTImer());
}

void CharacterDefence::AddPlayerBattleGroup(int slot)
{
    const Shared<BaseSoulData>& soul = mListSouls.at(slot);
    if (Summon)
        return Summon(soul);
    const Ref<SoulController> fighter =
        BattleUtility::LoadSoul(nullptr, soul, Vec3(0), kNoTurn, nullptr, StageType::SOUL_DEFENCE, nullptr);
    fighter->Owner().SetActive(true);
    fighter->Owner().SetPosition(kSummonPlace);
    fighter->AutoSkill = true;
    fighter->SetBattleGroup(*mBattle, true);
}

void CharacterDefence::AddMonterBattleGroup(int monsterId, int rewardCost)
{
    const auto record = DataManager::Monsters().Find(monsterId);
    if (!record)
        return;
    const Ref<MonsterController> monster = MonsterPool::Instance()->LoadMonster(record, kMonsterLoad, kNoTurn);
    monster->Owner().SetPosition(kMonsterPlace);
    monster->SetBattleGroup(*mBattle, false);
    monster->Setup(record);
    monster->mCDRewardCost = rewardCost;
    monster->Owner().SetActive(true);
}

Routine CharacterDefence::CoTImer()
{
    while (!BattleEnd())
    {
        co_await Seconds(1);
        --mSecondsLeft;
        if (mBar)
            mBar->SetTimer(std::max(mSecondsLeft, 0));
    }
}

Routine CharacterDefence::CoMonsterSpawn(Shared<ProtoData::StageProto> stage)
{
    std::vector<Shared<ProtoData::MonsterCDProto>> spawns;
    for (const int id : stage->UsingMonsterIDs)
    {
        if (const auto record = DataManager::MonsterCDProtos().Find(id))
            spawns.push_back(record);
    }
    for (double t = 1; !BattleEnd(); ++t)
    {
        for (const auto& record : spawns)
        {
            if (record->RegenTime != 0 && std::fmod(t, record->RegenTime) == 0)
                AddMonterBattleGroup(record->MonsterID, record->ReceiveCost);
        }
        co_await Seconds(1);
    }
}

Routine CharacterDefence::CoCostProgress()
{
    const float period = static_cast<float>(DataManager::GameSettings().CD_GuageSpeedSec);
    while (!BattleEnd())
    {
        co_await Seconds(period);
        if (mCostValue < mMaxCost)
            SetCostValue(mCostValue + 1);
    }
}

RoutineOf<bool> CharacterDefence::CoProcess(Shared<ProtoData::StageProto> stage,
                                            std::vector<Shared<BaseSoulData>> souls)
{
    BattleManager& manager = *BattleManager::Instance();
    const Ref<BattleRootPanel> screen = manager.RootUIPanel();
    mBar = UtilManager::AssetLoadTemplate(BundleNames::ContentsBattleScene, "BattleDefenceUI_CD", screen->Owner())
               ->Get<BattleDefence_CD>();

    // The line is far longer than a stage's field; the next battle of the scene has the usual one again.
    const float distance = std::exchange(BattleFormationBase::Distance, kFormationDistance);
    const ScopeGuard restore([distance] { BattleFormationBase::Distance = distance; });
    if (const Ref<Camera> camera = BattleManager::BattleCamera())
    {
        if (const Ref<CameraFovModifier> fov = camera->Owner().Get<CameraFovModifier>())
        {
            fov->DefaultFov = kCameraFov;
            fov->SetProperFov();
        }
    }
    BattleManager::CommonSetup();
    manager.LoadGround(stage->ResourceGround);
    Begin(manager.CreateBattle(), std::move(souls), static_cast<float>(stage->cd_max_cost));
    mBattle->Bound.SetRectSize(BattleFormationBase::Width(), BattleFormationBase::Height());
    mBar->SetSlot(mListSouls);

    const auto maxHp = static_cast<float>(stage->Stage * kObjectHpPerFloor);
    const Ref<SoulController> ours = BattleUtility::LoadDefenceObj(kPlayerObjectModel, kPlayerObjectLoad, kNoTurn);
    ours->Owner().SetPosition(Vec3(0));
    ours->SetupPlayer(true);
    if (!mListSouls.empty())
        ours->SetupDefenceObj(mListSouls.front(), maxHp, true);
    else
        ours->SetupDefenceObj(MakeShared<BaseSoulData>(), maxHp, true);
    ours->SetBattleGroup(*mBattle, true);
    ours->Owner().SetActive(true);
    ours->Owner().SetPosition(kPlayerObjectPlace);

    const Ref<MonsterController> theirs =
        BattleUtility::LoadDefenceMonsterObj(kMonsterObjectModel, kMonsterObjectPlace, kNoTurn);
    theirs->SetupDefenceObj(DataManager::Monsters()[kMonsterObject], true, maxHp);
    theirs->SetBattleGroup(*mBattle, false);
    theirs->Owner().SetActive(true);
    mBar->Init(maxHp);
    mBar->SetTimer(mSecondsLeft);

    co_await manager.CoEnterGround(stage->ResourceGround);
    screen->Setup(mBattle, StageType::SOUL_DEFENCE, stage, {});
    // The camera stands back far enough to see both guardians.
    manager.CameraRoot->SetPosition(manager.CameraRoot->Position() + kCameraStepBack);
    mBattle->Bound.SetPosition(BattleUtility::SetupBoundPosition(0));
    co_await While(GameInstance::IsInSceneTransition);
    co_await Seconds(kPauseBeforeBanner);
    co_await screen->ShowBattleStart();
    co_await Seconds(kPauseAfterBanner);

    Start(CoMonsterSpawn(stage));
    co_await Seconds(kPauseBeforeGauge);
    Start(CoCostProgress());
    Start(CoTImer());
    co_await screen->ShowWaveStart(0);

    mBattle->GetGroup(false).CanBeEnded = false;
    mBattle->StartBattle(0);
    co_await Until([this] { return BattleEnd(); });

    const bool defeat = mBattle->GetGroup(true).IsGameEndDefence();
    const bool outOfTime = mSecondsLeft < 1 || mBattle->ForceEnded;
    mBattle->EndBattle(defeat);
    co_await manager.CoPlayBattleEndCameraWork();
    co_await Seconds(kPauseAfterEnd);
    co_return !defeat && !outOfTime;
}

Routine BattleManager::CoProcessSoulDefenceStage(StageRow stage, BattleTeam team, bool)
{
    const Ref<CharacterDefence> mode = Owner().Add<CharacterDefence>();
    const bool isWin = co_await mode->CoProcess(std::move(stage), std::move(team.Souls));
    mRootUIPanel->OnBattleEnded(isWin);
}
