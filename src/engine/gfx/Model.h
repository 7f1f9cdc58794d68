#pragma once

#include "engine/gfx/Bounds.h"
#include "engine/gfx/GeometryBuffer.h"
#include "engine/gfx/ModelClip.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>

struct AssetFile;

// A vertex-coloured 3D model with its skeleton and clips. x points right, y up and z forward.
class Model
{
public:
    static constexpr size_t kMaxBones = 48;

    struct Node
    {
        std::string Name;
        // Parents come before their children.
        std::optional<size_t> Parent;
        NodePose Rest;
    };

    // A node that vertices follow.
    struct Bone
    {
        size_t Node = 0;
        Mat4 InverseBind{1};
        Bounds Vertices;
    };

    struct Vertex
    {
        Vec3 Position;
        Vec3 Normal;
        std::array<uint8_t, 4> Color{};
        std::array<uint8_t, 4> Bones{};
        std::array<uint8_t, 4> Weights{};
    };

    enum class Surface
    {
        Lit,
        Unlit,
        // Unlit, and blended by its vertices' alpha.
        Translucent
    };

    struct Part
    {
        Surface Kind = Surface::Lit;
        size_t FirstIndex = 0;
        size_t IndexCount = 0;
        Bounds Extent;
    };

    static constexpr std::string_view kExtensions[] = {".glb"};
    static std::shared_ptr<Model> Decode(const AssetFile& file);

    Model();

    // Null when there is no clip of that name.
    const ModelClip* FindClip(std::string_view name) const;
    std::optional<size_t> FindNode(std::string_view name) const;
    std::vector<NodePose> RestPose() const;
    // The matrix from each node's space to the model's.
    std::vector<Mat4> NodeMatrices(const std::vector<NodePose>& pose) const;
    // Needs a graphics context.
    const GeometryBuffer& Geometry() const;

    std::string Name;
    std::vector<Node> Nodes;
    // Empty for a model that never moves.
    std::vector<Bone> Bones;
    // Some vertex follows more than one bone.
    bool BlendsBones = false;
    std::vector<Vertex> Vertices;
    std::vector<uint32_t> Indices;
    std::vector<Part> Parts;
    std::vector<ModelClip> Clips;

private:
    mutable GeometryBuffer mGeometry;
};
