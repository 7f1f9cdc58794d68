/*
 * Keeps the tree of objects and what is derived from it: active state, world matrices and
 * revisions. A parent owns its children, which point back to it with plain pointers, so links are
 * changed through Adopt and Detach, followed by a refresh of the active state. State is spread
 * over the tree first, and the hooks run afterwards on a list of references, since a hook may
 * change the tree. Destruction runs the hooks, takes the tree apart from the bottom up and hands
 * the pieces to Lifecycle.
 */
#include "engine/scene/Object.h"

#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scenes.h"

Ref<Object> Object::Create(std::string name, Ref<Object> parent)
{
    const Shared<Object> object = CreateDetached(std::move(name));
    (parent.IsSet() ? *parent : Scenes::Active().Top()).Adopt(object);
    // The object could not be active without a parent, so its state is worked out only after
    // Adopt.
    object->RefreshActive();
    return *object;
}

Shared<Object> Object::CreateDetached(std::string name)
{
    return Shared<Object>(new Object(std::move(name)));
}

Object::~Object()
{
    // A child may outlive this object if something else shares it, and must not keep a dangling
    // parent.
    for (const auto& child : mChildren)
        child->mParent = nullptr;
}

std::string Object::Path() const
{
    return Parent() ? Parent()->Path() + "/" + mName : mName;
}

void Object::SetLayer(int layer)
{
    mLayer = layer;
    MarkChanged();
}

void Object::SetLayerRecursively(int layer)
{
    SetLayer(layer);
    for (const auto& child : mChildren)
        child->SetLayerRecursively(layer);
}

void Object::SetActive(bool active)
{
    if (std::exchange(mActive, active) == active)
        return;
    MarkChanged();
    RefreshActive();
}

// The whole tree has its new state before the first hook runs.
void Object::RefreshActive()
{
    std::vector<Ref<Component>> affected;
    SpreadActive(affected);
    RefreshAll(affected);
}

void Object::RefreshAll(const std::vector<Ref<Component>>& components)
{
    for (const Ref<Component>& component : components)
    {
        if (component)
            component->Refresh();
    }
}

// Stops where the state stays the same, because a child's state depends only on its own flags and
// its parent's state. The top of a scene has no parent and would come out inactive here; Scene
// sets its flag directly.
void Object::SpreadActive(std::vector<Ref<Component>>& affected)
{
    const bool active = mActive && !mDying && mParent && mParent->mActiveInScene;
    if (std::exchange(mActiveInScene, active) == active)
        return;
    for (const auto& component : mComponents)
        affected.push_back(*component);
    for (const auto& child : mChildren)
        child->SpreadActive(affected);
}

void Object::Destroy()
{
    // Holds a reference rather than the plain pointer, so a second Destroy, or a DestroyNow in the
    // meantime, leaves this action with nothing to do.
    Lifecycle::AtEndOfFrame([self = Ref(this)] {
        if (self)
            self->DestroyNow();
    });
}

void Object::DestroyNow()
{
    // A hook below may call this again for the same object; the outer call then finishes the work
    // alone.
    if (std::exchange(mDying, true))
        return;
    // With mDying set, this makes the whole tree inactive, so disable hooks come before destroy
    // hooks.
    RefreshActive();
    // The tree may have gone inactive already, as when an ancestor's disable hook destroys it, with hooks of its own
    // still to run: each running component is disabled before it is destroyed.
    const std::vector<Ref<Component>> components = GetAllInChildren<Component>(true);
    RefreshAll(components);
    for (const Ref<Component>& component : components)
    {
        // The component's own mDying keeps its destroy hook to one run, even if another hook
        // destroys part of this tree first.
        if (component && component->mCreated && !std::exchange(component->mDying, true))
            component->RunHook("the destroy hook", &Component::OnDestroy);
    }
    // Comes after all the destroy hooks, so that they can still reach the rest of the tree.
    Dismantle();
}

// Leaves an empty object that still knows its name and its place in the world.
void Object::Dismantle()
{
    if (IsDestroyed())
        return;
    mDying = true;
    // Each child takes itself out of the list through Detach, which is what ends this loop;
    // Release does the same for the components below.
    while (!mChildren.empty())
        mChildren.back()->Dismantle();
    while (!mComponents.empty())
        Release(*mComponents.back());
    // The world position and rotation become the local ones while the parent is still there to
    // compute them from. After Detach they give the same place without it.
    mPosition = Position();
    mRotation = Rotation();
    MarkDestroyed();
    // Detach returns an owning pointer, so the object survives leaving its parent's list.
    Lifecycle::Bury(Detach());
}

Object& Object::Root()
{
    return Parent() ? Parent()->Root() : *this;
}

bool Object::IsInside(const Object& ancestor) const
{
    // Follows mParent rather than Parent(), so the hidden top of a scene counts as an ancestor
    // too.
    return this == &ancestor || (mParent && mParent->IsInside(ancestor));
}

void Object::SetParent(Ref<Object> parent, bool keepWorldTransform)
{
    // Asking for no parent leaves a root where it is, even when its scene is not the active one.
    if (mDying || (!parent.IsSet() && mParent && mParent->mIsScene))
        return;
    Object& target = parent.IsSet() ? *parent : Scenes::Active().Top();
    if (&target == mParent)
        return;
    if (target.IsInside(*this))
        throw std::logic_error(fmt::format("{} cannot be moved below itself", Path()));

    // Read before the move, as these depend on the old parent.
    const Vec3 position = Position(), scale = WorldScale();
    const Quat rotation = Rotation();
    target.Adopt(Detach());
    if (keepWorldTransform)
    {
        SetPosition(position);
        SetRotation(rotation);
        // A zero on any axis above would mean dividing by zero, so the local scale then stays. A
        // world scale of 2 below a target of scale 4 becomes 0.5.
        if (const Vec3 above = target.WorldScale(); above.x * above.y * above.z != 0)
            SetLocalScale(scale / above);
    }
    RefreshActive();
    for (const Ref<Component>& component : GetAllInChildren<Component>(true))
    {
        if (component && component->mCreated)
            component->RunHook("the parent hook", &Component::OnParentChanged);
    }
}

// The child must already be detached, since this does not take it out of another list. Its active
// state is left to the caller.
void Object::Adopt(std::shared_ptr<Object> child)
{
    if (IsDestroyed())
        throw std::logic_error(fmt::format("{} cannot go below the destroyed {}", child->mName, mName));
    child->mParent = this;
    // With mParent set first, Moved marks the new ancestors as changed too.
    mChildren.emplace_back(std::move(child))->Moved();
}

std::shared_ptr<Object> Object::Detach()
{
    // Taken before the erase, because the parent's list may hold the only other owning pointer.
    auto self = std::static_pointer_cast<Object>(shared_from_this());
    if (mParent)
    {
        std::erase(mParent->mChildren, self);
        std::exchange(mParent, nullptr)->MarkChanged();
        ForgetWorldMatrix();
    }
    return self;
}

int Object::SiblingIndex() const
{
    if (!mParent)
        return 0;
    const auto& siblings = mParent->mChildren;
    return static_cast<int>(std::ranges::find(siblings, this, &std::shared_ptr<Object>::get) - siblings.begin());
}

void Object::SetSiblingIndex(int index)
{
    if (!mParent)
        return;
    auto& siblings = mParent->mChildren;
    const auto from = siblings.begin() + SiblingIndex();
    // The clamp is what lets MoveToLastSibling pass the largest int.
    const auto to = siblings.begin() + std::clamp(index, 0, mParent->ChildCount() - 1);
    if (from == to)
        return;
    // The siblings in between shift by one and keep their order. Moving A to index 2 in A B C D
    // gives B C A D; moving D to index 1 gives A D B C.
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    MarkChanged();
}

std::vector<Ref<Object>> Object::Children() const
{
    std::vector<Ref<Object>> children;
    for (const auto& child : mChildren)
        children.push_back(*child);
    return children;
}

Ref<Object> Object::Find(std::string_view path) const
{
    const size_t slash = path.find('/');
    for (const auto& child : mChildren)
    {
        if (child->mName != path.substr(0, slash))
            continue;
        // If the rest of the path is missing below this child, the search goes on to the next
        // sibling of the same name. With two children called "Bar", "Bar/Fill" finds the one that
        // has a "Fill".
        if (Ref<Object> found = slash == path.npos ? Ref<Object>(*child) : child->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

Ref<Object> Object::FindDeep(std::string_view path) const
{
    Ref<Object> found = Find(path);
    for (size_t index = 0; !found && index < mChildren.size(); ++index)
        found = mChildren[index]->FindDeep(path);
    return found;
}

Component& Object::Add(const ComponentType& type)
{
    for (const std::type_info* id : type.Listed().Requirements)
    {
        const ComponentType* required = ComponentType::Find(*id);
        if (!required)
            throw std::logic_error(type.Name() + " requires a component that is not registered");
        // Compares the exact class, so a component derived from the required one does not satisfy
        // this. Adding through Add brings in the requirements of the requirement as well.
        if (std::ranges::none_of(mComponents, [&](const auto& present) { return present->mClass->Id == *id; }))
            Add(*required);
    }
    Component& component = Attach(type);
    component.Refresh();
    return component;
}

// Runs no hooks; they wait until the caller refreshes the component.
Component& Object::Attach(const ComponentType& type)
{
    if (IsDestroyed())
        throw std::logic_error(fmt::format("{} cannot be added to the destroyed {}", type.Name(), mName));
    Component& component = *mComponents.emplace_back(type.Make());
    component.mOwner = this;
    component.mClass = &type;
    MarkChanged();
    return component;
}

void Object::Release(Component& component)
{
    if (component.IsDestroyed())
        return;
    component.mDying = true;
    component.MarkDestroyed();
    // The component's link to its owner is a plain pointer, so this keeps the owner in memory as
    // long as the component. It makes no lasting cycle, since the owner lets go of the component
    // below.
    component.mDestroyedOwner = std::static_pointer_cast<Object>(shared_from_this());
    Lifecycle::Bury(component.shared_from_this());
    std::erase_if(mComponents, [&](const auto& present) { return present.get() == &component; });
    MarkChanged();
}

void* Object::FindComponent(Caster cast) const
{
    for (const auto& component : mComponents)
    {
        // The cast returns a pointer already adjusted to the wanted type, which may differ from
        // the component's address for an interface. It may only be cast back to that same type.
        if (void* found = cast(*component))
            return found;
    }
    return nullptr;
}

void* Object::FindInParents(Caster cast) const
{
    void* found = FindComponent(cast);
    return found || !mParent ? found : mParent->FindInParents(cast);
}

void* Object::FindInChildren(Caster cast, bool includeInactive) const
{
    void* found = FindComponent(cast);
    for (size_t index = 0; !found && index < mChildren.size(); ++index)
    {
        // Only the children's own switches are looked at, not this object's, so the search also
        // works in a tree that is inactive as a whole.
        if (includeInactive || mChildren[index]->mActive)
            found = mChildren[index]->FindInChildren(cast, includeInactive);
    }
    return found;
}

std::vector<void*> Object::Collect(Caster cast, bool deep, bool includeInactive) const
{
    std::vector<void*> found;
    // The lambda gets itself as an argument in order to recurse. An object's components come
    // before those of its children, and so do their hooks when a caller walks the result.
    const auto visit = [&](const auto& self, const Object& object) -> void {
        for (const auto& component : object.mComponents)
        {
            if (void* match = cast(*component))
                found.push_back(match);
        }
        for (const auto& child : object.mChildren)
        {
            if (deep && (includeInactive || child->mActive))
                self(self, *child);
        }
    };
    visit(visit, *this);
    return found;
}

void Object::SetLocalPosition(Vec3 position)
{
    if (std::exchange(mPosition, position) != position)
        Moved();
}

void Object::SetLocalRotation(Quat rotation)
{
    if (std::exchange(mRotation, rotation) != rotation)
        Moved();
}

void Object::SetLocalScale(Vec3 scale)
{
    if (std::exchange(mScale, scale) != scale)
        Moved();
}

Quat Object::Rotation() const
{
    // Multiplied up the chain instead of being read from the world matrix, whose axes also carry
    // the scale.
    return Parent() ? mParent->Rotation() * mRotation : mRotation;
}

Vec3 Object::WorldScale() const
{
    return Parent() ? mParent->WorldScale() * mScale : mScale;
}

void Object::SetPosition(Vec3 position)
{
    SetLocalPosition(Parent() ? mParent->ToLocal(position) : position);
}

void Object::SetRotation(Quat rotation)
{
    // Undoes the parent's rotation, so that Rotation(), which multiplies it back in, returns the
    // value given.
    SetLocalRotation(Parent() ? glm::inverse(mParent->Rotation()) * rotation : rotation);
}

void Object::LookAt(Vec3 point)
{
    if (const Vec3 direction = Math::Normalized(point - Position()); direction != Vec3(0))
        SetRotation(Math::LookRotation(direction));
}

Mat4 Object::LocalMatrix() const
{
    // Scales first, then rotates, then moves. With scale 2, no rotation and position (5, 0, 0),
    // the point (1, 0, 0) lands on (7, 0, 0).
    Mat4 matrix = glm::mat4_cast(mRotation);
    for (int axis = 0; axis < 3; ++axis)
        matrix[axis] *= mScale[axis];
    matrix[3] = Vec4(mPosition, 1);
    return matrix;
}

const Mat4& Object::WorldMatrix() const
{
    // Computed only when asked for, and asking makes the matrices of all the parents known as
    // well, which ForgetWorldMatrix relies on.
    if (!std::exchange(mWorldMatrixKnown, true))
        mWorldMatrix = Parent() ? mParent->WorldMatrix() * LocalMatrix() : LocalMatrix();
    return mWorldMatrix;
}

void Object::MarkChanged()
{
    // One counter serves all objects, so a number is never handed out for two changes. If it
    // stands at 7, a change sets this object and all above it to 8, while its siblings keep
    // theirs.
    static uint64_t latest = 0;
    ++latest;
    for (Object* object = this; object; object = object->mParent)
        object->mRevision = latest;
}

// Objects below lose their world matrices but keep their revisions, so a cache of world places has
// to watch the ancestors too.
void Object::Moved()
{
    ForgetWorldMatrix();
    MarkChanged();
}

// A known matrix implies known ones above it, so an unknown one has none below.
void Object::ForgetWorldMatrix()
{
    if (!std::exchange(mWorldMatrixKnown, false))
        return;
    for (const auto& child : mChildren)
        child->ForgetWorldMatrix();
}
