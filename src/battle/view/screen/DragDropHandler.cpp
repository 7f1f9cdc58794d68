/*
 * Follows one pointer from press to release and turns its screen position into an order for a
 * soul. OnPotentialDrag picks the pointer and, in whole-field mode, the soul; OnBeginDrag slows
 * time and shows the marker; OnLateUpdate works out the target again while the drag lasts;
 * OnEndDrag issues the order. StopDragging undoes what OnBeginDrag set up, and is reached from
 * release, from disabling and from the soul becoming unable to take orders. mFoundTarget takes
 * precedence over mTargetPos wherever both are read.
 */
#include "battle/view/screen/DragDropHandler.h"

#include "battle/fighters/SoulController.h"
#include "battle/flows/BattleManager.h"
#include "battle/handoff/NextBattle.h"
#include "battle/model/BattleGroup.h"
#include "battle/rules/BattleUtility.h"
#include "battle/time/BattleTimeManager.h"
#include "battle/view/actors/FighterPlacement.h"
#include "battle/view/cameras/BattleCameraAnimator.h"
#include "battle/view/screen/MoveCommandViewer.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Collider.h"

REGISTER_COMPONENT(DragDropHandler);

namespace
{
using Status = BattleControllerBase::SpecialStatus;

constexpr float kDragTimeScale = 0.2f;
constexpr float kDraggedScale = 0.8f;
constexpr float kReach = 100;
constexpr float kFingerRadius = 0.2f;
constexpr size_t kMostHits = 10;
constexpr float kPanStep = 0.5f;
constexpr float kPanLimit = 9;

Camera& BattleCamera()
{
    return *BattleManager::BattleCamera();
}

uint32_t SideMask(bool isPlayer)
{
    // Layers are numbered by bit, so layer 3 gives the mask 8. Masks can then be joined with | for
    // a cast over both sides.
    return 1u << (isPlayer ? BattleUtility::PlayerLayer() : BattleUtility::EnemyLayer());
}

bool IsCharacterDefence()
{
    const auto& info = GameInstance::NextBattleInfo();
    return info && info->Type == Enumerations::StageType::INFINITY_ &&
           BattleManager::Instance()->DungeonSubType == Enumerations::SubStageType::CHARDEFENSE;
}

std::optional<CastHit> FloorAt(Vec2 screenPoint)
{
    // Empty when the ray meets no floor within kReach, which callers take as the pointer being off
    // the battlefield.
    return Collider::Raycast(BattleCamera().ScreenRay(screenPoint), kReach, 1u << BattleUtility::FloorLayer());
}

// Of the living fighters under the point that qualify, the one that stands nearest to it on the screen.
FighterRef FighterAt(Vec2 screenPoint, uint32_t layers, const std::function<bool(BattleControllerBase&)>& qualifies)
{
    const Camera& camera = BattleCamera();
    // A sphere rather than a thin ray lets a finger that lands slightly beside a fighter still
    // pick it.
    std::vector<CastHit> hits = Collider::SphereCast(camera.ScreenRay(screenPoint), kFingerRadius, kReach, layers);
    hits.resize(std::min(hits.size(), kMostHits));

    FighterRef nearest;
    float leastDistance = std::numeric_limits<float>::max();
    for (const CastHit& hit : hits)
    {
        const FighterRef fighter = hit.Target->Get<BattleControllerBase>();
        if (!fighter || fighter->IsDead() || !qualifies(*fighter))
            continue;
        // Compared in screen space, because a fighter that is close to the ray in the world may
        // still look farther from the finger than another.
        const float distance = glm::distance(Vec2(camera.WorldToScreen(fighter->Position())), screenPoint);
        if (distance < leastDistance)
        {
            nearest = fighter;
            leastDistance = distance;
        }
    }
    return nearest;
}

// A developer's test battle lets the player steer both sides.
Ref<SoulController> FindController(Vec2 screenPoint)
{
    if (!FloorAt(screenPoint))
        return nullptr;
    const bool isTestBattle = TestBattleManager::Instance() != nullptr;
    const auto isSteerable = [isTestBattle](BattleControllerBase& fighter) {
        return dynamic_cast<SoulController*>(&fighter) && (fighter.IsPlayer || isTestBattle);
    };
    // In an ordinary battle both masks are the player's, so enemies are not even cast against. In
    // a test battle the second becomes SideMask(false), which adds the enemy layer.
    return FighterAt(screenPoint, SideMask(true) | SideMask(!isTestBattle), isSteerable).As<SoulController>();
}

void ZoomOut(bool out)
{
    if (const Ref<BattleManager> manager = BattleManager::Instance(); manager && manager->battleCameraAni)
        manager->battleCameraAni->ZoomOut(out);
}
} // namespace

void DragDropHandler::Describe(Members<DragDropHandler>& m)
{
    m.Field(NAMED(mMoveViewer));
}

void DragDropHandler::OnCreate()
{
    mMarker = Instantiate(*mMoveViewer)->Get<MoveCommandViewer>();
    mMarker->Owner().SetActive(false);
}

void DragDropHandler::Setup()
{
    mFindInitialTarget = true;
    mSoulController = nullptr;
}

void DragDropHandler::Setup(SoulController& soul)
{
    mFindInitialTarget = false;
    mSoulController = soul;
}

bool DragDropHandler::IsCommandAvailable() const
{
    // A soul without a group, or whose battle isn't running, can't take orders. The checks run in
    // this order so that an empty mSoulController is never dereferenced.
    const BattleGroup* battle = mSoulController ? mSoulController->CurrentBattleGroup : nullptr;
    return battle && battle->IsInBattle() && !mSoulController->IsDead();
}

void DragDropHandler::OnPotentialDrag(const PointerEvent& event)
{
    // A second finger put down during a drag must not take over the pointer or swap the soul.
    if (mIsDragging)
        return;
    mPointerID = event.PointerId;
    if (mFindInitialTarget)
        mSoulController = FindController(event.Position);
}

void DragDropHandler::OnBeginDrag(const PointerEvent& event)
{
    if (event.PointerId != mPointerID || mIsDragging)
        return;
    // Stored before the availability check, because OnDrag can pan the camera even when there is
    // no soul to command.
    mTouchPos = event.Position;
    if (!IsCommandAvailable())
        return;

    mPointerPos = event.Position;
    mIsDragging = true;
    ZoomOut(true);
    // The handler passes itself along with the scale, and StopDragging names it again to remove
    // this same slowdown.
    BattleTimeManager::Instance()->SetTempTimeScale(kDragTimeScale, this);
    mMarker->SetController(*mSoulController);
    mMarker->Owner().SetActive(true);
    // Until the pointer is over the ground, the order is to stay.
    mFoundTarget = nullptr;
    mTargetPos = mSoulController->Position();
    CalculateTarget();
    UpdateViewer();
    Owner().SetLocalScale(Vec3(kDraggedScale));
}

void DragDropHandler::OnDrag(const PointerEvent& event)
{
    if (event.PointerId != mPointerID)
        return;
    if (IsCharacterDefence())
        PanCamera(event.Position);
    else
        mPointerPos = event.Position;
}

void DragDropHandler::PanCamera(Vec2 screenPoint)
{
    if (screenPoint == mTouchPos)
        return;
    Object& rig = *BattleManager::Instance()->CameraRoot;
    // The camera moves against the finger: a pointer to the right of the starting point moves the
    // rig left, so the scene seems to follow the hand.
    const float direction = screenPoint.x > mTouchPos.x ? -1 : 1;
    // The limit is tested only in the direction of travel. At x = 8.5 a step right is allowed and
    // ends at 9, the next one is refused, and a step left from 9 still passes because -9 is below
    // the limit.
    if (rig.Position().x * direction < kPanLimit)
        rig.SetPosition(rig.Position() + Vec3(direction * kPanStep, 0, 0));
}

void DragDropHandler::OnLateUpdate()
{
    if (!mIsDragging)
        return;
    // A soul that dies or leaves battle during the drag ends it without an order being given.
    if (!IsCommandAvailable())
        return StopDragging();
    // Repeated here and not only in OnDrag, since fighters move under a pointer that is held
    // still.
    CalculateTarget();
    UpdateViewer();
}

void DragDropHandler::OnEndDrag(const PointerEvent& event)
{
    if (event.PointerId != mPointerID || !mIsDragging)
        return;
    if (IsCommandAvailable())
    {
        // The release may come at a point that no OnDrag reported, so the target is worked out
        // once more before the order goes out.
        mPointerPos = event.Position;
        CalculateTarget();
        UpdateViewer();
        ExecuteCommand();
    }
    StopDragging();
}

void DragDropHandler::CalculateTarget()
{
    const std::optional<CastHit> floor = FloorAt(mPointerPos);
    // Off the floor the previous target or destination stands, so sliding past the edge doesn't
    // lose the order.
    if (!floor)
        return;

    const bool isPlayer = mSoulController->IsPlayer;
    // The cast covers the opposing side's layer. A fighter found there that still counts as the
    // soul's own side is accepted only while its team is reversed, and hidden fighters are passed
    // over.
    mFoundTarget = FighterAt(mPointerPos, SideMask(!isPlayer), [isPlayer](const BattleControllerBase& fighter) {
        return !fighter.HaveStatus(Status::Hidden) &&
               (fighter.IsPlayer != isPlayer || fighter.HaveStatus(Status::TeamReversed));
    });
    // Clamped to the stage so that a soul can't be sent outside the bounds of its battle.
    if (!mFoundTarget)
        mTargetPos = mSoulController->CurrentBattleGroup->Bound.ClampIntoStage(floor->Point);
}

void DragDropHandler::UpdateViewer()
{
    mCommandType = mFoundTarget ? COMMAND_TYPE::TARGET : COMMAND_TYPE::MOVE;
    if (mFoundTarget)
        mMarker->UpdatePositions(*mFoundTarget);
    else
        mMarker->UpdatePositions(mTargetPos);
}

void DragDropHandler::ExecuteCommand()
{
    if (mFoundTarget)
        mSoulController->SetNextTarget(mFoundTarget);
    else
        mSoulController->SetDestination(mTargetPos);
}

void DragDropHandler::StopDragging()
{
    // The exchange makes repeated calls harmless: a disable that follows a release finds the flag
    // already cleared and leaves time and camera alone.
    if (!std::exchange(mIsDragging, false))
        return;
    ZoomOut(false);
    if (const Ref<BattleTimeManager> time = BattleTimeManager::Instance())
        time->RemoveTempTimeScale(this);
    if (mMarker)
        mMarker->Owner().SetActive(false);
    Owner().SetLocalScale(Vec3(1));
}
