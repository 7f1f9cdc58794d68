#pragma once

#include "engine/gfx/GeometryBuffer.h"
#include "engine/ui/ScreenMesh.h"

// Joins meshes into few draw calls, in order, each call with several textures. A software rasteriser samples
// all of a call's textures for every pixel, so a large surface gets a call with no texture but its own.
class UiBatcher
{
public:
    UiBatcher();

    // Does nothing when it is given the same meshes as last time. Needs no graphics context.
    void Prepare(std::span<const ScreenMesh* const> meshes, Vec2 screenSize);
    void Draw();

private:
    struct Batch
    {
        std::size_t FirstIndex;
        bool HasEffects;
        std::vector<Texture*> Textures;
        bool HasLargeSurface = false;

        bool CanTake(Texture* texture, bool isLarge) const;
    };

    // A section's indices, until the next one's; its vertices learn their texture's unit once the batches are known.
    struct PendingSection
    {
        std::size_t FirstIndex;
        std::size_t Batch;
        Texture* Source;
    };

    void Append(const ScreenMesh& mesh);
    // Finds room for the texture, in a new batch if need be.
    void AddToBatch(const ScreenMesh::Section& section, bool hasEffects);
    // Orders each batch's textures and tells each vertex its texture's unit plus one, or 0 for none.
    void AssignUnits();

    std::vector<std::uint64_t> mRevisions;
    std::vector<ScreenVertex> mVertices;
    std::vector<std::uint32_t> mIndices;
    std::vector<Batch> mBatches;
    std::vector<PendingSection> mSections;
    GeometryBuffer mBuffer;
    Vec2 mScreenSize{0};
    bool mMustUpload = false;
};
