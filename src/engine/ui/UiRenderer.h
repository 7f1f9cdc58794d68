#pragma once

#include "engine/ui/DrawList.h"
#include "engine/ui/UiBatcher.h"

// The renderer's interface pass.
class UiRenderer
{
public:
    static UiRenderer& Instance();

    // Everything short of the graphics device: brings the meshes and the batches up to date.
    void Prepare();
    void Draw();

private:
    DrawList mList;
    std::vector<const ScreenMesh*> mMeshes;
    UiBatcher mBatcher;
};
