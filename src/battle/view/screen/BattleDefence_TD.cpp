/*
 * Places tower-defence souls by taps and shows what the team can afford. A tap on a slot goes
 * through the bar to the drag-drop handler, which slows the battle and waits for a tap on the
 * field; a tap on a placed soul enters the same choice without a slot. The field tap is cast into
 * the scene, the nearest free spot is taken and the soul is sent there. EndSelection then undoes
 * the slowdown, message and highlights and tells the waiting slot. The controller must be set
 * before OnClickButton, which checks it.
 */
#include "battle/view/screen/BattleDefence_TD.h"

#include "battle/fighters/TowerDefenceFighters.h"
#include "battle/flows/BattleManager.h"
#include "battle/model/BattleGroup.h"
#include "battle/modes/TowerDefence.h"
#include "battle/rules/BattleUtility.h"
#include "battle/time/BattleTimeManager.h"
#include "battle/view/actors/FighterPlacement.h"
#include "core/assets/BundleNames.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/data/records/SoulProto.h"
#include "core/state/DataManager.h"
#include "core/text/StringTable.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/format/NumberFormats.h"
#include "ui/overlays/ToastManager.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/Grayscale.h"

REGISTER_COMPONENT(BattleDefenceSlot_TD);
REGISTER_COMPONENT(DragDropHandler_TD);
REGISTER_COMPONENT(BattleDefence_TD);

namespace
{
constexpr int kTextChooseSpot = 3463;

// Empty when the point does not meet the floor within reach. Layer masks are a single bit at the
// layer's number, so layer 8 would give 256.
std::optional<CastHit> FloorAt(const Camera& camera, Vec2 point)
{
    return Collider::Raycast(camera.ScreenRay(point), DragDropHandler_TD::kReach, 1u << BattleUtility::FloorLayer());
}

// A sphere instead of a thin ray, so that a finger landing slightly beside its goal still counts.
// The list is cut to the first ten hits in the order the cast returns them, before any ranking by
// distance.
std::vector<CastHit> CastAt(const Camera& camera, Vec2 point, uint32_t layers)
{
    std::vector<CastHit> hits = Collider::SphereCast(camera.ScreenRay(point), DragDropHandler_TD::kFingerRadius,
                                                     DragDropHandler_TD::kReach, layers);
    hits.resize(std::min(hits.size(), DragDropHandler_TD::kMostHits));
    return hits;
}

// Of the hits that qualify, the one nearest to the point on the screen.
template <class T>
Ref<T> NearestOnScreen(const Camera& camera, const std::vector<CastHit>& hits, Vec2 point,
                       const std::function<bool(const T&)>& qualifies)
{
    Ref<T> nearest;
    float least = std::numeric_limits<float>::max();
    for (const CastHit& hit : hits)
    {
        // The collider may sit on a child of the object that carries the component, so the search
        // goes up through the parents.
        const Ref<T> found = hit.Target->Owner().GetInParents<T>();
        if (!found || !qualifies(*found))
            continue;
        // The camera counts pixels from the bottom, the pointer from the top.
        const Vec3 pixel = camera.WorldToScreen(found->Owner().Position());
        // On a screen 1080 pixels high, a camera height of 300 becomes 780 from the top, which can
        // be compared with the pointer.
        const float distance = glm::distance(Vec2(pixel.x, Screen::Instance().Size().y - pixel.y), point);
        if (distance < least)
        {
            nearest = found;
            least = distance;
        }
    }
    return nearest;
}
} // namespace

// ---- Slots

void BattleDefenceSlot_TD::Describe(Members<BattleDefenceSlot_TD>& m)
{
    m.Base<SoulFace>().Field(NAMED(costText)).Field(NAMED(mPressedObject)).Field(NAMED(mSetFormationObject));
    m.Field(NAMED(soulGrayScale)).Action(NAMED(Onclicked));
}

// The order matters: the controller is stored first because ShowPressedSlotUI reads it, and the
// placed mark is cleared before that call, which lights it again for a soul already in formation.
void BattleDefenceSlot_TD::Setup(SoulController_TD& soul, int index, BattleDefence_TD& bar)
{
    soulControllerTD = &soul;
    mIndex = index;
    mBar = &bar;
    const auto& data = *soul.SoulData();
    ShowFace(*data.Proto(), BundleNames::Face_Round());
    mLevelText->SetText(InterfaceUtility::FormatLevel(data.Level));
    mLevelText->SetColor(InterfaceUtility::GetSoulLevelColor(data));
    SetCostUI(soul.TDSoulCost());
    ShowSetFormationSlotUI(false);
    ShowPressedSlotUI(false);
    OnGrayscale(false);
    soul.AutoSkill = true;
}

void BattleDefenceSlot_TD::SetCostUI(int cost)
{
    costText->SetText(ToText(cost));
}

void BattleDefenceSlot_TD::ShowSetFormationSlotUI(bool show)
{
    mSetFormationObject->SetActive(show);
}

// Turns the placed mark on but never off. When a choice ends after a placement, the call with
// false removes the pressed look and lets the slot pick up its placed mark.
void BattleDefenceSlot_TD::ShowPressedSlotUI(bool show)
{
    mPressedObject->SetActive(show);
    if (soulControllerTD && soulControllerTD->IsInFormationTD)
        mSetFormationObject->SetActive(true);
}

void BattleDefenceSlot_TD::OnGrayscale(bool show)
{
    mIsGrey = show;
    soulGrayScale->SetEnabled(show);
}

void BattleDefenceSlot_TD::Onclicked()
{
    if (mBar)
        mBar->OnClickSoulSlot(mIndex);
}

// ---- Placing

void DragDropHandler_TD::Describe(Members<DragDropHandler_TD>& m)
{
    m.Optional(NAMED(spawnEffectTemplate));
}

void DragDropHandler_TD::Setup(Shared<BattleGroup> group)
{
    mSoulController = nullptr;
    mBattleGroup = std::move(group);
    // A choice cannot outlive the fighting: when the group leaves battle, the slowdown and
    // highlights are taken back.
    mBattleGroup->AddListener(this, [this](bool inBattle) {
        if (!inBattle)
            EndSelection();
    });
}

// A soul already in formation can be moved whatever the cost in hand; one not yet placed must be
// affordable.
bool DragDropHandler_TD::IsCommandAvailable() const
{
    if (!mSoulController || !mBattleGroup || !mBattleGroup->IsInBattle())
        return false;
    return mSoulController->IsInFormationTD || mSoulController->IsEnoughCost();
}

void DragDropHandler_TD::OnClickButton(std::function<void(bool)> callback)
{
    if (!IsCommandAvailable())
        return;
    // The slot chosen before is told first that its turn is over. Emptying the member before the
    // call means the old callback cannot be called a second time. Going from slot A to slot B thus
    // sends false to A, then true to B.
    if (const auto pending = std::exchange(mSelectAction, nullptr))
        pending(false);
    isClicked = true;
    // The slowdown is registered under this handler, and EndSelection must remove it with the same
    // key.
    BattleTimeManager::Instance()->SetTempTimeScaleTD(kChoosingTimeScale, this);
    CalculateTarget();
    UpdateViewer();
    ToastManager::ShowMessage(true, StringTable::GetString(kTextChooseSpot));
    if (const Ref<TowerDefence> mode = TowerDefence::Instance())
        mode->ShowFormationEffect(true);
    if (callback)
    {
        mSelectAction = std::move(callback);
        mSelectAction(true);
    }
}

// The same tap has two meanings. During a choice it names the spot; otherwise it looks for a soul
// to choose. A tap that finds no soul sets a null controller, and OnClickButton then does nothing.
void DragDropHandler_TD::OnPointerClick(const PointerEvent& event)
{
    if (isClicked)
        return PressedField(event.Position);
    SetController(FindController(event.Position));
    OnClickButton(nullptr);
}

// One accepted tap ends the choice, whether or not a spot took the soul. The position has to be
// stored before CalculateTarget, which reads it from the member.
void DragDropHandler_TD::PressedField(Vec2 position)
{
    if (!IsCommandAvailable())
        return;
    mPointerPos = position;
    CalculateTarget();
    ExecuteCommand();
    EndSelection();
}

// Can be called when nothing is being chosen. The message is hidden only if a choice was open, so
// that another message on screen is not taken away. The singletons are tested because this also
// runs from OnDestroy, when they may already be gone.
void DragDropHandler_TD::EndSelection()
{
    const bool wasChoosing = std::exchange(isClicked, false);
    if (const Ref<BattleTimeManager> time = BattleTimeManager::Instance())
        time->RemoveTempTimeScale(this);
    if (wasChoosing)
        ToastManager::ShowMessage(false, "");
    if (const Ref<TowerDefence> mode = TowerDefence::Instance())
        mode->ShowFormationEffect(false);
    SetTarget(nullptr);
    if (const auto pending = std::exchange(mSelectAction, nullptr))
        pending(false);
}

// Without this, a handler destroyed in the middle of a choice would leave its slowdown in the time
// manager.
void DragDropHandler_TD::OnDestroy()
{
    if (isClicked)
        EndSelection();
}

// A point off the floor leaves the current target as it was, whereas a point on the floor with no
// free spot nearby clears it.
void DragDropHandler_TD::CalculateTarget()
{
    const Ref<Camera> camera = BattleManager::BattleCamera();
    if (!camera || !FloorAt(*camera, mPointerPos))
        return;
    const auto hits = CastAt(*camera, mPointerPos, 1u << BattleUtility::TowerLayer());
    SetTarget(NearestOnScreen<PlayerFormation_TD>(
        *camera, hits, mPointerPos, [](const PlayerFormation_TD& spot) { return !spot.IsUsedFormation; }));
}

// The old spot goes dark before the new one lights up, so choosing the same spot again still
// leaves it lit.
void DragDropHandler_TD::SetTarget(Ref<PlayerFormation_TD> spot)
{
    if (mFoundTarget)
        mFoundTarget->SelectFormation(false);
    mFoundTarget = std::move(spot);
    if (mFoundTarget)
        mFoundTarget->SelectFormation(true);
}

void DragDropHandler_TD::UpdateViewer()
{
    if (mFoundTarget)
        mFoundTarget->SelectFormation(true);
}

void DragDropHandler_TD::ExecuteCommand()
{
    if (!mFoundTarget || !mSoulController)
        return;
    // The effect belongs to a first placement, not to a move, and its template is optional. The
    // test stands before SetFormationTD because it asks about the state before the placement.
    if (!mSoulController->IsInFormationTD && spawnEffectTemplate)
        Instantiate(*spawnEffectTemplate, nullptr)->SetPosition(mFoundTarget->Owner().Position());
    mSoulController->SetFormationTD(*mFoundTarget);
}

Ref<SoulController_TD> DragDropHandler_TD::FindController(Vec2 position) const
{
    const Ref<Camera> camera = BattleManager::BattleCamera();
    if (!camera || !FloorAt(*camera, position))
        return nullptr;
    const auto hits = CastAt(*camera, position, 1u << BattleUtility::PlayerLayer());
    // Opponents and dead souls on the same layer are passed over, even when they are nearer to the
    // tap.
    return NearestOnScreen<SoulController_TD>(
        *camera, hits, position, [](const SoulController_TD& soul) { return soul.IsPlayer && !soul.IsDead(); });
}

// ---- The bar

void BattleDefence_TD::Describe(Members<BattleDefence_TD>& m)
{
    m.Field(NAMED(mCostText)).Field(NAMED(mGoalCountText)).Field(NAMED(mProgressCost)).Field(NAMED(mObjSoulGrid));
    m.Field(NAMED(mObjModel)).Field(NAMED(commandReciever));
}

void BattleDefence_TD::Setup(const std::vector<Ref<SoulController_TD>>& souls, Shared<BattleGroup> group)
{
    commandReciever->Setup(std::move(group));
    mSlots.clear();
    for (size_t index = 0; index < souls.size(); ++index)
    {
        const Ref<BattleDefenceSlot_TD> slot = Instantiate(*mObjModel, mObjSoulGrid)->Get<BattleDefenceSlot_TD>();
        slot->Owner().SetName("Slot" + ToText(index + 1));
        // The index ties a slot to its place in mSlots, which OnClickSoulSlot uses to find it
        // again.
        slot->Setup(*souls[index], static_cast<int>(index), *this);
        slot->Owner().SetActive(true);
        mSlots.push_back(slot);
    }
}

// With a maximum of 20, a cost of 5 fills 0.25; the cast keeps this from being whole-number
// division. The slots are refreshed too, since a new cost changes which souls are affordable.
void BattleDefence_TD::RefreshSoulCostUI(int cost)
{
    const int most = DataManager::GameSettings().TD_MaxSoulCost;
    mProgressCost->SetFillAmount(most > 0 ? std::clamp(static_cast<float>(cost) / most, 0.f, 1.f) : 0);
    mCostText->SetText(ToText(cost));
    RefreshSoulSlotUI();
}

void BattleDefence_TD::RefreshSoulSlotUI()
{
    for (const Ref<BattleDefenceSlot_TD>& slot : mSlots)
    {
        // Grey is the exact opposite of the cost rule in IsCommandAvailable, so a placed soul
        // stays bright even when the cost runs low.
        if (const Ref<SoulController_TD> soul = slot->soulControllerTD)
            slot->OnGrayscale(!soul->IsEnoughCost() && !soul->IsInFormationTD);
    }
}

void BattleDefence_TD::RefreshGoalCount(int count, int maxCount)
{
    mGoalCountText->SetText(ToText(count) + "/" + ToText(maxCount));
}

void BattleDefence_TD::OnClickSoulSlot(int index)
{
    if (index < 0 || index >= std::ssize(mSlots))
        return;
    const Ref<BattleDefenceSlot_TD> slot = mSlots[index];
    commandReciever->SetController(slot->soulControllerTD);
    // The callback outlives this call and holds its own reference to the slot, tested each time in
    // case the slot has gone by then.
    commandReciever->OnClickButton([slot](bool show) {
        if (slot)
            slot->ShowPressedSlotUI(show);
    });
}

void BattleDefence_TD::EndSelection()
{
    commandReciever->EndSelection();
}
