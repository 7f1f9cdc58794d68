/*
 * Keeps the registry through which templates find component classes, and drives each component's
 * life. Switching, destroying and the hooks meet in `Refresh`, which compares the wanted state
 * with the flags of what has already happened and runs the hooks for the difference. Destruction
 * first marks the component as dying, which makes that same step disable it and stop its routines.
 */
#include "engine/scene/Component.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/TypeName.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Object.h"

namespace
{
// Together with `std::equal_to<>`, this lets a `string_view` be looked up without building a
// string.
struct NameHash
{
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct Registry
{
    std::unordered_map<std::string, const ComponentType*, NameHash, std::equal_to<>> ByName;
    std::unordered_map<std::type_index, const ComponentType*> ById;
    std::unordered_map<std::type_index, const ComponentType*> Instead;
};

Registry& Registered()
{
    // Components register from static initialisers in several files, whose order is not fixed, so
    // the registry must come into being on first use.
    static Registry registry;
    return registry;
}
} // namespace

std::string ComponentType::Name() const
{
    const std::string name = TypeName(Id);
    // Searches backwards from the first "<", so that colons in template arguments do not count:
    // `a::Box<b::C>` gives `Box<b::C>`. Without a "<" the search starts at the end.
    const size_t colon = name.rfind(':', name.find('<'));
    return colon == name.npos ? name : name.substr(colon + 1);
}

const ComponentType* ComponentType::Find(std::string_view name)
{
    const auto found = Registered().ByName.find(name);
    return found == Registered().ByName.end() ? nullptr : found->second;
}

const ComponentType* ComponentType::Find(const std::type_info& id)
{
    const auto found = Registered().ById.find(id);
    return found == Registered().ById.end() ? nullptr : found->second;
}

bool ComponentType::Register(const ComponentType& type)
{
    // The registry stores the address, so the type must live as long as the program does, as those
    // from `Of` do.
    if (!Registered().ByName.emplace(type.Name(), &type).second)
        throw std::logic_error("Two components are named " + type.Name());
    return Registered().ById.emplace(type.Id, &type).second;
}

bool ComponentType::MakeInstead(const ComponentType& named, const ComponentType& made)
{
    if (!Registered().Instead.emplace(named.Id, &made).second)
        throw std::logic_error("Two classes are made instead of " + named.Name());
    return true;
}

const ComponentType& ComponentType::Made() const
{
    // Looks up one step only: a replacement registered for the class returned here is not
    // followed.
    const auto found = Registered().Instead.find(Id);
    return found == Registered().Instead.end() ? *this : *found->second;
}

void Component::Describe(Members<Component>& m) {}

std::string Component::Path() const
{
    return fmt::format("{} [{}]", mOwner->Path(), mClass->Name());
}

void Component::SetEnabled(bool enabled)
{
    if (std::exchange(mEnabled, enabled) == enabled)
        return;
    mOwner->MarkChanged();
    Refresh();
}

RoutineHandle Component::Start(Routine routine)
{
    if (mOwner->IsActiveInScene() && !mDying)
        return mRoutines.Start(std::move(routine), this);
    Log::Info(fmt::format("No routine starts on the inactive {}", Path()));
    return {};
}

void Component::DestroyComponent()
{
    // The component may be gone before the frame ends, so the delayed call holds a `Ref` and tests
    // it first.
    Lifecycle::AtEndOfFrame([self = Ref(this)] {
        if (self)
            self->DestroyComponentNow();
    });
}

void Component::DestroyComponentNow()
{
    // Marking it first makes a second call harmless, even one from the hooks below. `Refresh` then
    // sees an inactive component, so the order is disable hook, end of routines, destroy hook,
    // release.
    if (std::exchange(mDying, true))
        return;
    Refresh();
    if (mCreated)
        RunHook("the destroy hook", &Component::OnDestroy);
    mOwner->Release(*this);
}

void Component::NotifyMembersChanged()
{
    mOwner->MarkChanged();
    OnMembersChanged();
}

// Brings the hooks in line with the switches. Any hook may flip them again, so each test reads them anew.
void Component::Refresh()
{
    const auto isActive = [this] { return mOwner->IsActiveInScene() && !mDying; };
    // The flag is set only when the component is active, and before the hook runs, so a hook that
    // comes back here does not run creation twice.
    if (isActive() && !std::exchange(mCreated, true))
        RunHook("the create hook", &Component::OnCreate);

    // `mRunning` changes before the hook, so a nested call compares with the new state. If the
    // enable hook disables its own component, the disable hook runs inside it.
    if (const bool running = isActive() && mEnabled; std::exchange(mRunning, running) != running)
    {
        if (running)
            Lifecycle::Enlist(*this);
        RunHook(running ? "the enable hook" : "the disable hook",
                running ? &Component::OnEnable : &Component::OnDisable);
    }
    // Tests activity, not `mEnabled`, since the routines of a disabled component go on.
    if (!isActive())
        StopAllRoutines();
}

void Component::RunHook(std::string_view name, void (Component::*hook)())
{
    Log::Guard(name, this, [&] { (this->*hook)(); });
}
