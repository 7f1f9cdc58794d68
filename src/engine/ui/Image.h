#pragma once

#include "engine/gfx/Sprite.h"
#include "engine/ui/Graphic.h"

// Which part of an image shows while its fill amount is below 1: from that side, or round from the top.
enum class FillMode
{
    Left,
    Right,
    Bottom,
    Top,
    Clockwise,
    CounterClockwise
};
ENUM_NAMES(FillMode, Left, Right, Bottom, Top, Clockwise, CounterClockwise)

// How a sprite without a border takes its rectangle. One with a border is always sliced.
enum class ImageFit
{
    // Whole and undistorted.
    Contain,
    // Undistorted, and cropped to leave no gap.
    Cover,
    Stretch
};
ENUM_NAMES(ImageFit, Contain, Cover, Stretch)

// A sprite or, without one, a box. Either can have round corners, a gradient, a border and a shadow.
class Image : public Graphic
{
public:
    static void Describe(Members<Image>& m);

    const std::shared_ptr<Sprite>& GetSprite() const { return mSprite; }
    // An image that has ever had a sprite, or was given an empty one, draws no box in its place.
    void SetSprite(std::shared_ptr<Sprite> sprite);
    void SetNativeSize();

    float FillAmount() const { return mFillAmount; }
    void SetFillAmount(float amount);
    void SetFillMode(FillMode mode);

    // The colour at the bottom (or the right); the graphic's own colour is then the one at the top (or the left).
    void SetGradient(std::optional<Color> end);
    void SetBorderColor(Color color);

    // Touches pass through the sprite where its alpha is lower.
    float AlphaThreshold = 0;

    bool HasNaturalSize() const override { return mSprite && mSprite->Border.IsEmpty() && mFit == ImageFit::Contain; }
    float PreferredWidth() override;
    float PreferredHeight(float width) override;
    bool IsSolidAt(Vec2 localPoint) override;

protected:
    void BuildMesh(UiMesh& mesh, const Rect& area) override;

private:
    // Where the whole sprite lies; when it covers, that is beyond the area.
    Rect SpriteArea(const Rect& area) const;
    void AddShadow(UiMesh& mesh, const Rect& area) const;
    void AddFace(UiMesh& mesh, const Rect& area) const;
    void AddSliced(UiMesh& mesh, const Rect& area) const;
    void Paint(std::span<UiVertex> vertices, const Rect& area) const;

    std::shared_ptr<Sprite> mSprite;
    bool mIsPicture = false;
    ImageFit mFit = ImageFit::Contain;
    float mFillAmount = 1;
    FillMode mFillMode = FillMode::Left;
    std::optional<Color> mGradient;
    bool mIsGradientHorizontal = false;
    float mRadius = 0;
    float mBorder = 0;
    std::optional<Color> mBorderColor;
    bool mIsHollow = false;
    float mShadow = 0;
    Color mShadowColor{0, 0, 0, 0.45f};
    Vec2 mShadowOffset{0, -3};
};
