#pragma once

#include "engine/scene/Component.h"

#include <functional>

// Turns the primary pointer into swipes in eight directions. While a press moves far enough from where it began, it
// reports the direction every frame; a press that ends without moving, or the end of a swipe, reports None.
class SwipeDetector : public Component
{
public:
    enum class Direction
    {
        None,
        Up,
        UpRight,
        Right,
        DownRight,
        Down,
        DownLeft,
        Left,
        UpLeft,
    };

    // In screen pixels.
    static constexpr float kLeastDistance = 30;

    static void Describe(Members<SwipeDetector>& m);
    // The direction of a movement on the screen, y up; None for one too short.
    static Direction DirectionOf(Vec2 movement);

    std::function<void(Direction)> OnSwipe;

protected:
    void OnUpdate() override;

private:
    std::optional<Vec2> mStart;
};
