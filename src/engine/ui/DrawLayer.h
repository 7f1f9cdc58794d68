#pragma once

#include "engine/ui/UiComponent.h"

// Lets touches reach what its layer draws. Every layer has one; disable it to let touches pass.
class HitTester : public UiComponent
{
public:
    static void Describe(Members<HitTester>& m);
};

// Draws the interface below it. Disabling it hides that, and its hits, while the objects stay active. The topmost
// layer of a tree covers the screen, scaled so that the reference size just fits.
class DrawLayer : public UiComponent
{
public:
    static void Describe(Members<DrawLayer>& m);

    // The root layers of active objects, oldest first.
    static std::vector<DrawLayer*> Roots();
    // Brings every tree's layout up to date. Runs by itself in each frame.
    static void LayOutAll();

    bool IsRoot() const;
    DrawLayer& Root();
    // Screen pixels to one unit.
    float ScaleFactor();
    void FitToScreen();

    // Higher orders draw later. A nested layer without one draws in its place among its siblings.
    std::optional<int> SortOrder;
    Vec2 ReferenceSize{1280, 720};

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnParentChanged() override;

private:
    bool mIsScaledToScreen = false;
};
