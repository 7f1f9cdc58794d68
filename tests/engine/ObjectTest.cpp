/*
 * Checks the life of objects, components and scenes: which hooks run, in what order, and what
 * remains readable after destruction. Recorder components write the name of each hook into one
 * shared list, and a test takes that list with Hooks and compares it after each step. Some hooks
 * run at once inside the call that causes them and others wait for a frame, so where RunFrames
 * stands between the steps matters.
 */
#include "engine/io/Assets.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiRect.h"
#include "tests/support/Frames.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
std::vector<std::string> sHooks;

// Returns the recorded names and empties the list, so each check sees only what happened since the
// last one. It is also called just to discard what the setup recorded.
std::vector<std::string> Hooks()
{
    return std::exchange(sHooks, {});
}

// Does not derive from Component, so a lookup by this type has to find a component through an
// interface it implements.
struct IGreeter
{
    virtual ~IGreeter() = default;
    virtual int Greet() const = 0;
};

struct HookRecorder : Component, IGreeter
{
    void Note(std::string_view hook) const { sHooks.push_back(fmt::format("{} {}", Owner().Name(), hook)); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    int Greet() const override { return 7; }
};

// Notes each moment of a frame once.
struct FrameRecorder : Component, PressHandler
{
    // A moment already in the list is dropped, because some, such as the fixed step, may come
    // several times in a frame and would make the expected list depend on timing.
    void Note(std::string_view moment)
    {
        if (std::ranges::find(sHooks, moment) == sHooks.end())
            sHooks.emplace_back(moment);
    }
    void OnPointerDown(const PointerEvent&) override { Note("input"); }
    void OnFixedStep() override { Note("fixed step"); }
    void OnUpdate() override
    {
        Note("update");
        // Changing the width here gives the layout something to do later in the same frame. On an
        // object without a UiRect the step is left out.
        if (const Ref<UiRect> rect = Owner().Get<UiRect>())
            rect->SetWidth(300);
    }
    void OnLateUpdate() override { Note("late update"); }
    void OnRectResized() override { Note("layout"); }
    void OnParentChanged() override { Note("parent changed"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "paused" : "resumed"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "focused" : "unfocused"); }
    void OnApplicationQuit() override { Note("quit"); }
    void OnDestroy() override { Note("destroyed"); }

    // Resumes after the updates and again after the layout. It then destroys its own object, so
    // the frame's last entry is "destroyed".
    Routine CoFrame()
    {
        co_await NextFrame();
        Note("routine");
        co_await EndOfFrame();
        Note("end of frame");
        Owner().Destroy();
    }
};

// Destroys its object's children as it is disabled, as a drop-down closes its options.
struct ChildrenDestroyer : Component
{
    void OnDisable() override
    {
        for (const Ref<Object>& child : Owner().Children())
            child->DestroyNow();
    }
};

struct Thrower : Component
{
    void OnUpdate() override { throw std::runtime_error("broken"); }
};
} // namespace

// The registration lets scene markup name this component as an element, which the scene test's
// "One.xml" does.
REGISTER_COMPONENT(HookRecorder);

TEST(Objects, HooksRunInOrderAndAnInactiveObjectDefersCreation)
{
    const Ref<Object> parent = Object::Create("parent");
    parent->SetActive(false);
    // Added below an inactive parent, the component exists, but not even its create hook runs.
    const Ref<HookRecorder> recorder = Object::Create("a", parent)->Add<HookRecorder>();
    RunFrames();
    EXPECT_THAT(Hooks(), IsEmpty());

    parent->SetActive(true);
    // Activation runs create and enable at once, while start waits for the next frame, just ahead
    // of the first update.
    EXPECT_THAT(Hooks(), ElementsAre("a create", "a enable"));
    RunFrames();
    EXPECT_THAT(Hooks(), ElementsAre("a start", "a update", "a late"));

    recorder->SetEnabled(false);
    RunFrames();
    recorder->SetEnabled(true);
    parent->Destroy();
    // Destroy only marks the object. It lives through one more frame, with its updates, and the
    // reference turns false after that.
    EXPECT_TRUE(recorder);
    RunFrames();
    // Enabling a component again does not repeat its start, and no update is noted for the frame
    // it spent disabled.
    EXPECT_THAT(Hooks(), ElementsAre("a disable", "a enable", "a update", "a late", "a disable", "a destroy"));
    EXPECT_FALSE(recorder);
}

TEST(Objects, AComponentDestroyedWhileItsTreeGoesInactiveIsDisabledFirst)
{
    for (const bool isDestroyed : {false, true})
    {
        const Ref<Object> parent = Object::Create("parent");
        parent->Add<ChildrenDestroyer>();
        Object::Create("child", parent)->Add<HookRecorder>();
        // Drops the create and enable entries of the setup.
        Hooks();
        if (isDestroyed)
            parent->DestroyNow();
        else
            parent->SetActive(false);
        // The parent's own hook destroys the child while the tree is still being switched off. The
        // child must get its disable first, and both hooks just once, whichever way the parent
        // goes.
        EXPECT_THAT(Hooks(), ElementsAre("child disable", "child destroy")) << (isDestroyed ? "destroyed" : "hidden");
        RunFrames();
    }
}

TEST(Objects, AThrowingHookSparesTheOthers)
{
    const Ref<Object> object = Object::Create("a");
    // Added ahead of the recorder on the same object, so its exception would stop the recorder's
    // update if it were not caught for each component.
    object->Add<Thrower>();
    object->Add<HookRecorder>();
    RunFrames();
    EXPECT_THAT(Hooks(), testing::Contains("a update"));
    // The log entry names the object and the component type that threw.
    EXPECT_THAT(Log::TakeUncaught(), ElementsAre(testing::HasSubstr("a [Thrower]")));
}

TEST(Objects, APinnedComponentStaysReadableWithItsPlace)
{
    const Ref<Object> parent = Object::Create("parent");
    parent->SetLocalPosition({1, 0, 0});
    const Ref<Object> child = Object::Create("child", parent);
    child->SetLocalPosition({0, 2, 0});
    // The pin keeps the component in memory after its object is destroyed.
    Shared<HookRecorder> pinned = child->Add<HookRecorder>().Pin();
    const Ref<IGreeter> greeter = parent->GetInChildren<IGreeter>();

    parent->Destroy();
    RunFrames(2);
    // The reference tests false as soon as the component is destroyed, but it can still be
    // followed while the pin lasts.
    EXPECT_FALSE(greeter);
    EXPECT_EQ(greeter->Greet(), 7);
    // The place in the world survives the destroyed parent: (1, 0, 0) + (0, 2, 0).
    EXPECT_EQ(pinned->Owner().Position(), Vec3(1, 2, 0));

    pinned.reset();
    // With the pin gone, following the reference throws instead of reading freed memory.
    EXPECT_THROW(greeter->Greet(), std::logic_error);
}

TEST(Objects, ReparentingCanKeepThePlaceInTheWorld)
{
    const Ref<Object> turned = Object::Create("turned");
    turned->SetLocalRotation(Math::FromEuler({0, 90, 0}));
    turned->SetLocalScale(Vec3(2));
    const Ref<Object> object = Object::Create("object");
    object->SetPosition({4, 0, 0});

    object->SetParent(turned, true);
    EXPECT_LT(glm::distance(object->Position(), Vec3(4, 0, 0)), 1e-4f);
    // The quarter turn about y carries z onto x and the scale is 2, so the local (0, 0, 2) lands
    // at (4, 0, 0) in the world.
    EXPECT_LT(glm::distance(object->LocalPosition(), Vec3(0, 0, 2)), 1e-4f);

    turned->SetLocalPosition({0, 1, 0});
    EXPECT_FLOAT_EQ(object->Position().y, 1);
    // The object is now a child of turned, so this would close a loop in the tree.
    EXPECT_THROW(turned->SetParent(object), std::logic_error);
}

TEST(Scenes, ASingleLoadSparesOnlyLastingObjectsAndAFailedOneChangesNothing)
{
    Assets::Open(Package::InMemory("scenes", {{"One.xml", R"(<Scene><HookRecorder name="one"/></Scene>)"},
                                              {"Two.xml", R"(<Scene><Object name="two"/></Scene>)"},
                                              {"Broken.xml", R"(<Scene><Nonsense/></Scene>)"}}));
    Scenes::Load("One");
    const Ref<Object> lasting = Object::Create("lasting");
    Scenes::MakeLasting(*lasting);
    EXPECT_THROW(Scenes::Load("Broken"), AssetError);
    // The failed load threw before it unloaded anything, so the current scene is still whole.
    EXPECT_TRUE(Scenes::FindObject("one"));

    const Shared<SceneLoad> load = Scenes::LoadAsync("Two", Scenes::Mode::Additive);
    // The load finishes in a later frame, never within the call, so the caller can still attach to
    // it.
    EXPECT_FALSE(load->IsDone());
    RunFrames();
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(Scenes::FindObject("one") && Scenes::FindObject("two"));
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(Scenes::Active().Name(), "One");

    std::vector<std::string> unloaded;
    // The event outlives the test and the handler writes to a local list, so it must be
    // unsubscribed before the test ends.
    const SubscriptionId id = Scenes::Unloaded().Subscribe([&](const std::string& name) { unloaded.push_back(name); });
    Scenes::Load("Two");
    Scenes::Unloaded().Unsubscribe(id);
    // A single load unloads each open scene, including the earlier copy of the one it is loading.
    EXPECT_THAT(unloaded, ElementsAre("One", "Two"));
    EXPECT_FALSE(Scenes::FindObject("one"));
    EXPECT_TRUE(lasting);
}

TEST(Objects, AFrameRunsItsMomentsInOrder)
{
    const Ref<Object> layer = Template::FromText("Layer", "<DrawLayer><UiRect/></DrawLayer>")->Instantiate();
    const Ref<FrameRecorder> recorder = layer->Find("UiRect")->Add<FrameRecorder>();
    // Started before the first frame, so its wait for the next frame ends within the one frame run
    // below.
    recorder->Start(recorder->CoFrame());
    // The point lies on the UiRect, so the press reaches the recorder at the start of the frame.
    Input::Instance().FeedPointerDown({640, 360});
    RunFrames();
    EXPECT_THAT(Hooks(), ElementsAre("input", "fixed step", "update", "routine", "late update", "layout",
                                     "end of frame", "destroyed"));
}

TEST(Objects, TheApplicationAndTheTreeTellTheirChanges)
{
    const Ref<FrameRecorder> recorder = Object::Create("a")->Add<FrameRecorder>();
    recorder->Owner().SetParent(Object::Create("b"));
    Application& application = Application::Instance();
    application.SetPaused(true);
    application.SetPaused(true);
    application.SetPaused(false);
    application.SetFocused(false);
    application.Run(1);
    // Run also adds the ordinary moments of its one frame, so only the presence of these is
    // checked. "quit" comes from Run reaching its end, as nothing here calls Quit.
    EXPECT_THAT(Hooks(), testing::IsSupersetOf({"parent changed", "paused", "resumed", "unfocused", "quit"}));
}
