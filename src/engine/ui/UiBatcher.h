#pragma once

#include "engine/gfx/GeometryBuffer.h"
#include "engine/ui/ScreenMesh.h"

/// Joins meshes into few draw calls, in order, each call with several textures.
class UiBatcher
{
public:
    UiBatcher();

    /// Does nothing when it is given the same meshes as last time. Needs no graphics context.
    void Prepare(std::span<const ScreenMesh* const> meshes);
    void Draw(Vec2 screenSize);
    std::size_t BatchCount() const { return mBatches.size(); }

private:
    struct Batch
    {
        std::size_t FirstIndex;
        bool HasEffects;
        std::vector<Texture*> Textures;
    };

    void Append(const ScreenMesh& mesh);
    /// Finds room for the texture, in a new batch if need be, and gives its unit plus one.
    std::uint8_t SlotFor(Texture* texture, bool hasEffects);

    std::vector<std::uint64_t> mRevisions;
    std::vector<ScreenVertex> mVertices;
    std::vector<std::uint32_t> mIndices;
    std::vector<Batch> mBatches;
    GeometryBuffer mBuffer;
    bool mMustUpload = false;
};
