#pragma once

#include "engine/runtime/Math.h"

#include <vector>

// Keeps the part of a convex outline that lies on the side of a line that its normal points to. `between(from, to, t)`
// makes the vertices on the line.
template <class Vertex, class Between>
void CutOutline(std::vector<Vertex>& outline, Vec2 point, Vec2 normal, Between between)
{
    static std::vector<Vertex> sKept;
    sKept.clear();
    for (std::size_t i = 0; i < outline.size(); ++i)
    {
        const Vertex& from = outline[i];
        const Vertex& to = outline[(i + 1) % outline.size()];
        const float fromDepth = glm::dot(from.Position - point, normal);
        const float toDepth = glm::dot(to.Position - point, normal);
        if (fromDepth >= 0)
            sKept.push_back(from);
        if (fromDepth * toDepth < 0)
            sKept.push_back(between(from, to, fromDepth / (fromDepth - toDepth)));
    }
    outline.swap(sKept);
}
