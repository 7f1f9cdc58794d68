#pragma once

#include "engine/reflect/Members.h"
#include "engine/runtime/Routine.h"

#include <concepts>

class Component;
class Object;

// How to make and describe one class of component.
struct ComponentType
{
    const std::type_info& Id;
    std::shared_ptr<Component> (*Make)();
    const MemberList& (*Listed)();

    // The class name without its namespace; templates use it.
    std::string Name() const;

    template <class T>
    static const ComponentType& Of()
    {
        static const ComponentType type{typeid(T), [] { return std::shared_ptr<Component>(new T); }, &MembersOf<T>};
        return type;
    }
    // Among the registered ones; null when there is none.
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(const std::type_info& id);
    static bool Register(const ComponentType& type);
    // From now on a template that names `named` gets `made`, a class derived from it: so a layer above makes its own
    // kind of a class that the content names.
    template <class Named, class Made>
        requires std::derived_from<Made, Named>
    static bool MakeInstead()
    {
        return MakeInstead(Of<Named>(), Of<Made>());
    }
    // What a template that names this class gets.
    const ComponentType& Made() const;

private:
    static bool MakeInstead(const ComponentType& named, const ComponentType& made);
};

// Lets templates name the class. Goes in its .cpp file, outside any function.
#define REGISTER_COMPONENT(Class)                                                                                      \
    [[maybe_unused]] static const bool COMPONENT_JOIN(kRegistered, __LINE__) =                                         \
        ComponentType::Register(ComponentType::Of<Class>())
#define COMPONENT_JOIN(first, second) COMPONENT_JOIN_EXPANDED(first, second)
#define COMPONENT_JOIN_EXPANDED(first, second) first##second

// A piece of behaviour on an object. Include Object.h, which completes the lookups declared here.
class Component : public Entity
{
public:
    static void Describe(Members<Component>& m);

    // Stays readable after destruction for as long as this component is pinned.
    Object& Owner() const { return *mOwner; }
    const ComponentType& Class() const { return *mClass; }
    // The address that the offsets of `Class().Listed()` count from.
    void* Record() const { return const_cast<void*>(dynamic_cast<const void*>(this)); }
    std::string Path() const override;

    // The component's own switch. A disabled one gets no per-frame calls, but its routines go on.
    bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return mRunning; }
    bool IsCreated() const { return mCreated; }

    // Runs the routine to its first wait. It stops when the object is deactivated or destroyed; on an inactive
    // object nothing starts and the handle is empty.
    RoutineHandle Start(Routine routine);
    void StopAllRoutines() { mRoutines.StopAll(); }

    // Removes this component, not its object, at the end of the frame.
    void DestroyComponent();
    void DestroyComponentNow();

    // Shorthands for the owner's lookups.
    template <class T>
    Ref<T> Get() const;
    template <class T>
    Ref<T> GetInParents() const;
    template <class T>
    Ref<T> GetInChildren(bool includeInactive = false) const;

    // Call after writing described fields through their description, as animators do.
    void NotifyMembersChanged();

protected:
    // Once, when the object is first active: inside the call that instantiates, adds or activates it. The whole
    // template is in place by then, but components further down have not had this hook yet.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    // Once, before the first update.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    // Only if `OnCreate` ran.
    virtual void OnDestroy() {}
    // The object or one of its ancestors was moved under another parent.
    virtual void OnParentChanged() {}
    virtual void OnRectResized() {}
    // A template, a copy or an animator wrote described fields. This can precede `OnCreate`.
    virtual void OnMembersChanged() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Object;
    friend class Lifecycle;

    // Override these like any other. They are private because reaching one here takes the component off that list.
    virtual void OnFixedStep() { mOverridden[FixedStep] = false; }
    virtual void OnUpdate() { mOverridden[Update] = false; }
    virtual void OnLateUpdate() { mOverridden[LateUpdate] = false; }

    enum Tick
    {
        FixedStep,
        Update,
        LateUpdate,
        TickCount
    };

    void Refresh();
    void RunHook(std::string_view name, void (Component::*hook)());

    Object* mOwner = nullptr;
    std::shared_ptr<Object> mDestroyedOwner;
    const ComponentType* mClass = nullptr;
    RoutineGroup mRoutines;
    bool mEnabled = true;
    bool mCreated = false;
    bool mRunning = false;
    bool mStarted = false;
    bool mDying = false;
    bool mOverridden[TickCount] = {true, true, true};
    bool mListed[TickCount] = {};
};
