#include "engine/ui/DrawLayer.h"

#include "engine/platform/Screen.h"
#include "engine/runtime/Frame.h"

REGISTER_COMPONENT(HitTester);
REGISTER_COMPONENT(DrawLayer);

namespace
{
// A resize hook may resize things in its turn; what is still unsettled after these waits for the next frame.
constexpr int kMostLayoutRounds = 4;

std::vector<Ref<DrawLayer>> sRoots;
const Frame::Hook kLayOut(Frame::Phase::Layout, DrawLayer::LayOutAll);
} // namespace

void HitTester::Describe(Members<HitTester>& m)
{
    m.Base<UiComponent>().Setter("hits", &HitTester::SetEnabled);
}

void DrawLayer::Describe(Members<DrawLayer>& m)
{
    m.Base<UiComponent>().Requires<HitTester>().Setter("visible", &DrawLayer::SetEnabled);
    m.Optional("order", &DrawLayer::SortOrder).Optional("referenceSize", &DrawLayer::ReferenceSize);
}

std::vector<DrawLayer*> DrawLayer::Roots()
{
    std::vector<DrawLayer*> active;
    for (const Ref<DrawLayer>& layer : sRoots)
        if (layer && layer->Owner().IsActiveInScene() && layer->IsRoot())
            active.push_back(layer.Get());
    return active;
}

void DrawLayer::LayOutAll()
{
    for (int round = 0; round < kMostLayoutRounds; ++round)
    {
        for (DrawLayer* layer : Roots())
            layer->GetRect().RebuildLayout();
        if (!UiRect::SendResizeNotices())
            return;
    }
}

bool DrawLayer::IsRoot() const
{
    return !Owner().Parent() || !Owner().Parent()->GetInParents<DrawLayer>();
}

DrawLayer& DrawLayer::Root()
{
    return IsRoot() ? *this : Owner().Parent()->GetInParents<DrawLayer>()->Root();
}

float DrawLayer::ScaleFactor()
{
    const Vec2 ratio = glm::max(Screen::Instance().Size(), 1.f) / Root().ReferenceSize;
    return std::min(ratio.x, ratio.y);
}

void DrawLayer::FitToScreen()
{
    // A template's own tree stays as written, since its copies may end up nested.
    if (!Owner().IsActiveInScene() && !IsCreated())
        return;
    mIsScaledToScreen = true;
    const float scale = ScaleFactor();
    const Vec2 centre = Screen::Instance().Size() / 2.f;
    GetRect().PlaceIn({centre - centre / scale, centre + centre / scale});
    if (Owner().LocalScale() != Vec3(scale))
        Owner().SetLocalScale(Vec3(scale));
    if (const Vec2 pivot = Screen::Instance().Size() * GetRect().Pivot(); Vec2(Owner().LocalPosition()) != pivot)
        Owner().SetLocalPosition({pivot, 0});
}

void DrawLayer::OnCreate()
{
    OnParentChanged();
}

void DrawLayer::OnDestroy()
{
    std::erase(sRoots, this);
}

void DrawLayer::OnParentChanged()
{
    const bool isListed = std::ranges::count(sRoots, Ref(this)) > 0;
    if (IsRoot())
    {
        if (!isListed)
            sRoots.push_back(this);
        return FitToScreen();
    }
    std::erase(sRoots, this);
    if (std::exchange(mIsScaledToScreen, false))
        Owner().SetLocalScale(Vec3(1));
}
