#include "engine/scene/Scenes.h"

#include "engine/runtime/Frame.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Template.h"
#include "engine/scene/TreeCopier.h"

#include <malloc.h>

namespace
{
struct PendingLoad
{
    std::string Name;
    Scenes::Mode Mode;
    Shared<SceneLoad> Handle;
};

struct World
{
    std::vector<Shared<Scene>> Loaded{MakeShared<Scene>("")};
    Scene* Active = Loaded.front().get();
    Scene Lasting{"Lasting"};
    std::vector<PendingLoad> Pending;
    // A scene has been replaced, and its memory is freed at the end of that frame.
    bool HasFreedScene = false;
};

World& State()
{
    static auto& world = *new World;
    return world;
}

void DestroyRoots(const Scene& scene)
{
    for (const Ref<Object>& root : scene.Top().Children())
    {
        if (root)
            root->DestroyNow();
    }
}

void ReplaceScenes(std::string name)
{
    State().HasFreedScene = true;
    const std::vector<Shared<Scene>> leaving = State().Loaded;
    for (const Shared<Scene>& scene : leaving)
        DestroyRoots(*scene);
    State().Loaded = {MakeShared<Scene>(std::move(name))};
    State().Active = State().Loaded.front().get();
    for (const Shared<Scene>& scene : leaving)
    {
        scene->Top().DestroyNow();
        Scenes::Unloaded()(scene->Name());
    }
}

void FinishPendingLoads()
{
    for (const PendingLoad& load : std::exchange(State().Pending, {}))
    {
        load.Handle->Failed = true;
        Log::Guard("a scene load", nullptr, [&] {
            Scenes::Load(load.Name, load.Mode);
            load.Handle->Failed = false;
        });
        load.Handle->Progress = 1;
    }
}

// The allocator keeps the pages of freed blocks that lie below ones still in use, and a scene leaves many such gaps:
// without this, each round from the lobby into a battle and back left the process a few megabytes larger, in memory
// that the allocator held free. A long scene leaves them too, as what it makes and frees as it goes (figures, effects,
// the rasteriser's work) lands among what stays: a two-minute battle grew by 2 to 5 MB so. It takes about a
// millisecond, once a scene change and every so often in between.
constexpr double kReturnFreedEvery = 10;

void ReturnFreedScene()
{
    static double sReturned = 0;
    const double now = Time::PreciseUnscaledNow();
    if (std::exchange(State().HasFreedScene, false) || now - sReturned >= kReturnFreedEvery)
    {
        malloc_trim(0);
        sReturned = now;
    }
}

// In this order, so that the memory of a scene that a load replaces is returned in the frame after its destruction.
const Frame::Hook kReturnFreedScene(Frame::Phase::Poll, ReturnFreedScene);
const Frame::Hook kPendingLoads(Frame::Phase::Poll, FinishPendingLoads);
} // namespace

Scene::Scene(std::string name) : mTop(Object::CreateDetached(std::move(name)))
{
    mTop->mIsScene = true;
    mTop->mActiveInScene = true;
}

void Scene::Populate(const Object& prototype)
{
    const Shared<Object> copy = TreeCopier::Copy(prototype);
    std::vector<Ref<Component>> components;
    for (const Ref<Object>& root : copy->Children())
    {
        mTop->Adopt(root->Detach());
        root->SpreadActive(components);
    }
    Object::RefreshAll(components);
}

void Scenes::Load(std::string_view name, Mode mode)
{
    Load(*Template::Require(name), mode);
}

void Scenes::Load(const Template& scene, Mode mode)
{
    const Object& prototype = scene.Prototype();
    if (mode == Mode::Single)
        ReplaceScenes(prototype.Name());
    else
        State().Loaded.push_back(MakeShared<Scene>(prototype.Name()));
    const Shared<Scene> loaded = State().Loaded.back();
    loaded->Populate(prototype);
}

Shared<SceneLoad> Scenes::LoadAsync(std::string name, Mode mode)
{
    return State().Pending.emplace_back(PendingLoad{std::move(name), mode, MakeShared<SceneLoad>()}).Handle;
}

void Scenes::Begin(std::string firstScene)
{
    ReplaceScenes(firstScene);
    const Shared<Scene> announced = State().Loaded.front();
    BeforeFirstScene()();
    if (State().Active == announced.get())
        Load(firstScene);
}

void Scenes::DestroyAll()
{
    State().Pending.clear();
    ReplaceScenes("");
    DestroyRoots(State().Lasting);
    DestroyRoots(Active());
    Lifecycle::FinishDestruction();
}

Scene& Scenes::Active()
{
    return *State().Active;
}

bool Scenes::SetActive(std::string_view name)
{
    const auto found = std::ranges::find_if(State().Loaded, [&](const auto& scene) { return scene->Name() == name; });
    if (found != State().Loaded.end())
        State().Active = found->get();
    return found != State().Loaded.end();
}

std::vector<Scene*> Scenes::All()
{
    std::vector<Scene*> scenes;
    for (const Shared<Scene>& scene : State().Loaded)
        scenes.push_back(scene.get());
    scenes.push_back(&State().Lasting);
    return scenes;
}

void Scenes::MakeLasting(Object& object)
{
    object.SetParent(State().Lasting.Top(), object.Parent() != nullptr);
}

Event<>& Scenes::BeforeFirstScene()
{
    static Event<> event;
    return event;
}

Event<const std::string&>& Scenes::Unloaded()
{
    static Event<const std::string&> event;
    return event;
}

Ref<Object> Scenes::FindObject(std::string_view path)
{
    for (const Scene* scene : All())
    {
        if (Ref<Object> found = scene->Top().FindDeep(path))
            return found;
    }
    return nullptr;
}
