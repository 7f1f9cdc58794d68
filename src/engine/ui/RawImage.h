#pragma once

#include "engine/gfx/Texture.h"
#include "engine/ui/Image.h"

// A texture over the rectangle, stretched unless `fit` says otherwise. Without one it draws nothing.
class RawImage : public Graphic
{
public:
    static void Describe(Members<RawImage>& m);

    const std::shared_ptr<Texture>& GetTexture() const { return mTexture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    // The part that shows, from (0, 0) at the bottom left to (1, 1). Beyond that the texture repeats.
    const Rect& UvRect() const { return mUv; }
    void SetUvRect(const Rect& uv);

protected:
    void BuildMesh(UiMesh& mesh, const Rect& area) override;

private:
    std::shared_ptr<Texture> mTexture;
    Rect mUv{Vec2(0), Vec2(1)};
    ImageFit mFit = ImageFit::Stretch;
};

// Shows a still of the screen; raise `Dissolve` to let it melt away.
class ScreenCapture : public RawImage
{
public:
    // Takes the picture now. It includes this image if that is showing.
    void Capture();
};
