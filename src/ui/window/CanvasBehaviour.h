#pragma once

#include "engine/scene/Object.h"

class Animator;
class SubCanvasBehaviour;

// An interface component that is enabled only while its own switch and those of all behaviours above it are on, so
// that a hidden screen does no per-frame work. A subclass that overrides a hook calls the base's first.
class CanvasBehaviour : public Component
{
public:
    // Writing it only stores it; `SetEnabled` hands it down too.
    bool EnabledSelf = true;

    void SetEnabled(bool enable);
    bool IgnoreParent() const { return mIgnoreParent; }
    void SetIgnoreParent(bool ignore);

    void RefreshEnable();
    bool GetParentEnableRecursive() const;
    void RefreshEnabledRecursive(bool parentEnabled);
    // Links this behaviour below the nearest one above it, and adopts those that lie below it.
    void RefreshCanvasBehaviourHierarchy();
    void RegisterSubBehaviour(SubCanvasBehaviour& sub);

protected:
    void OnCreate() override;
    void OnParentChanged() override;
    void OnDestroy() override;
    virtual void OnSetEnabled(bool enable);

private:
    using List = std::vector<Ref<CanvasBehaviour>>;

    // The owner's children, or the roots.
    List& Siblings() const;
    void AdoptFrom(List& candidates);

    static inline List sRootBehaviours;

    Ref<CanvasBehaviour> mOwnerBehaviour;
    List mChildBehaviours;
    std::vector<Ref<SubCanvasBehaviour>> mSubBehaviours;
    bool mIsAwaken = false;
    bool mIgnoreParent = false;
};

// Is enabled and disabled with the `CanvasBehaviour` on its object.
class SubCanvasBehaviour : public Component
{
protected:
    void OnCreate() override;
};

// Switches objects and animators with the `CanvasBehaviour` on its object.
class CanvasBehaviourActiveFollower : public SubCanvasBehaviour
{
public:
    static void Describe(Members<CanvasBehaviourActiveFollower>& m);

    std::vector<Ref<Object>> Objects;
    std::vector<Ref<Animator>> Animators;

private:
    void OnEnable() override { Apply(true); }
    void OnDisable() override { Apply(false); }
    void Apply(bool enable);
};

// Calls another component of its object once a frame, while the screen that they are on is shown.
class CanvasBehaviourUpdater : public CanvasBehaviour
{
public:
    struct ICanvasBehaviourUpdater
    {
        virtual ~ICanvasBehaviourUpdater() = default;
        virtual void UpdateWhileVisible() = 0;
    };

private:
    void OnCreate() override;
    void OnUpdate() override;

    Ref<ICanvasBehaviourUpdater> mUpdateTarget;
};
