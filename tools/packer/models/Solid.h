#pragma once

#include "tools/packer/models/ModelLibrary.h"

#include <array>

// The bare surface of one shape of a model.
struct Solid
{
    // From a ball, box, tube, ring, plate, halo or field statement; nothing for any other verb.
    static std::optional<Solid> From(const Statement& line);

    // Also turns the triangles so that the cross product of their edges points outwards.
    void Transform(const Mat4& matrix);
    // Gives each triangle corners of its own, which makes the shading flat.
    void Facet();
    std::vector<Vec3> Normals() const;

    std::vector<Vec3> Points;
    // For each point, the way from the shape's own colour (0) to its `fade` colour (1).
    std::vector<float> Fade;
    std::vector<std::array<uint32_t, 3>> Triangles;
};
