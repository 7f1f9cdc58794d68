#pragma once

#include "engine/gfx/GeometryBuffer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Sprite.h"

struct View;

// Gathers the translucent quads of world sprites and particles, and draws each run of one texture at once.
class QuadBatch
{
public:
    struct Quad
    {
        Vec3 Center;
        // From the centre to the right edge and to the top edge.
        Vec3 Right;
        Vec3 Up;
        Color Tint;
        bool Additive = false;
        // The part of the sprite that is shown.
        Rect Area{Vec2(0), Vec2(1)};
    };

    static QuadBatch& Instance();

    // Without a sprite the quad shows a soft white dot.
    void Add(const View& view, const Sprite* sprite, const Quad& quad);
    void Flush(const View& view);

private:
    struct Vertex
    {
        Vec3 Position;
        Vec2 Uv;
        Vec4 Color;
    };

    QuadBatch();

    Shader mShader;
    GeometryBuffer mGeometry;
    std::shared_ptr<Texture> mTexture;
    std::vector<Vertex> mVertices;
    std::vector<uint32_t> mIndices;
};
