/*
 * Turns a built model into the bytes of a binary glTF file. A Writer fills one tinygltf model:
 * bones first, then the mesh, then the clips, because joints, parents and animation channels
 * address nodes by bone index. Vertex, index and key data pass through AddAccessor, which appends
 * them to one shared buffer and answers an accessor index for the caller to store. Positions,
 * normals, rotations and bind matrices are mirrored in x on the way, and the triangles are
 * reversed to match.
 */
#include "tools/packer/models/GltfWriter.h"

#include "tools/packer/models/ModelBuilder.h"

#include <sstream>
#include <tiny_gltf.h>

namespace
{
using Property = ModelClip::Track::Property;

constexpr float kDisplayGamma = 2.2f;
constexpr const char* kUnlit = "KHR_materials_unlit";
constexpr int kFloat = TINYGLTF_COMPONENT_TYPE_FLOAT;
constexpr int kVertices = TINYGLTF_TARGET_ARRAY_BUFFER;

// Negating x is its own inverse, so the same mirror can stand on both sides of a matrix in
// AddSkeleton.
Vec3 Mirrored(Vec3 point)
{
    return {-point.x, point.y, point.z};
}

// A mirror in x keeps the turn about x and reverses those about y and z: a quarter turn about y,
// (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
Vec4 MirroredRotation(Vec4 rotation)
{
    return {rotation.x, -rotation.y, -rotation.z, rotation.w};
}

std::vector<double> Numbers(Vec3 vector)
{
    return {vector.x, vector.y, vector.z};
}

glm::u16vec4 Linear(const Color& color)
{
    const Vec4 linear(glm::pow(Vec3(color.R, color.G, color.B), Vec3(kDisplayGamma)), color.A);
    return glm::u16vec4(linear * 65535.f + 0.5f);
}

template <class From, class Convert>
auto Converted(const std::vector<From>& list, Convert convert)
{
    std::vector<std::invoke_result_t<Convert, From>> result(list.size());
    std::ranges::transform(list, result.begin(), convert);
    return result;
}

class Writer
{
public:
    explicit Writer(const BuiltModel& model) : mModel(model), mBones(model.Skeleton.Bones()) {}

    std::string Write()
    {
        mFile.asset.version = "2.0";
        // The buffer and the scene have to exist before the first AddAccessor and AddRoot, which
        // use index 0 of each.
        mFile.buffers.emplace_back();
        mFile.scenes.emplace_back();
        mFile.defaultScene = 0;
        if (!mBones.empty())
            AddSkeleton();
        AddMesh();
        for (const ModelClip& clip : mModel.Skeleton.Clips())
            AddClip(clip);

        std::ostringstream stream;
        tinygltf::TinyGLTF().WriteGltfSceneToStream(&mFile, stream, false, true);
        return stream.str();
    }

private:
    // Vertex and index data get a view each; data without a target joins the last view if that has
    // no target either. The new accessor is the last one, so callers set its bounds and its
    // normalized flag through accessors.back() before they add another.
    template <class Element>
    int AddAccessor(const std::vector<Element>& elements, int type, int componentType, int target = 0)
    {
        constexpr size_t kAlignment = 4;
        std::vector<unsigned char>& data = mFile.buffers[0].data;
        const size_t size = elements.size() * sizeof(Element);
        // Animation data shares one view, which keeps the file's index short.
        if (target != 0 || mFile.bufferViews.empty() || mFile.bufferViews.back().target != 0)
        {
            tinygltf::BufferView& view = mFile.bufferViews.emplace_back();
            view.buffer = 0;
            view.byteOffset = data.size();
            view.target = target;
        }
        tinygltf::Accessor& accessor = mFile.accessors.emplace_back();
        accessor.bufferView = static_cast<int>(mFile.bufferViews.size()) - 1;
        // The view's old length becomes the accessor's offset: after 128 bytes of matrices, 40
        // bytes of times start at 128 and the next values at 168. The padding added below is not
        // counted in that length, so elements without a target need a size divisible by four, or
        // later offsets would fall short of their data.
        accessor.byteOffset =
            std::exchange(mFile.bufferViews.back().byteLength, mFile.bufferViews.back().byteLength + size);
        accessor.type = type;
        accessor.componentType = componentType;
        accessor.count = elements.size();

        const auto* bytes = reinterpret_cast<const unsigned char*>(elements.data());
        data.insert(data.end(), bytes, bytes + size);
        // Rounds up to a multiple of four, 10 bytes to 12, so that the next view starts aligned.
        data.resize((data.size() + kAlignment - 1) / kAlignment * kAlignment);
        return static_cast<int>(mFile.accessors.size()) - 1;
    }

    // The index is taken before the node is added, so it is the new node's own. The reference
    // holds only until another node is added, since the vector may move.
    tinygltf::Node& AddRoot(std::string name)
    {
        mFile.scenes[0].nodes.push_back(static_cast<int>(mFile.nodes.size()));
        mFile.nodes.emplace_back().name = std::move(name);
        return mFile.nodes.back();
    }

    // The bones are the first nodes, so a bone's index is its node's.
    void AddSkeleton()
    {
        const Mat4 mirror = glm::scale(Mat4(1), Vec3(-1, 1, 1));
        tinygltf::Skin& skin = mFile.skins.emplace_back();
        std::vector<Mat4> inverseBinds;
        for (size_t bone = 0; bone < mBones.size(); ++bone)
        {
            const NodePose rest = mModel.Skeleton.RestPose(bone);
            tinygltf::Node& node = mFile.nodes.emplace_back();
            node.name = mBones[bone].Name;
            node.translation = Numbers(Mirrored(rest.Position));
            node.rotation = {rest.Rotation.x, -rest.Rotation.y, -rest.Rotation.z, rest.Rotation.w};
            // A parent has to come before its children in the list of bones, because its node must
            // already exist here.
            if (mBones[bone].Parent)
                mFile.nodes[*mBones[bone].Parent].children.push_back(static_cast<int>(bone));
            skin.joints.push_back(static_cast<int>(bone));
            // The first mirror takes a point back to the engine's space, and the last one returns
            // the result to glTF's. The inverse can leave the corner slightly off 1, where glTF
            // wants it exact, so it is set afterwards.
            inverseBinds.push_back(mirror * glm::inverse(mBones[bone].Bind()) * mirror);
            inverseBinds.back()[3][3] = 1;
        }
        skin.inverseBindMatrices = AddAccessor(inverseBinds, TINYGLTF_TYPE_MAT4, kFloat);

        // Bone 0 is taken as the root from which the others hang. The size goes on this node
        // because glTF ignores the transform of a skinned mesh's own node.
        tinygltf::Node& top = AddRoot("Skeleton");
        top.children = {0};
        top.scale = Numbers(Vec3(mModel.Size));
    }

    void AddMesh()
    {
        tinygltf::Node& node = AddRoot("Mesh");
        node.mesh = 0;
        if (mBones.empty())
            node.scale = Numbers(Vec3(mModel.Size));
        else
            node.skin = 0;

        mFile.meshes.emplace_back();
        for (const auto& [key, piece] : mModel.Pieces)
        {
            tinygltf::Primitive primitive = PrimitiveOf(piece);
            primitive.material = MaterialOf(key.first);
            mFile.meshes[0].primitives.push_back(std::move(primitive));
        }
    }

    // Makes a surface's material on first use. The count of materials so far is the index at which
    // the new one lands.
    int MaterialOf(Model::Surface surface)
    {
        const auto [known, isNew] = mMaterials.emplace(surface, static_cast<int>(mFile.materials.size()));
        if (!isNew)
            return known->second;
        tinygltf::Material& material = mFile.materials.emplace_back();
        // glTF reads a missing metallic factor as 1, which is full metal.
        material.pbrMetallicRoughness.metallicFactor = 0;
        material.doubleSided = surface == Model::Surface::Translucent;
        if (surface == Model::Surface::Translucent)
            material.alphaMode = "BLEND";
        // Translucent surfaces are unlit too. The list is assigned, not appended to, so two unlit
        // materials still name the extension once.
        if (surface != Model::Surface::Lit)
        {
            material.extensions[kUnlit] = tinygltf::Value(tinygltf::Value::Object());
            mFile.extensionsUsed = {kUnlit};
        }
        return known->second;
    }

    // Reversing the whole index list also puts the last triangle first: 0 1 2 3 4 5 becomes 5 4 3
    // 2 1 0, which is harmless since each triangle keeps its own three corners.
    tinygltf::Primitive PrimitiveOf(const BuiltModel::Piece& piece)
    {
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        std::map<std::string, int>& attributes = primitive.attributes;

        const std::vector<Vec3> positions = Converted(piece.Positions, Mirrored);
        // glTF requires bounds for positions. They are measured after mirroring, which changes the
        // least and greatest x.
        Bounds extent;
        for (const Vec3& position : positions)
            extent.Include(position);
        attributes["POSITION"] = AddAccessor(positions, TINYGLTF_TYPE_VEC3, kFloat, kVertices);
        mFile.accessors.back().minValues = Numbers(extent.Min);
        mFile.accessors.back().maxValues = Numbers(extent.Max);
        attributes["NORMAL"] = AddAccessor(Converted(piece.Normals, Mirrored), TINYGLTF_TYPE_VEC3, kFloat, kVertices);
        attributes["COLOR_0"] = AddAccessor(Converted(piece.Colors, Linear), TINYGLTF_TYPE_VEC4,
                                            TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, kVertices);
        mFile.accessors.back().normalized = true;
        if (!mBones.empty())
        {
            // Each vertex follows a single bone: its first weight of 255 reads as 1 once
            // normalized, and the other three are zero.
            const auto alone = [](uint8_t value) { return glm::u8vec4(value, 0, 0, 0); };
            attributes["JOINTS_0"] = AddAccessor(Converted(piece.Bones, alone), TINYGLTF_TYPE_VEC4,
                                                 TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, kVertices);
            attributes["WEIGHTS_0"] = AddAccessor(std::vector(positions.size(), alone(255)), TINYGLTF_TYPE_VEC4,
                                                  TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, kVertices);
            mFile.accessors.back().normalized = true;
        }

        // Mirroring turns the triangles inside out; reversing their corners turns them back.
        primitive.indices = AddAccessor(std::vector(piece.Indices.rbegin(), piece.Indices.rend()), TINYGLTF_TYPE_SCALAR,
                                        TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        return primitive;
    }

    // All of a clip's tracks have the same times.
    void AddClip(const ModelClip& clip)
    {
        using tinygltf::Value;
        tinygltf::Animation animation;
        animation.name = clip.Name;
        Value::Object extras{{"loop", Value(clip.Loops)}};
        if (!clip.StrikeTimes.empty())
            extras["strikes"] = Value(Converted(clip.StrikeTimes, [](float time) { return Value(double{time}); }));
        animation.extras = Value(extras);

        // The times are written once, from the first track, so a clip needs at least one. The
        // bounds are stated, not measured: the keys have to run from 0 to the clip's length.
        const int times = AddAccessor(clip.Tracks.front().Times, TINYGLTF_TYPE_SCALAR, kFloat);
        mFile.accessors.back().minValues = {0};
        mFile.accessors.back().maxValues = {clip.Length};
        for (const ModelClip::Track& track : clip.Tracks)
        {
            tinygltf::AnimationChannel& channel = animation.channels.emplace_back();
            channel.sampler = static_cast<int>(animation.samplers.size());
            channel.target_node = static_cast<int>(track.Node);
            tinygltf::AnimationSampler& sampler = animation.samplers.emplace_back();
            sampler.input = times;
            std::tie(channel.target_path, sampler.output) = AddValues(track);
        }
        mFile.animations.push_back(std::move(animation));
    }

    // Scale stays as it is, because a mirror on both sides of a scale along the axes cancels out.
    std::pair<const char*, int> AddValues(const ModelClip::Track& track)
    {
        if (track.Target == Property::Rotation)
            return {"rotation", AddAccessor(Converted(track.Values, MirroredRotation), TINYGLTF_TYPE_VEC4, kFloat)};
        const bool moves = track.Target == Property::Position;
        const auto vector = [=](Vec4 value) { return moves ? Mirrored(Vec3(value)) : Vec3(value); };
        return {moves ? "translation" : "scale",
                AddAccessor(Converted(track.Values, vector), TINYGLTF_TYPE_VEC3, kFloat)};
    }

    const BuiltModel& mModel;
    const std::vector<Rig::Bone>& mBones;
    tinygltf::Model mFile;
    std::map<Model::Surface, int> mMaterials;
};
} // namespace

std::string GltfWriter::Write(const BuiltModel& model)
{
    return Writer(model).Write();
}
