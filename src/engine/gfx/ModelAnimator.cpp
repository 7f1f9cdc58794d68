/*
 * Turns weighted clip samples into a pose for a ModelRenderer and places sockets on the posed
 * nodes. Play and SetLayer merely store samples and mark the pose stale; Apply later blends them,
 * hands the node matrices to the renderer and moves the sockets. With a window, the animation
 * phase applies every enabled animator; otherwise the work waits until someone calls Apply, as
 * ModelRenderer::WorldBounds does.
 */
#include "engine/gfx/ModelAnimator.h"

#include "engine/gfx/ModelRenderer.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Frame.h"
#include "engine/runtime/Time.h"

REGISTER_COMPONENT(BoneSocket);
REGISTER_COMPONENT(ModelAnimator);

namespace
{
std::vector<Ref<ModelAnimator>> sEnabled;

// A window draws every frame, and its late updates should see the sockets where they will be drawn.
const Frame::Hook kPose(Frame::Phase::Animation, [] {
    if (Application::Instance().HasWindow())
        ModelAnimator::ApplyAll();
});

void BlendPose(std::vector<NodePose>& pose, std::vector<NodePose> other, float amount)
{
    // Replacing the pose outright also covers the first sample of a layer, whose target is still
    // empty and would give the loop nothing to blend.
    if (amount >= 1)
        pose = std::move(other);
    else
        for (size_t node = 0; node < pose.size(); ++node)
            pose[node].BlendTowards(other[node], amount);
}
} // namespace

void BoneSocket::Describe(Members<BoneSocket>& m)
{
    m.Base<Component>().Optional("bone", &BoneSocket::Bone);
}

void ModelAnimator::Describe(Members<ModelAnimator>& m)
{
    m.Base<Component>().Optional("play", &ModelAnimator::mPlaying).Action(NAMED(Play));
}

void ModelAnimator::ApplyAll()
{
    for (const Ref<ModelAnimator>& animator : sEnabled)
        animator->Apply();
}

void ModelAnimator::OnEnable()
{
    sEnabled.push_back(this);
    // Enabling again restarts the clip from time 0.
    if (!mPlaying.empty())
        Play(mPlaying);
}

void ModelAnimator::OnDisable()
{
    std::erase(sEnabled, Ref(this));
}

void ModelAnimator::OnUpdate()
{
    if (mPlaying.empty())
        return;
    mPlayTime += Time::Delta();
    // The clip is looked up anew each update, so the sample follows a change of the renderer's
    // model. A name the model lacks gives a null clip, which Blend skips.
    SetLayer(0, 1, std::array{Sample{FindClip(mPlaying), mPlayTime}});
}

Ref<ModelRenderer> ModelAnimator::FindRenderer() const
{
    return GetInChildren<ModelRenderer>(true);
}

const ModelClip* ModelAnimator::FindClip(std::string_view name) const
{
    const Ref<ModelRenderer> renderer = FindRenderer();
    return renderer && renderer->Source ? renderer->Source->FindClip(name) : nullptr;
}

void ModelAnimator::SetLayer(size_t layer, float weight, std::span<const Sample> samples)
{
    // The checked access throws for a layer out of range, before the unchecked one below. Samples
    // hold plain pointers into the model's clips, so that model must outlive them.
    mLayers.at(layer).Weight = weight;
    mLayers[layer].Samples.assign(samples.begin(), samples.end());
    mStale = true;
}

void ModelAnimator::Play(const std::string& clip)
{
    mPlaying = clip;
    mPlayTime = 0;
    SetLayer(0, 1, std::array{Sample{FindClip(clip)}});
}

void ModelAnimator::Apply()
{
    if (!std::exchange(mStale, false))
        return;
    const Ref<ModelRenderer> renderer = FindRenderer();
    if (!renderer || !renderer->Source)
        return;
    const Model& model = *renderer->Source;
    const std::vector<Mat4> nodes = model.NodeMatrices(Blend(model));
    renderer->SetPose(nodes);

    // Multiplies the local matrices from the renderer's object up to, but not including, this one.
    // It stays the identity when both components share an object.
    Mat4 toOwner(1);
    for (const Object* object = &renderer->Owner(); object != &Owner(); object = object->Parent())
        toOwner = object->LocalMatrix() * toOwner;
    MoveSockets(model, nodes, toOwner);
}

std::vector<NodePose> ModelAnimator::Blend(const Model& model) const
{
    const std::vector<NodePose> rest = model.RestPose();
    std::vector<NodePose> pose = rest;
    for (const Layer& layer : mLayers)
    {
        std::vector<NodePose> mix;
        float total = 0;
        for (const Sample& sample : layer.Samples)
        {
            if (!sample.Clip || sample.Weight <= 0 || layer.Weight <= 0)
                continue;
            // Each sample starts from the rest pose, so nodes its clip doesn't animate are blended
            // as resting.
            std::vector<NodePose> sampled = rest;
            sample.Clip->Sample(sample.Time, sampled);
            total += sample.Weight;
            // Dividing by the running total yields a weighted mean. Weights 1, 1 and 2 blend by 1,
            // 0.5 and 0.5, which leaves shares of 1/4, 1/4 and 1/2.
            BlendPose(mix, std::move(sampled), sample.Weight / total);
        }
        // A layer without a usable sample has an empty mix and must leave the layers below as they
        // are.
        if (total > 0)
            BlendPose(pose, std::move(mix), layer.Weight);
    }
    return pose;
}

void ModelAnimator::MoveSockets(const Model& model, const std::vector<Mat4>& nodes, const Mat4& toOwner) const
{
    for (int index = 0; index < Owner().ChildCount(); ++index)
    {
        Object& child = Owner().Child(index);
        const Ref<BoneSocket> socket = child.Get<BoneSocket>();
        const auto node = socket ? model.FindNode(socket->Bone.empty() ? child.Name() : socket->Bone) : std::nullopt;
        if (!node)
            continue;
        const Mat4 place = toOwner * nodes[*node];
        // The first three columns are the node's axes in the owner's space; their lengths give the
        // scale.
        const Vec3 x(place[0]), y(place[1]), z(place[2]);
        child.SetLocalPosition(Vec3(place[3]));
        child.SetLocalRotation(Math::LookRotation(z, y));
        child.SetLocalScale({glm::length(x), glm::length(y), glm::length(z)});
    }
}
