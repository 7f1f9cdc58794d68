#pragma once

#include "engine/gfx/Model.h"
#include "tools/packer/models/Rig.h"
#include "tools/packer/models/Solid.h"

#include <random>

// A model put together from its description, in the engine's space.
struct BuiltModel
{
    struct Piece
    {
        std::vector<Vec3> Positions;
        std::vector<Vec3> Normals;
        std::vector<Color> Colors;
        std::vector<uint8_t> Bones;
        std::vector<uint32_t> Indices;
    };

    Rig Skeleton;
    float Size = 1;
    // By surface and by stretch of the x axis, so that most of a long ground is never drawn.
    std::map<std::pair<Model::Surface, int>, Piece> Pieces;
};

// Carries out the statements of a model and of the parts that it uses.
class ModelBuilder
{
public:
    static BuiltModel Build(const ModelLibrary& library, const Block& model);

private:
    // What a part inherits from the statement that uses it.
    struct Scope
    {
        size_t Bone = 0;
        Mat4 Place{1};
        bool Mirrored = false;
        std::map<std::string, Color> Palette;
        int Depth = 0;
    };

    explicit ModelBuilder(const ModelLibrary& library) : mLibrary(library) {}

    void Run(const Block& block, Scope scope);
    // The first colour given for a name stands, so a part only supplies defaults.
    static void AddColors(const Statement& line, Scope& scope);
    void Use(const Statement& line, const Scope& scope);
    void Scatter(const Statement& line, const Scope& scope);
    void AddShape(const Statement& line, Solid solid, const Scope& scope);
    // One scope for each copy that the statement's placement options ask for.
    static std::vector<Scope> Placements(const Statement& line, const Scope& scope);
    static Color ColorOf(const std::string& text, const Statement& line, const Scope& scope);
    float Draw(Vec2 range);

    const ModelLibrary& mLibrary;
    BuiltModel mModel;
    std::minstd_rand mRandom;
};
