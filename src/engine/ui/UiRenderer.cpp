/*
 * Registers a render pass and a warm-up during static initialisation; each run of the pass
 * refreshes the draw list, gathers the meshes of the visible items and lets the batcher draw them.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/gfx/Renderer.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Graphic.h"

namespace
{
[[maybe_unused]] const bool kHasPass =
    (Renderer::Instance().AddPass(0, [] { UiRenderer::Instance().Draw(); }),
     Renderer::Instance().AddWarmUp(UiBatcher::WarmUpSteps(), UiBatcher::WarmUp), true);
} // namespace

UiRenderer& UiRenderer::Instance()
{
    static UiRenderer& renderer = *new UiRenderer;
    return renderer;
}

void UiRenderer::Prepare()
{
    mList.Refresh();
    mMeshes.clear();
    // Items that are fully clear, fully dissolved or clipped away are skipped before a mesh is
    // asked for.
    for (const DrawList::Item& item : mList.Items())
        if (item.Picture && item.Where.Tint.A > 0 && item.Where.Dissolve < 1 && !item.Where.ClipArea.IsEmpty())
            mMeshes.push_back(&item.Picture->MeshAt(item.Where, item.PixelsPerUnit));
    mBatcher.Prepare(mMeshes, Screen::Instance().Size());
}

void UiRenderer::Draw()
{
    Prepare();
    mBatcher.Draw();
}
