/*
 * Measures each press from the point where it began, which stays in mStart until the press ends,
 * and passes the resulting direction to OnSwipe.
 */
#include "battle/view/touch/SwipeDetector.h"

#include "engine/platform/Input.h"

REGISTER_COMPONENT(SwipeDetector);

void SwipeDetector::Describe(Members<SwipeDetector>& m)
{
    m.Base<Component>();
}

SwipeDetector::Direction SwipeDetector::DirectionOf(Vec2 movement)
{
    if (glm::length(movement) < kLeastDistance)
        return Direction::None;
    constexpr int kDirections = 8;
    // Clockwise from up, each direction owning the 45 degrees around it.
    const float degrees = glm::degrees(std::atan2(movement.x, movement.y));
    // Adding 8 keeps the sector from going negative. A movement straight left is -90 degrees: -2 +
    // 8 = 6, and 6 + 1 is Left.
    const int sector = static_cast<int>(std::lround(degrees / (360.f / kDirections)) + kDirections) % kDirections;
    return static_cast<Direction>(sector + 1);
}

void SwipeDetector::OnUpdate()
{
    const Input& input = Input::Instance();
    if (input.IsPointerPressed())
        mStart = input.PointerPosition();
    if (!mStart || !OnSwipe)
        return;
    if (input.IsPointerReleased() || !input.IsPointerHeld())
    {
        // The start is cleared first, so None is reported once for each press.
        mStart.reset();
        OnSwipe(Direction::None);
        return;
    }
    if (const Direction direction = DirectionOf(input.PointerPosition() - *mStart); direction != Direction::None)
        OnSwipe(direction);
}
