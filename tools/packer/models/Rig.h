#pragma once

#include "engine/gfx/ModelClip.h"
#include "tools/packer/models/ModelLibrary.h"

// A skeleton and the motions that it plays.
class Rig
{
public:
    struct Bone
    {
        std::string Name;
        std::optional<size_t> Parent;
        // The bind pose: a place in the model's space, and a turn that only bones without children have.
        Vec3 Position{0};
        Vec3 Turn{0};
        // The turn, in degrees, while no motion says otherwise.
        Vec3 Stance{0};
        // Shapes on this bone are measured in this unit.
        float Unit = 1;

        Mat4 Bind() const;
    };

    // Takes a bone, stance or clip statement; false for any other.
    bool Apply(const Statement& line, const ModelLibrary& library);

    const std::vector<Bone>& Bones() const { return mBones; }
    size_t Require(const std::string& name, const Statement& user) const;
    // The same bone on the other side, or itself.
    size_t Opposite(size_t bone) const;
    NodePose RestPose(size_t bone) const;
    // A track's node is the index of its bone.
    std::vector<ModelClip> Clips() const;

private:
    void AddBone(const Statement& line);
    std::optional<size_t> Find(std::string_view name) const;
    ModelClip Sample(const std::string& name, const Block& motion) const;
    void AddTracks(ModelClip& clip, const Statement& line, bool holds) const;

    std::vector<Bone> mBones;
    std::map<std::string, const Block*> mMotions;
};
