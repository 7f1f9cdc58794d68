#pragma once

#include "battle/fighters/FighterRef.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvent.h"

class MoveCommandViewer;
class SoulController;

// Turns a drag, from a soul's slot or from the soul itself, into an order to move or to attack. The battle slows down
// meanwhile. In character defence a drag pans the camera instead.
class DragDropHandler : public Component, public DragHandler
{
public:
    enum class COMMAND_TYPE
    {
        NONE,
        MOVE,
        TARGET
    };

    static void Describe(Members<DragDropHandler>& m);

    // For the whole field: each drag steers the soul that it starts on.
    void Setup();
    void Setup(SoulController& soul);

    // What the marker shows, and what the last release ordered.
    COMMAND_TYPE CommandType() const { return mCommandType; }
    bool IsCommandAvailable() const;

    void OnPotentialDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    // A hidden slot will not hear of the release.
    void OnDisable() override { StopDragging(); }

    void PanCamera(Vec2 screenPoint);
    void CalculateTarget();
    void UpdateViewer();
    void ExecuteCommand();
    void StopDragging();

    // The marker's template.
    Ref<Object> mMoveViewer;
    Ref<MoveCommandViewer> mMarker;
    Ref<SoulController> mSoulController;
    bool mFindInitialTarget = false;
    bool mIsDragging = false;
    int mPointerID = 0;
    Vec2 mPointerPos{0};
    // Where a pan began, on the screen.
    Vec2 mTouchPos{0};
    FighterRef mFoundTarget;
    Vec3 mTargetPos{0};
    COMMAND_TYPE mCommandType = COMMAND_TYPE::NONE;
};
