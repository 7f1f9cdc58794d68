/*
 * Keeps the enabled cameras in one list and draws them through a pass that is added to the
 * renderer during static initialisation. Each render poses the animated models, builds a view from
 * the owner's place and the lens fields, activates the target or the screen, clears, and then
 * draws the visuals that the mask lets through. The conversions between world and screen share
 * HalfExtent, so they agree with each other.
 */
#include "engine/gfx/Camera.h"

#include "engine/gfx/Gpu.h"
#include "engine/gfx/ModelAnimator.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Visual.h"
#include "engine/platform/Screen.h"

REGISTER_COMPONENT(Camera);

namespace
{
std::vector<Ref<Camera>> sEnabled;

void RenderAll()
{
    // Sorting a copy leaves sEnabled in the order of enabling, which Main relies on.
    std::vector<Ref<Camera>> cameras = sEnabled;
    // False sorts before true, so cameras with a target come first; equal depths keep their order
    // of enabling.
    std::ranges::stable_sort(cameras, {},
                             [](const Ref<Camera>& camera) { return std::pair(!camera->Target, camera->Depth); });
    for (const Ref<Camera>& camera : cameras)
        camera->Render();
}

// Before every interface pass.
[[maybe_unused]] const bool kHasPass = [] {
    Renderer::Instance().AddPass(std::numeric_limits<int>::min(), RenderAll);
    return true;
}();
} // namespace

void Camera::Describe(Members<Camera>& m)
{
    m.Base<Component>()
        .Optional("fieldOfView", &Camera::FieldOfView)
        .Optional("near", &Camera::Near)
        .Optional("far", &Camera::Far)
        .Optional("depth", &Camera::Depth)
        .Optional("cullingMask", &Camera::CullingMask)
        .Optional("clears", &Camera::Clears)
        .Optional("background", &Camera::Background)
        .Setter("layers", &Camera::SetLayers)
        .Setter("hiddenLayers", &Camera::SetHiddenLayers);
}

Ref<Camera> Camera::Main()
{
    const auto found = std::ranges::find_if(sEnabled, [](const Ref<Camera>& camera) { return !camera->Target; });
    return found == sEnabled.end() ? nullptr : *found;
}

void Camera::OnEnable()
{
    sEnabled.push_back(this);
}

void Camera::OnDisable()
{
    std::erase(sEnabled, Ref(this));
}

void Camera::SetLayers(const std::string& names)
{
    CullingMask = Layers::Mask(names);
}

void Camera::SetHiddenLayers(const std::string& names)
{
    // Writes the same mask as SetLayers, so whichever runs last wins.
    CullingMask = ~Layers::Mask(names);
}

Vec2 Camera::PixelSize() const
{
    return Target ? Target->Size() : Screen::Instance().Size();
}

Vec2 Camera::HalfExtent() const
{
    // At 90 degrees on 1600 by 800 pixels this gives (2, 1).
    return Vec2(PixelSize().x / PixelSize().y, 1) * std::tan(glm::radians(FieldOfView) / 2);
}

Vec3 Camera::WorldToScreen(Vec3 point) const
{
    const Vec3 seen = glm::inverse(Owner().Rotation()) * (point - Owner().Position());
    // A point level with the camera has no place on the screen, and the division below needs a z
    // other than 0.
    if (seen.z == 0)
        return Vec3(0);
    return {(Vec2(seen) / (HalfExtent() * seen.z) + 1.f) * PixelSize() / 2.f, seen.z};
}

Vec3 Camera::ScreenToWorld(Vec3 point) const
{
    // Undoes WorldToScreen: pixels become -1 to 1, then sideways units for each unit of depth.
    const Vec2 slope = (Vec2(point) / PixelSize() * 2.f - 1.f) * HalfExtent();
    return Owner().Position() + Owner().Rotation() * (Vec3(slope, 1) * point.z);
}

Ray Camera::ScreenRay(Vec2 point) const
{
    const Vec3 origin = Owner().Position();
    return {origin, glm::normalize(ScreenToWorld(Vec3(point, 1)) - origin)};
}

void Camera::Render()
{
    if (!Gpu::HasContext())
        return;
    ModelAnimator::ApplyAll();

    const Vec2 size = PixelSize();
    View view{.Position = Owner().Position(),
              .Rotation = Owner().Rotation(),
              .UpsideDown = Target != nullptr,
              .Light = Lighting::Current()};
    // Read from right to left: move, turn, project, then flip y for a texture.
    view.ToClipSpace = glm::scale(Mat4(1), Vec3(1, view.UpsideDown ? -1 : 1, 1)) *
                       glm::perspectiveLH(glm::radians(FieldOfView), size.x / size.y, Near, Far) *
                       glm::translate(glm::mat4_cast(glm::inverse(view.Rotation)), -view.Position);

    Target ? Target->Activate() : Renderer::Instance().ActivateScreen();
    // A scissor left over from earlier drawing would also limit the clears.
    Gpu::ClearScissor();
    if (Clears)
        Gpu::Clear(Target ? Background : Background.WithAlpha(1));
    // Happens even without Clears, or depths from an earlier camera could hide what this one draws
    // over it.
    Gpu::ClearDepth();
    Visual::DrawAll(view, CullingMask);
}
