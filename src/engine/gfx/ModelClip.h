#pragma once

#include "engine/runtime/Math.h"

#include <string>
#include <vector>

// Where a node of a model is, relative to its parent.
struct NodePose
{
    Vec3 Position{0};
    Quat Rotation{1, 0, 0, 0};
    Vec3 Scale{1};

    Mat4 Matrix() const;
    void BlendTowards(const NodePose& other, float amount);
};

// One motion of a model.
struct ModelClip
{
    // The keys of one property of one node.
    struct Track
    {
        enum class Property
        {
            Position,
            Rotation,
            Scale
        };

        size_t Node = 0;
        Property Target = Property::Position;
        bool Stepped = false;
        std::vector<float> Times;
        // A rotation is (x, y, z, w).
        std::vector<Vec4> Values;

        Vec4 Evaluate(float time) const;
    };

    std::string Name;
    float Length = 0;
    bool Loops = false;
    // The moments at which the motion lands a blow or lets a missile go.
    std::vector<float> StrikeTimes;
    std::vector<Track> Tracks;
    // The movement of the node "RootMotion". It is left out of the pose, for whoever owns the object to apply.
    Track Travel;

    // Overwrites what the clip animates. Beyond its length it starts again if it loops, and holds if not.
    void Sample(float time, std::vector<NodePose>& pose) const;
    // How far the figure has travelled since time 0, over all loops.
    Vec3 RootMotion(float time) const;
};
