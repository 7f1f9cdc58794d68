#pragma once

#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"

// A node of a scene: it has a name, a place, components and children, and owns the last two.
class Object final : public Entity
{
public:
    // A new empty object; without a parent it is a root of the active scene.
    static Ref<Object> Create(std::string name, Ref<Object> parent = nullptr);
    // The top of a tree that is in no scene and never active, such as a template's.
    static Shared<Object> CreateDetached(std::string name);
    ~Object() override;

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    std::string Path() const override;
    int Layer() const { return mLayer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    // Its own switch.
    bool IsActive() const { return mActive; }
    // Its own and all its ancestors' switches are on.
    bool IsActiveInScene() const { return mActiveInScene; }
    void SetActive(bool active);

    // Takes effect at the end of the frame.
    void Destroy();
    // Runs the hooks and empties every `Ref` now; the memory still goes at the end of the frame.
    void DestroyNow();

    // Null for a root.
    Object* Parent() const { return mParent && !mParent->mIsScene ? mParent : nullptr; }
    Object& Root();
    // True for the object itself too.
    bool IsInside(const Object& ancestor) const;
    // Becomes the last child, keeping its local transform or its place in the world. Null makes it a root.
    void SetParent(Ref<Object> parent, bool keepWorldTransform = false);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void MoveToFirstSibling() { SetSiblingIndex(0); }
    void MoveToLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }
    int ChildCount() const { return static_cast<int>(mChildren.size()); }
    Object& Child(int index) const { return *mChildren.at(index); }
    // A snapshot, safe to walk while the children change.
    std::vector<Ref<Object>> Children() const;
    // By a name or a path of names, such as "Bar/Fill".
    Ref<Object> Find(std::string_view path) const;
    // As `Find`, then the same in each child, depth first.
    Ref<Object> FindDeep(std::string_view path) const;

    template <class T>
    Ref<T> Add()
    {
        return static_cast<T*>(&Add(ComponentType::Of<T>()));
    }
    Component& Add(const ComponentType& type);
    const std::vector<std::shared_ptr<Component>>& Components() const { return mComponents; }

    // The lookups take a component class or an interface, and include this object.
    template <class T>
    Ref<T> Get() const
    {
        return static_cast<T*>(FindComponent(&CastTo<T>));
    }
    template <class T>
    Ref<T> GetOrAdd()
    {
        const Ref<T> existing = Get<T>();
        return existing ? existing : Add<T>();
    }
    template <class T>
    Ref<T> GetInParents() const
    {
        return static_cast<T*>(FindInParents(&CastTo<T>));
    }
    template <class T>
    Ref<T> GetInChildren(bool includeInactive = false) const
    {
        return static_cast<T*>(FindInChildren(&CastTo<T>, includeInactive));
    }
    template <class T>
    std::vector<Ref<T>> GetAll() const
    {
        return Typed<T>(Collect(&CastTo<T>, false, true));
    }
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(bool includeInactive = false) const
    {
        return Typed<T>(Collect(&CastTo<T>, true, includeInactive));
    }

    // y is up and +Z is forward.
    Vec3 LocalPosition() const { return mPosition; }
    Quat LocalRotation() const { return mRotation; }
    Vec3 LocalScale() const { return mScale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const { return WorldMatrix()[3]; }
    Quat Rotation() const;
    Vec3 WorldScale() const;
    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void LookAt(Vec3 point);
    Vec3 ToWorld(Vec3 localPoint) const { return WorldMatrix() * Vec4(localPoint, 1); }
    Vec3 ToLocal(Vec3 worldPoint) const { return glm::inverse(WorldMatrix()) * Vec4(worldPoint, 1); }
    Mat4 LocalMatrix() const;
    const Mat4& WorldMatrix() const;

    // Grows whenever anything changes in or below this object (transform, switches, children, components), so
    // that caches can tell an untouched tree at a glance. Components report their own changes with `MarkChanged`.
    uint64_t Revision() const { return mRevision; }
    void MarkChanged();

private:
    friend class Component;
    friend class Scene;
    friend class TreeCopier;

    using Caster = void* (*)(Component&);

    explicit Object(std::string name) : mName(std::move(name)) {}

    template <class T>
    static void* CastTo(Component& component)
    {
        return dynamic_cast<T*>(&component);
    }
    template <class T>
    static std::vector<Ref<T>> Typed(const std::vector<void*>& found)
    {
        std::vector<Ref<T>> typed;
        for (void* component : found)
            typed.push_back(static_cast<T*>(component));
        return typed;
    }
    void* FindComponent(Caster cast) const;
    void* FindInParents(Caster cast) const;
    void* FindInChildren(Caster cast, bool includeInactive) const;
    std::vector<void*> Collect(Caster cast, bool deep, bool includeInactive) const;

    Component& Attach(const ComponentType& type);
    void Release(Component& component);
    void Adopt(std::shared_ptr<Object> child);
    std::shared_ptr<Object> Detach();
    void RefreshActive();
    void SpreadActive(std::vector<Ref<Component>>& affected);
    static void RefreshAll(const std::vector<Ref<Component>>& components);
    void Dismantle();
    void Moved();
    void ForgetWorldMatrix();

    std::string mName;
    Object* mParent = nullptr;
    std::vector<std::shared_ptr<Object>> mChildren;
    std::vector<std::shared_ptr<Component>> mComponents;
    Vec3 mPosition{0};
    Quat mRotation{1, 0, 0, 0};
    Vec3 mScale{1};
    mutable Mat4 mWorldMatrix{1};
    mutable bool mWorldMatrixKnown = false;
    uint64_t mRevision = 0;
    int mLayer = 0;
    bool mActive = true;
    bool mActiveInScene = false;
    bool mDying = false;
    // The hidden object whose children are a scene's roots.
    bool mIsScene = false;
};

// Copies an object with everything below it, named after the original plus "(Clone)". The described fields are
// copied, and references inside the tree point into the copy. Without a parent it is a root of the active scene.
Ref<Object> Instantiate(const Object& original, Ref<Object> parent = nullptr);

// Copies the component's object and returns the component's counterpart.
template <std::derived_from<Component> T>
Ref<T> Instantiate(const T& original, Ref<Object> parent = nullptr)
{
    return Instantiate(original.Owner(), std::move(parent))->template Get<T>();
}

template <class T>
Ref<T> Component::Get() const
{
    return mOwner->Get<T>();
}

template <class T>
Ref<T> Component::GetInParents() const
{
    return mOwner->GetInParents<T>();
}

template <class T>
Ref<T> Component::GetInChildren(bool includeInactive) const
{
    return mOwner->GetInChildren<T>(includeInactive);
}
