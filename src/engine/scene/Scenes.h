#pragma once

#include "engine/scene/Object.h"

class Template;

// A loaded scene.
class Scene
{
public:
    explicit Scene(std::string name);

    const std::string& Name() const { return mTop->Name(); }
    // The hidden object whose children are the scene's roots.
    Object& Top() const { return *mTop; }
    // Adds copies of the prototype's children. All are in place before the first hook runs.
    void Populate(const Object& prototype);

private:
    Shared<Object> mTop;
};

// A scene on its way; any number of routines can wait on it.
class SceneLoad
{
public:
    bool IsDone() const { return Progress >= 1; }

    // From 0 to 1.
    float Progress = 0;
    // Done, but the scene was missing or broken, and nothing has changed.
    bool Failed = false;
};

// The loaded scenes. A scene is a template whose top element is <Scene>, found among the open packages by name.
namespace Scenes
{
enum class Mode
{
    // Destroys every other scene, and becomes the active one.
    Single,
    Additive,
};

// Loads inside the call. Throws, changing nothing, when the scene is missing or broken.
void Load(std::string_view name, Mode mode = Mode::Single);
void Load(const Template& scene, Mode mode = Mode::Single);
// Loads at the start of the next frame.
Shared<SceneLoad> LoadAsync(std::string name, Mode mode = Mode::Single);

// Runs the start-up hooks, then loads that scene unless one of them has loaded another.
void Begin(std::string firstScene);
// Destroys every object, lasting ones included.
void DestroyAll();

// Where new roots go.
Scene& Active();
// False when no such scene is loaded.
bool SetActive(std::string_view name);
// Every loaded scene; the last one holds the lasting objects.
std::vector<Scene*> All();
// Makes the object a root that outlives scene changes.
void MakeLasting(Object& object);

// During `Begin`, when the active scene has its name but no objects yet.
Event<>& BeforeFirstScene();
Event<const std::string&>& Unloaded();

template <class T>
std::vector<Ref<T>> FindAll(bool includeInactive = false)
{
    std::vector<Ref<T>> found;
    for (const Scene* scene : All())
        std::ranges::move(scene->Top().GetAllInChildren<T>(includeInactive), std::back_inserter(found));
    return found;
}

template <class T>
Ref<T> Find(bool includeInactive = false)
{
    for (const Scene* scene : All())
    {
        if (Ref<T> found = scene->Top().GetInChildren<T>(includeInactive))
            return found;
    }
    return nullptr;
}

// By name or path, at any depth.
Ref<Object> FindObject(std::string_view path);
} // namespace Scenes
