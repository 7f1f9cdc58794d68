/*
 * Turns a binary glTF file into a Model. The tinygltf library parses the bytes, and Reader then
 * takes nodes, meshes and clips in that order, since meshes need the nodes' numbers and rest
 * matrices, and clips need the nodes. Everything is mirrored along x on the way, because glTF is
 * right-handed and the engine's projection left-handed. Elements checks the raw numbers against
 * their buffers, and whatever does not fit ends the reading with a std::runtime_error.
 */
#include "engine/gfx/GltfReader.h"

#include "engine/gfx/Model.h"

#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <tiny_gltf.h>

namespace
{
using Track = ModelClip::Track;

// glTF colour factors are linear; vertices store them brightened for display.
constexpr float kDisplayGamma = 2.2f;
constexpr uint8_t kFullByte = 255;
// Mirroring a point negates its x. Rotations, as x, y, z, w, negate y and z instead: a turn about
// x looks the same in the mirror, while turns about y and z reverse.
const Vec4 kMirrorPoint(-1, 1, 1, 1);
const Vec4 kMirrorRotation(1, -1, -1, 1);

void Require(bool condition, const char* problem)
{
    if (!condition)
        throw std::runtime_error(problem);
}

template <class T>
const T& At(const std::vector<T>& list, int index)
{
    // tinygltf marks an absent reference with -1, so this also refuses a missing one that is
    // needed.
    Require(index >= 0 && static_cast<size_t>(index) < list.size(), "it refers to something that it does not hold");
    return list[static_cast<size_t>(index)];
}

Vec4 ToVector(const std::vector<double>& numbers, Vec4 fallback)
{
    // Numbers that the file leaves out keep the fallback's value, so an empty list gives the whole
    // fallback; any beyond four are ignored.
    for (size_t index = 0; index < std::min<size_t>(numbers.size(), 4); ++index)
        fallback[static_cast<int>(index)] = static_cast<float>(numbers[index]);
    return fallback;
}

Mat4 Mirrored(const Mat4& matrix)
{
    // The mirror is its own inverse, so this undoes it, applies the original transform and mirrors
    // again.
    const Mat4 mirror = glm::scale(Mat4(1), Vec3(kMirrorPoint));
    return mirror * matrix * mirror;
}

uint8_t ToByte(float fraction)
{
    // NaN fails the comparison and becomes 0. Adding a half rounds: 0.5 gives 127.5, then 128.
    return static_cast<uint8_t>((fraction > 0 ? std::min(fraction, 1.f) : 0) * kFullByte + 0.5f);
}

// A normalized integer is divided by its type's largest value, so an unsigned byte of 255 reads as
// 1. Copying the bytes avoids an unaligned read.
template <class Stored>
float ReadNumber(const unsigned char* bytes, bool normalized)
{
    Stored value;
    std::memcpy(&value, bytes, sizeof(value));
    return static_cast<float>(value) / (normalized ? static_cast<float>(std::numeric_limits<Stored>::max()) : 1);
}

// The elements of an accessor, checked against the buffer that they lie in.
class Elements
{
public:
    Elements(const tinygltf::Model& file, int index) : mAccessor(At(file.accessors, index))
    {
        const tinygltf::BufferView& view = At(file.bufferViews, mAccessor.bufferView);
        const std::vector<unsigned char>& buffer = At(file.buffers, view.buffer).data;
        // A stride of 0 or less means that the library could not work out the layout. Sparse
        // accessors are refused because their replacement values would go unread.
        Require(mAccessor.ByteStride(view) > 0 && !mAccessor.sparse.isSparse, "an accessor has an unknown layout");
        mStride = static_cast<size_t>(mAccessor.ByteStride(view));
        mWidth = static_cast<size_t>(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(mAccessor.type)));
        mNumberSize =
            static_cast<size_t>(tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(mAccessor.componentType)));
        // The order matters: an empty accessor would wrap Count() - 1, and each number is compared
        // alone before it enters the sum. The last element needs only its own width, not a full
        // stride: 3 elements of 12 bytes at a stride of 16 end at byte 44.
        Require(Count() > 0 && std::max({view.byteOffset, mAccessor.byteOffset, Count(), mStride}) <= buffer.size() &&
                    view.byteOffset + mAccessor.byteOffset + (Count() - 1) * mStride + mWidth * mNumberSize <=
                        buffer.size(),
                "an accessor reaches beyond its buffer");
        mBytes = buffer.data() + view.byteOffset + mAccessor.byteOffset;
    }

    size_t Count() const { return mAccessor.count; }

    float Number(size_t element, size_t component = 0) const
    {
        // The width check also catches a type with too few components, such as pairs where Vector
        // wants three.
        Require(element < mAccessor.count && component < mWidth, "an accessor is too short");
        const unsigned char* bytes = mBytes + element * mStride + component * mNumberSize;
        switch (mAccessor.componentType)
        {
        case TINYGLTF_COMPONENT_TYPE_BYTE: return ReadNumber<int8_t>(bytes, mAccessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return ReadNumber<uint8_t>(bytes, mAccessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_SHORT: return ReadNumber<int16_t>(bytes, mAccessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return ReadNumber<uint16_t>(bytes, mAccessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return ReadNumber<uint32_t>(bytes, false);
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return ReadNumber<float>(bytes, false);
        default: throw std::runtime_error("an accessor has an unknown number type");
        }
    }

    // Three numbers get 1 as their fourth.
    Vec4 Vector(size_t element) const
    {
        // The default fourth number makes a colour without alpha opaque.
        return {Number(element), Number(element, 1), Number(element, 2), mWidth > 3 ? Number(element, 3) : 1};
    }

    size_t Index(size_t element, size_t component, size_t limit) const
    {
        const float index = Number(element, component);
        // Also refuses NaN, for which both comparisons are false; the cast below needs a value in
        // range.
        Require(index >= 0 && index < static_cast<float>(limit), "an index is out of range");
        return static_cast<size_t>(index);
    }

private:
    // Refers into the parsed file, which must outlive this object.
    const tinygltf::Accessor& mAccessor;
    const unsigned char* mBytes = nullptr;
    size_t mStride = 0;
    size_t mWidth = 0;
    size_t mNumberSize = 0;
};

NodePose ReadRestPose(const tinygltf::Node& node)
{
    NodePose pose;
    // A node gives its place either as a matrix or as separate parts. The pose holds only parts,
    // so skew and perspective are dropped.
    if (node.matrix.size() == 16)
    {
        Vec3 skew;
        Vec4 perspective;
        glm::decompose(Mirrored(Mat4(glm::make_mat4(node.matrix.data()))), pose.Scale, pose.Rotation, pose.Position,
                       skew, perspective);
        return pose;
    }
    const Vec4 rotation = ToVector(node.rotation, {0, 0, 0, 1}) * kMirrorRotation;
    pose.Position = Vec3(ToVector(node.translation, Vec4(0)) * kMirrorPoint);
    // glTF puts w last, while this constructor takes it first.
    pose.Rotation = Quat(rotation.w, rotation.x, rotation.y, rotation.z);
    pose.Scale = Vec3(ToVector(node.scale, Vec4(1)));
    return pose;
}

Model::Surface SurfaceOf(const tinygltf::Material& material)
{
    // Blending outranks unlit: a material with both is Translucent. Any other alpha mode is
    // treated like an opaque one.
    if (material.alphaMode == "BLEND")
        return Model::Surface::Translucent;
    return material.extensions.contains("KHR_materials_unlit") ? Model::Surface::Unlit : Model::Surface::Lit;
}

// Holds the state of one reading. Use it for a single Read: a second would meet the same nodes
// again and fail as if they were not a tree.
class Reader
{
public:
    explicit Reader(const tinygltf::Model& file) : mFile(file) {}

    std::shared_ptr<Model> Read()
    {
        ReadNodes();
        mRestMatrices = mModel->NodeMatrices(mModel->RestPose());
        // Goes by the file's node numbers, not by tree order, so these decide the order of parts
        // and bones. Nodes outside the scene are not in the map, and their meshes are skipped.
        for (const auto& [fileIndex, node] : mNodeByFileIndex)
            if (At(mFile.nodes, fileIndex).mesh >= 0)
                ReadMesh(At(mFile.nodes, fileIndex), node);
        // ReadWeights has already narrowed bone numbers to a byte by now, but a model that fails
        // here is never returned.
        Require(mModel->Bones.size() <= Model::kMaxBones, "it has too many bones");
        for (const tinygltf::Animation& animation : mFile.animations)
            mModel->Clips.push_back(ReadClip(animation));
        // Grown a mesh at a time; each model lives for the rest of the run.
        mModel->Vertices.shrink_to_fit();
        mModel->Indices.shrink_to_fit();
        return mModel;
    }

private:
    // How the vertices of one mesh are placed.
    struct Binding
    {
        // Where the mesh's bones start in the model's list.
        size_t FirstBone = 0;
        // Stays 0 for a mesh without a skin.
        size_t JointCount = 0;
        // For a model that never moves: the node's place, baked into the vertices.
        std::optional<Mat4> Baked;
    };

    void ReadNodes()
    {
        // Each entry pairs a node's number in the file with its parent's number in the model.
        // Taking them first in, first out puts every parent before its children in Nodes.
        std::deque<std::pair<int, std::optional<size_t>>> waiting;
        // A file that names no default scene has -1 here and gets its first scene.
        for (const int root : At(mFile.scenes, std::max(mFile.defaultScene, 0)).nodes)
            waiting.emplace_back(root, std::nullopt);
        for (; !waiting.empty(); waiting.pop_front())
        {
            const auto [fileIndex, parent] = waiting.front();
            const tinygltf::Node& node = At(mFile.nodes, fileIndex);
            // The size before the push is the number that this node is about to get. Meeting a
            // node twice, through a shared child or a loop, is refused, which also guarantees that
            // the walk ends.
            Require(mNodeByFileIndex.emplace(fileIndex, mModel->Nodes.size()).second, "its nodes are not a tree");
            for (const int child : node.children)
                waiting.emplace_back(child, mModel->Nodes.size());
            mModel->Nodes.push_back({node.name, parent, ReadRestPose(node)});
        }
    }

    size_t NodeOf(int fileIndex) const
    {
        Require(mNodeByFileIndex.contains(fileIndex), "it uses a node outside its scene");
        return mNodeByFileIndex.at(fileIndex);
    }

    Binding Bind(const tinygltf::Node& fileNode, size_t node)
    {
        // Without skins and animations nothing will move, so the mesh needs no bones.
        if (mFile.skins.empty() && mFile.animations.empty())
            return {.Baked = mRestMatrices[node]};
        if (fileNode.skin < 0)
        {
            // In a model that can move, a mesh without a skin follows its node through one bone of
            // its own.
            mModel->Bones.push_back({.Node = node});
            return {.FirstBone = mModel->Bones.size() - 1};
        }

        const tinygltf::Skin& skin = At(mFile.skins, fileNode.skin);
        // Meshes that share a skin share its bones: emplace leaves a known entry alone, isNew is
        // then false, and the joints are not added again.
        const auto [known, isNew] = mFirstBoneBySkin.emplace(fileNode.skin, mModel->Bones.size());
        Require(!skin.joints.empty(), "a skin has no joints");
        for (size_t joint = 0; isNew && joint < skin.joints.size(); ++joint)
            mModel->Bones.push_back({NodeOf(skin.joints[joint]), ReadInverseBind(skin, joint)});
        return {.FirstBone = known->second, .JointCount = skin.joints.size()};
    }

    Mat4 ReadInverseBind(const tinygltf::Skin& skin, size_t joint) const
    {
        Mat4 matrix(1);
        // Without matrices, glTF takes each one to be the identity.
        if (skin.inverseBindMatrices < 0)
            return matrix;
        const Elements matrices(mFile, skin.inverseBindMatrices);
        // Both sides store matrices column by column, so the numbers copy straight across. Fewer
        // matrices than joints fail in Number.
        for (size_t component = 0; component < 16; ++component)
            glm::value_ptr(matrix)[component] = matrices.Number(joint, component);
        return Mirrored(matrix);
    }

    void ReadMesh(const tinygltf::Node& fileNode, size_t node)
    {
        const Binding binding = Bind(fileNode, node);
        for (const tinygltf::Primitive& primitive : At(mFile.meshes, fileNode.mesh).primitives)
        {
            Require(primitive.mode == TINYGLTF_MODE_TRIANGLES, "a mesh is not made of triangles");
            const tinygltf::Material material =
                primitive.material < 0 ? tinygltf::Material() : At(mFile.materials, primitive.material);
            Model::Part part{.Kind = SurfaceOf(material), .FirstIndex = mModel->Indices.size()};
            const size_t firstVertex = mModel->Vertices.size();
            part.Extent = ReadPositions(primitive, binding);
            // Taken only after ReadPositions, whose appending can move the list's memory and leave
            // an earlier span dangling. The steps below change vertices but add none.
            const std::span vertices = std::span(mModel->Vertices).subspan(firstVertex);
            ReadColors(primitive, ToVector(material.pbrMetallicRoughness.baseColorFactor, Vec4(1)), vertices);
            if (!binding.Baked)
                ReadWeights(primitive, binding, vertices);
            ReadTriangles(primitive, firstVertex, vertices.size());
            // Whatever ReadTriangles appended since FirstIndex belongs to this part.
            part.IndexCount = mModel->Indices.size() - part.FirstIndex;
            mModel->Parts.push_back(part);
        }
    }

    std::optional<Elements> Attribute(const tinygltf::Primitive& primitive, const std::string& name) const
    {
        const auto found = primitive.attributes.find(name);
        return found == primitive.attributes.end() ? std::nullopt : std::optional(Elements(mFile, found->second));
    }

    Bounds ReadPositions(const tinygltf::Primitive& primitive, const Binding& binding)
    {
        const std::optional<Elements> positions = Attribute(primitive, "POSITION");
        const std::optional<Elements> normals = Attribute(primitive, "NORMAL");
        Require(positions.has_value(), "a mesh has no positions");
        // An identity matrix would change nothing, so the work per vertex is skipped.
        const bool moved = binding.Baked && *binding.Baked != Mat4(1);
        Bounds extent;
        for (size_t index = 0; index < positions->Count(); ++index)
        {
            // A mesh without normals gets ones that point up.
            Model::Vertex vertex{Vec3(positions->Vector(index)),
                                 normals ? Vec3(normals->Vector(index)) : Vec3(0, 1, 0)};
            // Mirrored before the baked matrix is applied, since that matrix comes from poses that
            // are mirrored already.
            vertex.Position.x = -vertex.Position.x;
            vertex.Normal.x = -vertex.Normal.x;
            if (moved)
            {
                vertex.Position = Vec3(*binding.Baked * Vec4(vertex.Position, 1));
                // A fourth number of 0 keeps the node's position out of the direction; normalizing
                // undoes the change of length by its scale.
                vertex.Normal = Math::Normalized(Vec3(*binding.Baked * Vec4(vertex.Normal, 0)));
            }
            extent.Include(vertex.Position);
            mModel->Vertices.push_back(vertex);
        }
        return extent;
    }

    void ReadColors(const tinygltf::Primitive& primitive, Vec4 factor, std::span<Model::Vertex> vertices) const
    {
        const std::optional<Elements> colors = Attribute(primitive, "COLOR_0");
        // A linear 0.5 becomes about 0.73 and is stored as 186. Alpha is coverage, not light, so
        // it skips this curve.
        const auto display = [](float linear) { return ToByte(std::pow(linear, 1 / kDisplayGamma)); };
        for (size_t index = 0; index < vertices.size(); ++index)
        {
            const Vec4 color = colors ? colors->Vector(index) * factor : factor;
            vertices[index].Color = {display(color.r), display(color.g), display(color.b), ToByte(color.a)};
        }
    }

    void ReadWeights(const tinygltf::Primitive& primitive, const Binding& binding, std::span<Model::Vertex> vertices)
    {
        const std::optional<Elements> joints = Attribute(primitive, "JOINTS_0");
        const std::optional<Elements> weights = Attribute(primitive, "WEIGHTS_0");
        // If the skin or either attribute is missing, each vertex follows the binding's first bone
        // at full weight.
        const bool skinned = binding.JointCount > 0 && joints && weights;
        for (size_t index = 0; index < vertices.size(); ++index)
        {
            Model::Vertex& vertex = vertices[index];
            for (size_t slot = 0; slot < (skinned ? vertex.Bones.size() : 1); ++slot)
            {
                vertex.Weights[slot] = skinned ? ToByte(weights->Number(index, slot)) : kFullByte;
                // An unused slot may hold a meaningless joint number, so it is neither checked nor
                // counted in a bone's box. Tiny weights end here too: 0.001 rounds to 0.
                if (vertex.Weights[slot] == 0)
                    continue;
                const size_t bone = binding.FirstBone + (skinned ? joints->Index(index, slot, binding.JointCount) : 0);
                vertex.Bones[slot] = static_cast<uint8_t>(bone);
                // Each bone gathers the box of the vertices that it moves, as they are before
                // posing.
                mModel->Bones[bone].Vertices.Include(vertex.Position);
                // One vertex with weight beyond its first slot is enough to set this for the whole
                // model.
                mModel->BlendsBones |= slot > 0;
            }
        }
    }

    void ReadTriangles(const tinygltf::Primitive& primitive, size_t firstVertex, size_t vertexCount)
    {
        const auto indices = primitive.indices < 0 ? std::nullopt : std::optional(Elements(mFile, primitive.indices));
        // Leftovers that make no full triangle are dropped: 7 indices count as 6. Without indices,
        // the vertices are taken in order.
        const size_t count = (indices ? indices->Count() : vertexCount) / 3 * 3;
        for (size_t index = 0; index < count; ++index)
            mModel->Indices.push_back(
                static_cast<uint32_t>(firstVertex + (indices ? indices->Index(index, 0, vertexCount) : index)));
    }

    ModelClip ReadClip(const tinygltf::Animation& animation) const
    {
        ModelClip clip{.Name = animation.name};
        // Looping and strike times come from custom data on the animation; without it the clip
        // keeps its defaults.
        if (animation.extras.IsObject())
        {
            clip.Loops = animation.extras.Get("loop").Get<bool>();
            const tinygltf::Value& strikes = animation.extras.Get("strikes");
            for (int index = 0; index < static_cast<int>(strikes.ArrayLen()); ++index)
                clip.StrikeTimes.push_back(static_cast<float>(strikes.Get(index).GetNumberAsDouble()));
        }
        for (const tinygltf::AnimationChannel& channel : animation.channels)
        {
            // These channels drive morph targets, which have no counterpart among the tracks read
            // here.
            if (channel.target_path == "weights")
                continue;
            Track track = ReadTrack(channel, At(animation.samplers, channel.sampler));
            // Safe on an empty list never arises, as Elements refuses an accessor without
            // elements; the last key is also the latest.
            clip.Length = std::max(clip.Length, track.Times.back());
            // The position track of this node is kept apart as the clip's travel, so it is not
            // among Tracks. Its rotation and scale stay ordinary tracks.
            if (track.Target == Track::Property::Position && mModel->Nodes[track.Node].Name == "RootMotion")
                clip.Travel = std::move(track);
            else
                clip.Tracks.push_back(std::move(track));
        }
        return clip;
    }

    Track ReadTrack(const tinygltf::AnimationChannel& channel, const tinygltf::AnimationSampler& sampler) const
    {
        Track track{.Node = NodeOf(channel.target_node), .Stepped = sampler.interpolation == "STEP"};
        // Stays in force for translation, which mirrors like a point. Scale has no direction, so
        // it is multiplied by 1.
        Vec4 mirror = kMirrorPoint;
        if (channel.target_path == "rotation")
            std::tie(track.Target, mirror) = std::pair(Track::Property::Rotation, kMirrorRotation);
        else if (channel.target_path == "scale")
            std::tie(track.Target, mirror) = std::pair(Track::Property::Scale, Vec4(1));

        const Elements times(mFile, sampler.input);
        const Elements values(mFile, sampler.output);
        // A spline keeps each value between its two tangents.
        const bool spline = sampler.interpolation == "CUBICSPLINE";
        // With a spline, key 2 reads element 7, the middle of its three, and the tangents are
        // dropped. Times must rise strictly, so two keys never share one.
        for (size_t key = 0; key < times.Count(); ++key)
        {
            const float time = times.Number(key);
            Require(std::isfinite(time) && (key == 0 || time > track.Times.back()), "a clip's keys are out of order");
            track.Times.push_back(time);
            track.Values.push_back(values.Vector(spline ? key * 3 + 1 : key) * mirror);
        }
        return track;
    }

    const tinygltf::Model& mFile;
    std::shared_ptr<Model> mModel = std::make_shared<Model>();
    // From a node's number in the file to its number in the model.
    std::map<int, size_t> mNodeByFileIndex;
    std::map<int, size_t> mFirstBoneBySkin;
    // Where each node is at rest, by its number in the model.
    std::vector<Mat4> mRestMatrices;
};

// A model is one file: it may not open others, and its pictures are not used.
void Confine(tinygltf::TinyGLTF& loader)
{
    loader.SetFsCallbacks({});
    // Reports success without decoding, so that no picture can make the loading fail.
    loader.SetImageLoader([](auto...) { return true; }, nullptr);
}
} // namespace

std::shared_ptr<Model> GltfReader::Read(std::string_view bytes)
{
    tinygltf::TinyGLTF loader;
    Confine(loader);
    tinygltf::Model file;
    std::string error;
    std::string warning;
    if (!loader.LoadBinaryFromMemory(&file, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<unsigned>(bytes.size())))
        throw std::runtime_error(error);
    // Reader only refers to `file`, so it has to finish while that is alive; the model keeps
    // copies.
    return Reader(file).Read();
}
