/*
 * Connects the patch process to the popups: questions are awaited on the scene's popup and come
 * back as a bool, while the puzzle is opened, awaited and destroyed through the global popup.
 * OpenPuzzle has to come before FinishPuzzle, which waits on the result it stored.
 */
#include "core/assets/PatchPresenter.h"
#include "ui/popups/GlobalPopup.h"
#include "ui/popups/PopupManager.h"

namespace
{
// Asks the patch's questions with the scene's general popup, and leaves its puzzle to the global one.
class PatchPopups : public PatchPresenter
{
public:
    RoutineOf<bool> Ask(PatchQuestion question) override
    {
        // A patch may ask before the scene's popup manager exists.
        co_await Until([] { return static_cast<bool>(PopupManager::Instance()); });
        PopupBase& popup = PopupManager::Instance()->Open();
        popup.SetTitle(question.Title).SetYes(question.ConfirmLabel).ReceiveBackButton(!question.IgnoresBackKey);
        popup.SetContents(StringTable::GetFormatString(question.Body, {{"Data", question.Data}}));
        // A label of 0 means there is no choice to decline, and the no button stays hidden.
        if (question.DeclineLabel != 0)
            popup.SetNo(question.DeclineLabel);
        const WindowResult<bool> answer = popup.AsyncResult();
        co_await answer;
        co_return answer.Value();
    }

    void OpenPuzzle() override { mPuzzleLeft = GlobalPopupManagerNew::Instance()->MakeBlockGame(); }

    Routine FinishPuzzle() override
    {
        // The exit button comes first, since the wait below ends when the player leaves. If no
        // puzzle could be made, the result is already complete and the wait passes.
        GlobalPopupManagerNew::Instance()->MakeBundleExitBtn();
        co_await mPuzzleLeft;
        GlobalPopupManagerNew::Instance()->DestroyBlockGame();
    }

private:
    WindowResult<> mPuzzleLeft;
};

// The bool exists only so that the assignment runs during static initialization.
[[maybe_unused]] const bool kInstalled = (PatchPresenter::Current() = std::make_shared<PatchPopups>()) != nullptr;
} // namespace
