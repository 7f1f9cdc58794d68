/*
 * Builds a skeleton from description lines and turns the motions assigned to it into sampled
 * clips. Apply takes the lines one at a time, and a bone must come before the lines that name it
 * as parent or give it a stance. Clips then reads the keys of a motion, fills in its start and
 * end, runs curves through them and samples these into tracks. The rig keeps pointers into the
 * ModelLibrary, which must live until the clips are made.
 */
#include "tools/packer/models/Rig.h"

#include "engine/anim/Curve.h"
#include "engine/anim/KeyText.h"

namespace
{
using Property = ModelClip::Track::Property;
using Keys = std::map<float, Vec3>;

constexpr float kSamplesPerSecond = 24;
const Vec3 kMirrorPoint(-1, 1, 1);
// Mirroring left to right keeps a turn about x and reverses those about y and z: (10, 20, 30)
// becomes (10, -20, -30).
const Vec3 kMirrorTurn(1, -1, -1);

// "ArmR" and "ArmL" are each other's; any other name is its own.
std::string OtherSide(std::string name)
{
    if (name.ends_with('R') || name.ends_with('L'))
        name.back() = name.back() == 'R' ? 'L' : 'R';
    return name;
}

Keys ReadKeys(const Statement& line)
try
{
    Keys keys;
    for (const KeyText& key : KeyText::ParseList(line.Rest))
    {
        if (key.Words.size() != 3)
            line.Fail("a key is a time, a colon and three numbers");
        // Two keys at the same time share an entry, and the later one wins.
        for (int axis = 0; axis < 3; ++axis)
            keys[key.Time][axis] = KeyText::ParseNumber(key.Words[static_cast<size_t>(axis)]);
    }
    if (keys.empty())
        line.Fail("there are no keys");
    return keys;
}
catch (const std::invalid_argument& error)
{
    line.Fail(error.what());
}

std::array<Curve, 3> Smooth(const Keys& keys)
{
    std::array<Curve, 3> curves;
    for (int axis = 0; axis < 3; ++axis)
    {
        std::string text;
        for (const auto& [time, value] : keys)
            text += fmt::format("{}{}: {}", text.empty() ? "" : ", ", time, value[axis]);
        curves[static_cast<size_t>(axis)] = Curve::Parse(text);
    }
    return curves;
}

Property PropertyOf(const Statement& line)
{
    if (line.Verb.ends_with(".move"))
        return Property::Position;
    if (line.Verb.ends_with(".scale"))
        return Property::Scale;
    if (line.Verb.find('.') != std::string::npos)
        line.Fail("a bone has .move and .scale, and turns without either");
    return Property::Rotation;
}

Vec4 TrackValue(Property property, Vec3 value, const NodePose& rest)
{
    // A move is an offset from the rest position, while a scale or a turn replaces the resting one
    // outright.
    if (property != Property::Rotation)
        return {property == Property::Position ? rest.Position + value : value, 1};
    const Quat turn = Math::FromEuler(value);
    return {turn.x, turn.y, turn.z, turn.w};
}
} // namespace

Mat4 Rig::Bone::Bind() const
{
    return NodePose{Position, Math::FromEuler(Turn)}.Matrix();
}

bool Rig::Apply(const Statement& line, const ModelLibrary& library)
{
    if (line.Verb == "bone")
        AddBone(line);
    else if (line.Verb == "stance")
        mBones[Require(line.Name(0), line)].Stance = line.Point(0);
    else if (line.Verb == "clip")
        for (const auto& [clip, motion] : line.Options)
            mMotions[clip] = &library.Require("motion", motion, line);
    else
        return false;
    return true;
}

void Rig::AddBone(const Statement& line)
{
    line.Allow("turn unit");
    if (Find(line.Name(0)))
        line.Fail("the rig has that bone already");
    Bone bone{.Name = line.Name(0), .Position = line.Point(0), .Unit = line.Number("unit", 1)};
    bone.Stance = bone.Turn = line.Triple("turn", Vec3(0));
    // The first bone is the root. A later one must name a parent that is already in the list, so
    // parents come before their children.
    if (!mBones.empty())
        bone.Parent = Require(line.Name(1), line);
    mBones.push_back(bone);

    // A right-hand bone brings its left twin at once, so when ArmR hangs from ShoulderR, ShoulderL
    // is already there to be the parent of ArmL.
    if (bone.Parent && bone.Name.ends_with('R'))
        mBones.push_back({OtherSide(bone.Name), Opposite(*bone.Parent), bone.Position * kMirrorPoint,
                          bone.Turn * kMirrorTurn, bone.Turn * kMirrorTurn, bone.Unit});
}

std::optional<size_t> Rig::Find(std::string_view name) const
{
    for (size_t bone = 0; bone < mBones.size(); ++bone)
        if (mBones[bone].Name == name)
            return bone;
    return std::nullopt;
}

size_t Rig::Require(const std::string& name, const Statement& user) const
{
    const std::optional<size_t> bone = Find(name);
    if (!bone)
        user.Fail("the rig has no bone " + name);
    return *bone;
}

size_t Rig::Opposite(size_t bone) const
{
    return bone < mBones.size() ? Find(OtherSide(mBones[bone].Name)).value_or(bone) : bone;
}

NodePose Rig::RestPose(size_t index) const
{
    const Bone& bone = mBones[index];
    // Bone positions are in the model's space, so the parent's is taken off: a bone at height 1.5
    // under a parent at 1 rests at 0.5.
    return {bone.Position - (bone.Parent ? mBones[*bone.Parent].Position : Vec3(0)), Math::FromEuler(bone.Stance)};
}

std::vector<ModelClip> Rig::Clips() const
{
    std::vector<ModelClip> clips;
    for (const auto& [name, motion] : mMotions)
        clips.push_back(Sample(name, *motion));
    return clips;
}

ModelClip Rig::Sample(const std::string& name, const Block& motion) const
{
    const Statement& head = motion.Head;
    head.Allow("length strikes loop hold");
    ModelClip clip{name, head.Number("length", 1), head.Has("loop"), head.List("strikes")};
    for (const Statement& line : motion.Lines)
        AddTracks(clip, line, head.Has("hold"));
    if (clip.Length <= 0 || clip.Tracks.empty())
        head.Fail("the motion moves nothing");
    return clip;
}

void Rig::AddTracks(ModelClip& clip, const Statement& line, bool holds) const
{
    const Property property = PropertyOf(line);
    std::string name = line.Verb.substr(0, line.Verb.find('.'));
    // "Arm*" moves ArmR and ArmL together, and "Arm~" moves them half a clip apart. The keys are
    // written for the right side.
    const bool alternates = name.ends_with('~');
    const bool bothSides = alternates || name.ends_with('*');
    if (bothSides)
        name.back() = 'R';
    // Rigs share motions, so a motion may name bones that this one lacks.
    const std::optional<size_t> bone = Find(name);
    if (!bone)
        return;

    Keys keys = ReadKeys(line);
    const Vec3 idle = property == Property::Rotation ? mBones[*bone].Stance : Vec3(property == Property::Scale ? 1 : 0);
    // emplace leaves a key that the motion itself has at 0; otherwise the bone starts from idle.
    keys.emplace(0, idle);
    // A loop ends as it began, a held motion keeps its last key, and others return to idle. With
    // length 1 and a single key at 0.5, a held motion repeats that key at 1.
    keys.emplace(clip.Length, clip.Loops ? keys.at(0) : holds ? keys.rbegin()->second : idle);
    const std::array<Curve, 3> curves = Smooth(keys);

    const auto add = [&](size_t node, Vec3 mirror, float lead) {
        ModelClip::Track& track = clip.Tracks.emplace_back(ModelClip::Track{.Node = node, .Target = property});
        const NodePose rest = RestPose(node);
        // Steps are at most 1/24 long and the last ends on the clip's length: 0.9 gives 21.6, so
        // 22 steps and 23 samples.
        const float steps = std::ceil(clip.Length * kSamplesPerSecond);
        for (float step = 0; step <= steps; ++step)
        {
            track.Times.push_back(clip.Length * (step / steps));
            // An alternating side reads half a clip ahead and wraps: with length 1, time 0.75
            // reads 0.25. Without a lead nothing may wrap, since fmod would turn the last sample
            // into the first.
            const float time = lead > 0 ? std::fmod(track.Times.back() + lead, clip.Length) : track.Times.back();
            const Vec3 value(curves[0].Evaluate(time), curves[1].Evaluate(time), curves[2].Evaluate(time));
            track.Values.push_back(TrackValue(property, value * mirror, rest));
        }
    };
    add(*bone, Vec3(1), 0);
    if (bothSides)
        add(Opposite(*bone),
            property == Property::Scale      ? Vec3(1)
            : property == Property::Position ? kMirrorPoint
                                             : kMirrorTurn,
            alternates ? clip.Length / 2 : 0);
}
