/*
 * Grows, moves and tests boxes, mostly by centre and half size.
 */
#include "engine/gfx/Bounds.h"

void Bounds::Include(Vec3 point)
{
    Min = {std::min(Min.x, point.x), std::min(Min.y, point.y), std::min(Min.z, point.z)};
    Max = {std::max(Max.x, point.x), std::max(Max.y, point.y), std::max(Max.z, point.z)};
}

void Bounds::Include(const Bounds& other)
{
    // An empty box holds extreme corners the wrong way round, and including them would stretch
    // this box over everything.
    if (other.IsEmpty())
        return;
    Include(other.Min);
    Include(other.Max);
}

Bounds Bounds::Transformed(const Mat4& matrix) const
{
    if (IsEmpty())
        return {};
    const Vec3 center(matrix * Vec4(Center(), 1));
    const Vec3 half = HalfSize();
    Vec3 reach(0);
    // Absolute columns give the furthest reach: half sizes of 1 turned 45 degrees about z reach
    // 1.41 along x and y.
    for (int axis = 0; axis < 3; ++axis)
        reach += glm::abs(Vec3(matrix[axis])) * half[axis];
    return {center - reach, center + reach};
}

bool Bounds::MayBeSeen(const Mat4& toClipSpace) const
{
    const Mat4 rows = glm::transpose(toClipSpace);
    const Vec4 center(Center(), 1);
    const Vec3 half = HalfSize();
    // Outside one plane, even at its nearest corner, means unseen.
    for (int axis = 0; axis < 3; ++axis)
        for (const Vec4& plane : {rows[3] + rows[axis], rows[3] - rows[axis]})
            if (glm::dot(plane, center) + glm::dot(glm::abs(Vec3(plane)), half) < 0)
                return false;
    return !IsEmpty();
}
