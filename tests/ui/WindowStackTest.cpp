/*
 * Opens pages and popups over a root panel and checks which of them are drawn and which take
 * input. SetUp loads a small scene under a WindowManager that outlives the load, then finds the
 * windows in it. Tests open and close windows directly or through a fed Back key, and read the
 * outcome from the window results, the canvases and the input groups.
 */
#include "engine/platform/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/ui/InputGroup.h"
#include "tests/support/Frames.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"
#include "ui/window/WindowManager.h"

#include <gmock/gmock.h>

namespace
{
// The using declarations make the inherited calls public here, so that tests can open and close
// the window themselves.
struct Question : PopupWindow<bool>
{
    using ResultWindow::CloseWindow;
    using ResultWindow::OpenWindow;
};

struct Page : PanelWindow<>
{
    using ResultWindow::OpenWindow;
};

bool TakesInput(const Component& window)
{
    return window.Get<InputGroup>()->Interactable;
}

// The key goes down and up before the frames run, so both events are waiting when the windows get
// to handle them.
void PressBack()
{
    Input::Instance().FeedKeyDown(Key::Back);
    Input::Instance().FeedKeyUp(Key::Back);
    RunFrames(2);
}

class WindowStack : public testing::Test
{
protected:
    void SetUp() override
    {
        // The manager is created outside the scene and must be kept before the load replaces it.
        // The load itself stands between the start and end of a scene change, and the windows are
        // looked up after that.
        Scenes::MakeLasting(mManager->Owner());
        mManager->StartSceneChange();
        Scenes::Load(*Template::FromText("Scene", R"(
            <Scene><DrawLayer>
              <RootPanelBase/>
              <Page><SimpleDialog><CanvasBehaviour name="Inner"/></SimpleDialog></Page>
              <Question/>
            </DrawLayer></Scene>)"));
        mManager->EndSceneChange();
        mRoot = Scenes::Find<RootPanelBase>();
        mPage = Scenes::Find<Page>();
        mQuestion = Scenes::Find<Question>();
    }

    Ref<WindowManager> mManager = Object::Create("Managers")->Add<WindowManager>();
    Ref<RootPanelBase> mRoot;
    Ref<Page> mPage;
    Ref<Question> mQuestion;
};
} // namespace

// Registration lets the scene text name these local types as elements.
REGISTER_COMPONENT(Question);
REGISTER_COMPONENT(Page);

TEST_F(WindowStack, OnlyTheTopTakesInputAndBackClosesOneAtATime)
{
    const WindowResult<> page = mPage->OpenWindow();
    const WindowResult<bool> answer = mQuestion->OpenWindow();
    // A page takes the root off the screen, whereas a popup leaves the page drawn and just takes
    // its input away.
    EXPECT_FALSE(mRoot->IsCanvasActive());
    EXPECT_TRUE(mPage->IsCanvasActive());
    EXPECT_TRUE(TakesInput(*mQuestion) && !TakesInput(*mPage) && !TakesInput(*mRoot));

    PressBack();
    // Back completes the popup with false, and the page beneath is not closed by the same press.
    EXPECT_TRUE(answer.IsDone() && !answer.Value() && !page.IsDone());
    EXPECT_TRUE(TakesInput(*mPage));
    PressBack();
    EXPECT_TRUE(page.IsDone() && mRoot->IsCanvasActive() && TakesInput(*mRoot));
}

TEST_F(WindowStack, GoingToTheRootLeavesNothingDrawnOverIt)
{
    mPage->OpenWindow();
    mQuestion->OpenWindow();
    mQuestion->ToRoot();

    EXPECT_FALSE(mPage->IsCanvasActive() || mQuestion->IsCanvasActive());
    EXPECT_TRUE(mRoot->IsCanvasActive() && TakesInput(*mRoot));
    // Opening a page again shows that the input still follows the top window after the jump to the
    // root.
    mPage->OpenWindow();
    EXPECT_TRUE(TakesInput(*mPage));
}

TEST_F(WindowStack, NoBlockOrDestroyedWindowLeavesTheInputDead)
{
    const Ref<Object> blocker = Object::Create("Blocker");
    const Ref<SimpleDialog> dialog = Scenes::Find<SimpleDialog>();
    mPage->OpenWindow();
    mManager->RegisterBlockControl(*blocker);
    // Registering the same blocker twice must not need two releases: its single destruction below
    // ends the block.
    mManager->RegisterBlockControl(*blocker);
    dialog->LockInput();
    // The dialog's own lock is separate, so releasing it does not lift the manager's block, and
    // Back leaves the page open.
    dialog->UnlockInput();
    PressBack();
    EXPECT_EQ(mManager->Upmost(), mPage);
    EXPECT_FALSE(TakesInput(*mPage));

    blocker->Destroy();
    RunFrames(2);
    EXPECT_TRUE(TakesInput(*mPage) && TakesInput(*dialog));

    // A window destroyed while open is never closed by a call, yet the root has to be shown and
    // take input again.
    mPage->Owner().Destroy();
    RunFrames(2);
    EXPECT_TRUE(mRoot->IsCanvasActive() && TakesInput(*mRoot));
}

TEST_F(WindowStack, ABehaviourRunsOnlyWhileEverythingAboveItIsShown)
{
    const Ref<SimpleDialog> dialog = Scenes::Find<SimpleDialog>();
    const Ref<CanvasBehaviour> inner = Scenes::FindObject("Inner")->Get<CanvasBehaviour>();
    dialog->Open();
    // The dialog is open but the page around it is not, so the behaviour inside stays off until
    // the page opens.
    EXPECT_FALSE(inner->IsEnabled());
    mPage->OpenWindow();
    EXPECT_TRUE(inner->IsEnabled());
    dialog->Close();
    EXPECT_FALSE(inner->IsEnabled());

    // Moved out of the closed dialog to the open page, the behaviour is enabled at once, without a
    // frame in between.
    inner->Owner().SetParent(mPage->Owner());
    EXPECT_TRUE(inner->IsEnabled());
}
