/*
 * Photographs a model in a small scene. Take poses the figure, turns and lights it, moves the
 * camera to frame either the head or the whole figure, fits the outlines to the distance and
 * exposes the picture. The order matters: framing reads positions and bounds that follow from the
 * pose and the turn, and the outlines need the camera in its final place. The camera's rotation is
 * set once, so framing only moves it.
 */
#include "tools/packer/portraits/Studio.h"

#include "engine/platform/Application.h"
#include "engine/scene/Lifecycle.h"

namespace
{
constexpr float kFieldOfView = 16;
constexpr float kPitch = 7;
constexpr int kOversampling = 2;
constexpr float kMargin = 1.06f;
// Outline widths, as shares of the picture's height.
constexpr float kToonLine = 0.007f;
constexpr float kPaintedLine = 0.002f;
constexpr float kCloseUpLineFactor = 1.7f;

// Spelt out here, because cached portraits follow changes to this folder and not to the engine.
const LightSettings kToonLight{.Direction = {-0.36f, 0.46f, -0.8f}, .Shade = {0.8f, 0.71f, 0.8f}};
const LightSettings kPaintedLight{.Direction = {0.6f, 0.5f, -0.6f},
                                  .Light = {1.08f, 0.98f, 0.84f},
                                  .Shade = {0.46f, 0.44f, 0.64f},
                                  .Rim = {0.5f, 0.36f, 0.16f},
                                  .Softness = 0.7f};

// The box around the visible pixels, in fractions of the picture from its bottom left.
Rect CoveredArea(const Bitmap& picture)
{
    const Vec2 size(picture.Width(), picture.Height());
    // The box starts inside out, so the first visible pixel sets both corners; an empty picture
    // leaves it that way. Rows are counted from the bottom, and the + 1 takes in a pixel's far
    // edge.
    Rect area{size, Vec2(0)};
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.At(x, picture.Height() - 1 - y).A > 0)
                area = {glm::min(area.Min, Vec2(x, y)), glm::max(area.Max, Vec2(x + 1, y + 1))};
    return {area.Min / size, area.Max / size};
}
} // namespace

Studio::Studio(std::shared_ptr<Model> figure, std::shared_ptr<Model> held)
{
    Application::Instance().RequireGraphics();
    mFigure->Add<ModelRenderer>()->Source = std::move(figure);
    mHand->Add<ModelRenderer>()->Source = std::move(held);
    mCamera->FieldOfView = kFieldOfView;
    mCamera->Owner().SetLocalRotation(Math::FromEuler({kPitch, 0, 0}));
}

Studio::~Studio()
{
    mSet->DestroyNow();
    Lifecycle::FinishDestruction();
}

Ref<Object> Studio::AddSocket(const std::string& bone)
{
    const Ref<Object> socket = Object::Create(bone, mFigure);
    socket->Add<BoneSocket>();
    return socket;
}

Bitmap Studio::Take(const Shot& shot)
{
    const ModelClip* clip = mAnimator->FindClip(shot.Clip);
    if (!clip)
        throw std::runtime_error("the model has no clip " + shot.Clip);
    mAnimator->SetLayer(0, 1, std::array{ModelAnimator::Sample{clip, shot.Time}});
    mAnimator->Apply();
    mFigure->SetLocalRotation(Math::FromEuler({0, 180 - shot.Turn, 0}));
    // The light settings are replaced as a whole, so nothing of the last shot's style remains.
    static_cast<LightSettings&>(*mLighting) = shot.Painted ? kPaintedLight : kToonLight;

    // A weapon would cover the face.
    mHand->SetActive(!shot.Height);
    // The head's radius is the unit for close-ups: at 0.2, a "height" of 3 shows 0.6 of the scene.
    const float headRadius = glm::distance(mSkull->Position(), mCrown->Position());
    if (shot.Height)
        Aim(mSkull->Position() + Vec3(0, shot.Raise * headRadius, 0), *shot.Height * headRadius);
    else
        FrameWhole(shot.Size);

    // The view at this distance is 2 * distance * tan(half the angle) high: about 2.8 at distance
    // 10, where a toon line of 0.007 becomes about 0.02 wide.
    const float distance = glm::distance(mCamera->Owner().Position(), mSkull->Position());
    const float line = (shot.Painted ? kPaintedLine : kToonLine) * (shot.Height ? kCloseUpLineFactor : 1);
    for (const Ref<ModelRenderer>& renderer : mFigure->GetAllInChildren<ModelRenderer>())
        renderer->Outline = line * 2 * distance * std::tan(glm::radians(kFieldOfView) / 2);
    return Expose(shot.Size);
}

void Studio::Aim(Vec3 center, float height)
{
    Object& camera = mCamera->Owner();
    // Backs away from the center until the given height just fills the view from top to bottom.
    camera.SetPosition(center - camera.Forward() * (height / 2 / std::tan(glm::radians(kFieldOfView) / 2)));
}

// Bounds are loose, so a small trial picture tells how much room the figure really takes.
void Studio::FrameWhole(Vec2 size)
{
    constexpr int kTrialSide = 96;
    Bounds bounds;
    for (const Ref<ModelRenderer>& renderer : mFigure->GetAllInChildren<ModelRenderer>())
        bounds.Include(renderer->WorldBounds());
    const float span = 2 * glm::length(bounds.HalfSize());
    Aim(bounds.Center(), span);

    const Rect covered = CoveredArea(Expose(glm::ivec2(kTrialSide)));
    // Turns fractions of the trial picture into world units along the camera's axes: a centre at
    // 0.6 with a span of 2 lies 0.2 off.
    const Vec3 shift = mCamera->Owner().Rotation() * Vec3((covered.Center() - 0.5f) * span, 0);
    // The width is converted to the height it calls for: 0.5 of the span across, in a picture of
    // 100 by 200, needs a whole span of height.
    Aim(bounds.Center() + shift, std::max(covered.Height(), covered.Width() * size.y / size.x) * span * kMargin);
}

Bitmap Studio::Expose(glm::ivec2 size)
{
    // The scene is drawn at twice the size each way and then shrunk, which smooths the edges.
    mCamera->Target = std::make_shared<RenderTarget>(size.x * kOversampling, size.y * kOversampling);
    mCamera->Render();
    RenderTarget smoothed(size.x, size.y);
    smoothed.CopyFrom(*mCamera->Target);
    return smoothed.Read();
}
