#pragma once

#include "engine/ui/ScreenMesh.h"
#include "engine/ui/UiComponent.h"

// The base of whatever draws in a rectangle; an object has at most one. Its mesh is built only when it is drawn.
class Graphic : public UiComponent
{
public:
    static void Describe(Members<Graphic>& m);

    Color GetColor() const { return mColor; }
    void SetColor(Color color);
    float Alpha() const { return mColor.A; }
    void SetAlpha(float alpha) { mColor.A = alpha; }

    UiMaterial Material = UiMaterial::Default;
    // Whether it stops touches. An object that handles the pointer does so anyway.
    bool Touchable = false;
    // Between 0 and 1, how far a band of light has crossed it.
    float ShinePosition = 0;
    // From 0, whole, to 1, gone.
    float Dissolve = 0;

    // Whether an automatic rectangle fits the two sizes below.
    virtual bool HasNaturalSize() const { return false; }
    virtual float PreferredWidth() { return 0; }
    virtual float PreferredHeight(float width) { return 0; }
    // Asked only for points inside the rectangle.
    virtual bool IsSolidAt(Vec2 localPoint) { return true; }
    // What a reader of the screen would see written here.
    virtual std::string VisibleText() const { return {}; }

    const ScreenMesh& MeshAt(const Placement& placement, float pixelsPerUnit);

protected:
    // Fills the empty mesh within `area`. Vertices take their colour from `OpaqueColor`; the alpha is applied later.
    virtual void BuildMesh(UiMesh& mesh, const Rect& area) = 0;
    Color OpaqueColor() const { return mColor.WithAlpha(1); }

    // A change of size, colour or screen scale needs neither of these.
    void InvalidateMesh() { mIsMeshValid = false; }
    // The mesh and the preferred size.
    void InvalidateLayout();

    void OnMembersChanged() override { InvalidateLayout(); }
    // A hidden graphic lets go of its mesh, and so of the pictures that the mesh holds; it builds it again when shown.
    void OnDisable() override;

private:
    Color mColor;
    bool mIsMeshValid = false;
    UiMesh mMesh;
    ScreenMesh mScreenMesh;
};
