/*
 * Runs the components' hooks at set points of the frame and keeps destroyed entities in memory
 * until the destruction phase. Components enter through Enlist, are started by RunStarts and then
 * called by RunTick, all working on the lists that State shares. The update and late update phases
 * both start newcomers before they tick. The destruction phase runs queued actions before it frees
 * what Bury has collected.
 */
#include "engine/scene/Lifecycle.h"

#include "engine/runtime/Frame.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scenes.h"

namespace
{
struct Lists
{
    std::vector<Ref<Component>> Unstarted;
    std::array<std::vector<Ref<Component>>, 3> Ticking;
    std::vector<std::function<void()>> AtEndOfFrame;
    std::vector<std::shared_ptr<Entity>> Destroyed;
    float UnsteppedTime = 0;
};

Lists& State()
{
    // Built on first use and never deleted, so it can be used during static initialisation and
    // still exists while other statics are destroyed at exit.
    static auto& lists = *new Lists;
    return lists;
}
} // namespace

const bool Lifecycle::kJoinedFrame = [] {
    Frame::On(Frame::Phase::Update).Subscribe(RunUpdates);
    Frame::On(Frame::Phase::LateUpdate).Subscribe(RunLateUpdates);
    Frame::On(Frame::Phase::Destruction).Subscribe(FinishDestruction);
    return true;
}();

void Lifecycle::SendPause(bool paused)
{
    Broadcast("the pause hook", [=](Component& component) { component.OnApplicationPause(paused); });
}

void Lifecycle::SendFocus(bool focused)
{
    Broadcast("the focus hook", [=](Component& component) { component.OnApplicationFocus(focused); });
}

void Lifecycle::SendQuit()
{
    Broadcast("the quit hook", [](Component& component) { component.OnApplicationQuit(); });
}

void Lifecycle::SendRectResized(Object& object)
{
    // Goes by index and reads the size again each time, since a hook may add components and move
    // the vector's storage.
    for (size_t index = 0; index < object.Components().size(); ++index)
    {
        if (Component& component = *object.Components()[index]; component.mCreated)
            component.RunHook("the resize hook", &Component::OnRectResized);
    }
}

void Lifecycle::AtEndOfFrame(std::function<void()> action)
{
    State().AtEndOfFrame.push_back(std::move(action));
}

void Lifecycle::FinishDestruction()
{
    // Actions can queue more actions or destroy more objects, so this repeats until both lists are
    // empty. Each list is swapped out first, so additions made meanwhile do not disturb the loop
    // over it.
    while (!State().AtEndOfFrame.empty() || !State().Destroyed.empty())
    {
        for (const auto& action : std::exchange(State().AtEndOfFrame, {}))
            Log::Guard("an end-of-frame action", nullptr, action);
        std::exchange(State().Destroyed, {});
    }
}

void Lifecycle::Enlist(Component& component)
{
    // A component may be listed twice before it starts; the mStarted check in RunStarts still lets
    // OnStart run only once.
    if (!component.mStarted)
        State().Unstarted.push_back(component);
    for (int tick = 0; tick < Component::TickCount; ++tick)
    {
        if (component.mOverridden[tick] && !std::exchange(component.mListed[tick], true))
            State().Ticking[tick].push_back(component);
    }
}

void Lifecycle::Bury(std::shared_ptr<Entity> destroyed)
{
    State().Destroyed.push_back(std::move(destroyed));
}

void Lifecycle::RunStarts()
{
    // Start hooks can bring in further components, which start in this same call. One that is not
    // running is dropped and needs another Enlist.
    while (!State().Unstarted.empty())
    {
        for (const Ref<Component>& component : std::exchange(State().Unstarted, {}))
        {
            if (component && component->mRunning && !std::exchange(component->mStarted, true))
                component->RunHook("the start hook", &Component::OnStart);
        }
    }
}

void Lifecycle::RunTick(Component::Tick tick, std::string_view name, void (Component::*hook)())
{
    std::vector<Ref<Component>>& list = State().Ticking[tick];
    // The count is fixed beforehand, so a component that a hook enlists waits for the next run of
    // this tick.
    for (size_t index = 0, count = list.size(); index < count; ++index)
    {
        if (Component* component = list[index].Get(); component && component->mRunning && component->mStarted)
            component->RunHook(name, hook);
    }
    // For a living component the outcome is stored in mListed, so that Enlist can add it again
    // after it has been dropped.
    std::erase_if(list, [tick](const Ref<Component>& component) {
        return !component || !(component->mListed[tick] = component->mRunning && component->mOverridden[tick]);
    });
}

void Lifecycle::RunUpdates()
{
    RunStarts();
    // Time short of a whole step carries over. With a step of 0.02 and 0.05 gathered, two steps
    // run and 0.01 remains.
    for (State().UnsteppedTime += Time::Delta(); State().UnsteppedTime >= Time::kFixedStep;
         State().UnsteppedTime -= Time::kFixedStep)
        RunTick(Component::FixedStep, "the fixed step", &Component::OnFixedStep);
    RunTick(Component::Update, "the update", &Component::OnUpdate);
}

void Lifecycle::RunLateUpdates()
{
    RunStarts();
    RunTick(Component::LateUpdate, "the late update", &Component::OnLateUpdate);
}

void Lifecycle::Broadcast(std::string_view name, const std::function<void(Component&)>& hook)
{
    for (const Ref<Component>& component : Scenes::FindAll<Component>())
    {
        if (component)
            Log::Guard(name, component.Get(), [&] { hook(*component); });
    }
}
