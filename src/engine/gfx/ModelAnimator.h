#pragma once

#include "engine/gfx/Model.h"
#include "engine/scene/Object.h"

class ModelRenderer;

// Makes its object follow a node of the model that the enclosing ModelAnimator poses.
class BoneSocket : public Component
{
public:
    static void Describe(Members<BoneSocket>& m);

    // The node's name; the object's own name when empty. A socket whose node the model lacks stays where it is.
    std::string Bone;
};

// Poses the first ModelRenderer at or below its object from weighted clips, and moves the BoneSockets among its
// children. Setting the clips costs nothing: the pose is worked out only when it is drawn or asked for.
class ModelAnimator : public Component
{
public:
    static constexpr size_t kLayerCount = 2;

    struct Sample
    {
        const ModelClip* Clip = nullptr;
        float Time = 0;
        // Relative to the layer's other samples.
        float Weight = 1;
    };

    static void Describe(Members<ModelAnimator>& m);
    static void ApplyAll();

    // Null when the model has no such clip. Also works on a template's prototype.
    const ModelClip* FindClip(std::string_view name) const;
    // Each layer overrides the ones before it by its weight; under the first lies the rest pose.
    void SetLayer(size_t layer, float weight, std::span<const Sample> samples);
    // For models that no other player drives: runs one clip on the first layer, on game time.
    void Play(const std::string& clip);
    // What `Play` last started.
    const std::string& Playing() const { return mPlaying; }
    // Brings the pose and the sockets up to date. Call it before reading a socket's place outside a window.
    void Apply();

private:
    struct Layer
    {
        float Weight = 0;
        std::vector<Sample> Samples;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    Ref<ModelRenderer> FindRenderer() const;
    std::vector<NodePose> Blend(const Model& model) const;
    void MoveSockets(const Model& model, const std::vector<Mat4>& nodes, const Mat4& toOwner) const;

    std::array<Layer, kLayerCount> mLayers;
    std::string mPlaying;
    float mPlayTime = 0;
    bool mStale = true;
};
