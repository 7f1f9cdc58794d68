/*
 * Builds a model from an asset's bytes and answers questions about its nodes and clips. Poses are
 * lists parallel to Nodes: RestPose makes one, clips may alter it, and NodeMatrices turns it into
 * matrices in model space. The vertex data goes to the graphics context separately, on first use.
 */
#include "engine/gfx/Model.h"

#include "engine/gfx/GltfReader.h"
#include "engine/io/Package.h"

using Kind = VertexAttribute::Kind;

Model::Model()
    : mGeometry(sizeof(Vertex), {{Kind::Float, 3, offsetof(Vertex, Position)},
                                 {Kind::Float, 3, offsetof(Vertex, Normal)},
                                 {Kind::UnitByte, 4, offsetof(Vertex, Color)},
                                 {Kind::Byte, 4, offsetof(Vertex, Bones)},
                                 {Kind::UnitByte, 4, offsetof(Vertex, Weights)}})
{
}

std::shared_ptr<Model> Model::Decode(const AssetFile& file)
{
    try
    {
        std::shared_ptr<Model> model = GltfReader::Read(file.Bytes);
        model->Name = file.Name;
        return model;
    }
    catch (const std::exception& error)
    {
        file.Fail(std::string("not a readable model: ") + error.what());
    }
}

const ModelClip* Model::FindClip(std::string_view name) const
{
    const auto clip = std::ranges::find(Clips, name, &ModelClip::Name);
    return clip == Clips.end() ? nullptr : &*clip;
}

std::optional<size_t> Model::FindNode(std::string_view name) const
{
    const auto node = std::ranges::find(Nodes, name, &Node::Name);
    return node == Nodes.end() ? std::nullopt : std::optional<size_t>(node - Nodes.begin());
}

std::vector<NodePose> Model::RestPose() const
{
    std::vector<NodePose> pose;
    pose.reserve(Nodes.size());
    for (const Node& node : Nodes)
        pose.push_back(node.Rest);
    return pose;
}

std::vector<Mat4> Model::NodeMatrices(const std::vector<NodePose>& pose) const
{
    std::vector<Mat4> matrices;
    matrices.reserve(Nodes.size());
    for (const Node& node : Nodes)
    {
        // The number of matrices so far is the index of this node. A pose with fewer entries than
        // there are nodes throws here.
        const Mat4 local = pose.at(matrices.size()).Matrix();
        // The parent's matrix is already in the list because parents come before their children.
        matrices.push_back(node.Parent ? matrices[*node.Parent] * local : local);
    }
    return matrices;
}

const GeometryBuffer& Model::Geometry() const
{
    // Uploading waits for the first draw, so models can be decoded without a graphics context.
    // Once uploaded, later changes to Vertices or Indices are not picked up here.
    if (!mGeometry.IsUploaded())
        mGeometry.Upload(Vertices, Indices);
    return mGeometry;
}
