/*
 * Positions the drag marker from the commanded soul and the point or fighter under the pointer.
 * SetController must come first, because both UpdatePositions overloads read that soul to place
 * the ring. The ring is moved before the line, which starts from the ring's new position.
 */
#include "battle/view/screen/MoveCommandViewer.h"

#include "battle/fighters/BattleControllerBase.h"
#include "battle/view/actors/BattleActor.h"
#include "engine/gfx/WorldSprite.h"
#include "engine/runtime/Time.h"

REGISTER_COMPONENT(MoveCommandViewer);

namespace
{
constexpr Vec3 kLift{0, 0.2f, 0};
constexpr float kDegreesPerSecond = 30;
// The line's sprite is drawn at half scale.
constexpr float kSpriteUnitsPerUnit = 2;

void PlaceAndSpin(Object& marker, Vec3 position)
{
    marker.SetPosition(position);
    // Uses unscaled time so that the slowdown during a drag doesn't slow the spin; a full turn
    // takes 12 seconds.
    marker.SetRotation(Math::FromEuler({0, kDegreesPerSecond * Time::UnscaledDelta(), 0}) * marker.Rotation());
}
} // namespace

void MoveCommandViewer::Describe(Members<MoveCommandViewer>& m)
{
    m.Field(NAMED(mOwnerRing)).Field(NAMED(Target)).Field(NAMED(Position)).Field(NAMED(Line)).Field(NAMED(LineSprite));
}

void MoveCommandViewer::SetController(BattleControllerBase& fighter)
{
    mViewingController = fighter;
}

void MoveCommandViewer::UpdatePositions(const BattleControllerBase& target)
{
    UpdateOwner();
    Target->SetActive(true);
    Position->SetActive(false);
    PlaceAndSpin(*Target, target.Position() + kLift);
    Line->SetActive(!target.GetActor()->IsRaidMode);
    UpdateLine(mOwnerRing->Position(), Target->Position());
}

void MoveCommandViewer::UpdatePositions(Vec3 groundPoint)
{
    UpdateOwner();
    Target->SetActive(false);
    Position->SetActive(true);
    // Takes its height from the ring, not from the ground point, so the line to it runs level.
    PlaceAndSpin(*Position, {groundPoint.x, mOwnerRing->Position().y, groundPoint.z});
    Line->SetActive(true);
    UpdateLine(mOwnerRing->Position(), Position->Position());
}

void MoveCommandViewer::UpdateOwner()
{
    PlaceAndSpin(*mOwnerRing, mViewingController->Position() + kLift);
}

void MoveCommandViewer::UpdateLine(Vec3 from, Vec3 to)
{
    Line->SetPosition((from + to) / 2.f);
    // With both ends at one point there is no direction to face, so the line keeps its last
    // rotation.
    if (from != to)
        Line->LookAt(to);
    // Ends 3 units apart give a sprite size of 6, which at half scale spans exactly the gap.
    LineSprite->Size.y = kSpriteUnitsPerUnit * glm::distance(from, to);
}
