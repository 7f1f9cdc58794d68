#pragma once

#include "engine/gfx/GeometryBuffer.h"
#include "engine/ui/ScreenMesh.h"

// Joins meshes into few draw calls, in order, each call with several textures. A software rasteriser samples
// all of a call's textures for every pixel, so a large surface gets a call with no texture but its own.
// It makes code for each program and each list of the kinds of texture that its samplers see, when first drawn, so a
// call binds one of a few such lists (its layout): a sampler with no texture of the call reads a small stand-in of its
// kind. Drawing each layout once ahead (WarmUp) leaves nothing to make when a screen first shows.
class UiBatcher
{
public:
    UiBatcher();

    // How many steps WarmUp takes: each layout, with and without effects.
    static std::size_t WarmUpSteps();
    // Draws one step into the bound framebuffer, as the interface's pass does, and leaves no pixel changed.
    static void WarmUp(std::size_t step);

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
        // What each sampler reads, once the batches are known.
        std::vector<Texture*> Bound;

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
    // Lays each batch's textures out and tells each vertex its texture's unit plus one, or 0 for none.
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
