/*
 * Runs the text popup and the server exchanges behind it. The wrappers choose the strings and go
 * through Open, which stores a callback; confirming passes the typed text to it, and for the Start
 * methods it launches a coroutine. That coroutine checks the text, asks the server and closes the
 * popup on success, while a refused name leaves it open for another try. One callback, one input
 * field and one back-button flag serve all uses, so each opening replaces what the last one set.
 */
#include "shell/settings/PopupInputText.h"

#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "net/NetworkManager.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ClanMessages.h"
#include "net/messages/UserMessages.h"
#include "shell/lobby/LobbyOpeners.h"
#include "shell/lobby/MainRootPanel.h"
#include "shell/platform/ZidAvezedizAver.h"
#include "shell/settings/InputStringCheckUtility.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/BadWords.h"

using namespace NetworkMessages;

REGISTER_COMPONENT(PopupInputText);

namespace
{
// In seconds, the time between closing the popup and sending the withdrawal request.
constexpr float kSecessionPause = 0.1f;
} // namespace

void PopupInputText::Describe(Members<PopupInputText>& m)
{
    m.Base<WindowBase>().Field(NAMED(mTitleText)).Field(NAMED(mTitleText2)).Field(NAMED(mContentsText));
    m.Field(NAMED(mInputPlaceholderText)).Field(NAMED(mInputField)).Field(NAMED(mConfirmButton));
    m.Field(NAMED(mCancelButton)).Field(NAMED(mObj_FontEffect));
    m.Action(NAMED(OnConfirmClicked)).Action(NAMED(OnCancelClicked)).Action(NAMED(OnInputTextChanged));
    m.Action(NAMED(OnInputTextCompleted));
}

void PopupInputText::OnCreate()
{
    PopupWindow<bool>::OnCreate();
    mObj_FontEffect->SetActive(false);
    // Taken before any SetMaxLength call can alter the field, so that Open can restore it.
    mDefaultMaxLength = mInputField->MaxLength;
}

WindowResult<bool> PopupInputText::Open(int titleId, int messageId, int placeholderId, bool blockBackButton,
                                        InputHandler onInputText)
{
    mObj_FontEffect->SetActive(true);
    // Undoes the limit of an earlier opening. A caller that wants its own limit must therefore
    // call SetMaxLength after Open, not before.
    mInputField->MaxLength = mDefaultMaxLength;
    const WindowResult<bool> result = OpenWindowAnimated();
    mTitleText->SetText(StringTable::GetString(titleId));
    mTitleText2->SetText(StringTable::GetString(titleId));
    mContentsText->SetText(StringTable::GetString(messageId));
    mInputPlaceholderText->SetText(StringTable::GetString(placeholderId));
    mOnCompleteCallback = std::move(onInputText);
    mBlockBackButton = blockBackButton;
    // Cancel goes through OnBackButton, which does nothing while blocked, so the button is hidden
    // with it.
    mCancelButton->SetActive(!blockBackButton);
    return result;
}

void PopupInputText::SetMaxLength(int length)
{
    mInputField->MaxLength = length;
}

void PopupInputText::OnConfirmClicked()
{
    // The text is passed on as typed, empty text included; checking it is up to the callback.
    // Without a callback nothing happens.
    if (mOnCompleteCallback)
        mOnCompleteCallback(mInputField->Text());
}

void PopupInputText::OnBackButton()
{
    if (!mBlockBackButton)
        Close(false);
}

void PopupInputText::Close(bool result)
{
    mObj_FontEffect->SetActive(false);
    // Open does not clear the field, so without this the next opening would start with the old
    // text.
    mInputField->SetTextSilently("");
    CloseWindowAnimated(result);
}

// The placeholder is the very phrase that CoSession compares the input with, so the player sees
// what to type. Changing one string id means changing the other.
WindowResult<bool> PopupInputText::OpenSessionPopup(bool blockCancle, InputHandler onComplete)
{
    return Open(StringConstants::POPUP_SECESSION_TITLE, StringConstants::POPUP_SECESSION_2,
                StringConstants::POPUP_SECESSION_3, blockCancle, std::move(onComplete));
}

WindowResult<bool> PopupInputText::OpenChangeNicknamePopup(bool blockCancle, InputHandler onComplete)
{
    return Open(StringConstants::POPUP_TITLE_CHANGE_NICKNAME, StringConstants::POPUP_INPUT_NICKNAME_WARRING,
                StringConstants::POPUP_CHANGE_NICKNAME_DESCRIPTION, blockCancle, std::move(onComplete));
}

WindowResult<bool> PopupInputText::OpenChangeClanNicknamePopup(bool blockCancle, InputHandler onComplete)
{
    return Open(StringConstants::POPUP_TITLE_CHANGE_CLANNAME, StringConstants::POPUP_INPUT_NICKNAME_WARRING,
                StringConstants::POPUP_CHANGE_CLANNAME_DESCRIPTION, blockCancle, std::move(onComplete));
}

// One string serves as both message and placeholder, and the popup can be dismissed.
WindowResult<bool> PopupInputText::OpenInputCouponPopup(InputHandler onComplete)
{
    return Open(StringConstants::POPUP_TITLE_INPUT_COUPON, StringConstants::POPUP_INPUT_COUPON_DESCRIPTION,
                StringConstants::POPUP_INPUT_COUPON_DESCRIPTION, false, std::move(onComplete));
}

WindowResult<bool> PopupInputText::StartSession(bool blockCancle)
{
    // The text is moved into the coroutine's own parameter, since the coroutine may go on after
    // this callback has returned.
    return OpenSessionPopup(blockCancle, [this](std::string text) { Start(CoSession(std::move(text))); });
}

WindowResult<bool> PopupInputText::StartChangeNickname(bool blockCancle)
{
    return OpenChangeNicknamePopup(blockCancle, [this](std::string name) { Start(CoChangeNickname(std::move(name))); });
}

WindowResult<bool> PopupInputText::StartChangeClanNickname(bool blockCancle, InputHandler onComplete)
{
    // The handler is copied on each confirmation, because the player may confirm several times
    // before a name is accepted.
    return OpenChangeClanNicknamePopup(
        blockCancle, [this, onComplete](std::string name) { Start(CoChangeClanName(std::move(name), onComplete)); });
}

RoutineOf<bool> PopupInputText::CoIsNameAllowed(std::string name)
{
    // Any change made by the filter counts as a bad word. The notice shows the filtered text, not
    // the typed one.
    const std::string filtered = InterfaceUtility::GetFilteredBadWord(name);
    if (filtered != name)
    {
        co_await PopupManager::Instance()
            ->Open()
            .SetSample(StringConstants::POPUP_TITLE_NOTICE,
                       StringTable::GetFormatString(StringConstants::CHAT_INPUT_BADWORD, {{"BadWord", filtered}}))
            .AsyncResult();
        co_return false;
    }
    // Check opens its own warning and does not wait for it, unlike the notice above.
    co_return InputStringCheckUtility::Check(name);
}

// Asks the player to confirm before anything is sent. Each early return leaves the popup open with
// the typed name still in it; only the full run reaches Close.
Routine PopupInputText::CoChangeNickname(std::string name)
{
    if (!co_await CoIsNameAllowed(name))
        co_return;

    {
        // The input stays locked while the question is open, and the guard also frees it when the
        // player says no.
        const ScopeGuard lock = ScopedLock();
        const auto answer =
            PopupManager::Instance()
                ->Open()
                .SetSampleYesNo(StringConstants::POPUP_TITLE_NOTICE,
                                StringTable::GetFormatString(StringConstants::POPUP_CONFIRM_NICKNAME_DESCRIPTION,
                                                             {{"NickName", name}}))
                .AsyncResult();
        co_await answer;
        if (!answer.Value())
            co_return;
    }

    const auto request = NetworkManager::Instance().SendRequest(ChangeNicknameRequest{.Nickname = name});
    {
        const ScopeGuard lock = ScopedLock();
        co_await request;
    }
    // Two conditions must hold: the request itself went through, and the server's answer accepts
    // the name.
    if (!request.IsSucceeded() || !request.Result().Result)
        co_return;

    request.Result().Apply(name);
    // There may be no root panel. The refresh comes after Apply so that it sees whatever Apply has
    // changed.
    if (LobbyOpeners::RootPanel())
        LobbyOpeners::RootPanel()->Refresh();
    co_await PopupManager::Instance()
        ->Open()
        .SetSample(
            StringConstants::POPUP_TITLE_NOTICE,
            StringTable::GetFormatString(StringConstants::POPUP_SUCCESS_NICKNAME_DESCRIPTION, {{"NickName", name}}))
        .SetYes(StringConstants::COMPLETED)
        .AsyncResult();
    // Gives true to whoever awaits the result of StartChangeNickname, and only once the success
    // notice has been answered.
    Close(true);
}

// Sends only a check of the name, not a change of it. What happens with an accepted name is left
// to onComplete.
Routine PopupInputText::CoChangeClanName(std::string name, InputHandler onComplete)
{
    if (!co_await CoIsNameAllowed(name))
        co_return;

    const auto request = NetworkManager::Instance().SendRequest(CheckClanNameRequest{.Name = name});
    {
        const ScopeGuard lock = ScopedLock();
        co_await request;
    }
    if (!request.IsSucceeded())
        co_return;
    if (!request.Result().Result)
    {
        PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE,
                                                   StringConstants::CHECK_CLAN_NAME_FAIL);
        co_return;
    }
    // The callback runs after the closing has begun. Close empties the input field, but name is
    // the coroutine's own copy and stays valid.
    Close(true);
    if (onComplete)
        onComplete(name);
}

// Checks a name given by the caller rather than the popup's text, and applies the name rule
// without the filter of CoIsNameAllowed. The callback is called with true for a free name and not
// at all otherwise.
Routine PopupInputText::CoCheckClanNameOverlap(std::string name, std::function<void(bool)> onComplete)
{
    if (!InputStringCheckUtility::Check(name))
        co_return;
    const auto request = NetworkManager::Instance().SendRequest(CheckClanNameRequest{.Name = name});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    // The server may refuse the name; saying that it is free would be a lie.
    if (!request.Result().Result)
    {
        PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE,
                                                   StringConstants::CHECK_CLAN_NAME_FAIL);
        co_return;
    }
    PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE,
                                               StringConstants::CHECK_CLAN_NAME_SUCCESS);
    if (onComplete)
        onComplete(true);
    Close(true);
}

// Deletes the account in a fixed order: phrase, request, notice, local wipe, logout, restart. Each
// step is reached only if the one before it allowed it.
Routine PopupInputText::CoSession(std::string text)
{
    // The match is exact, so a different case or an extra space is refused. The test for empty
    // text matters if the phrase itself were empty, as an empty line would then equal it.
    if (text.empty() || text != StringTable::GetString(StringConstants::POPUP_SECESSION_3))
    {
        PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE,
                                                   StringConstants::POPUP_SECESSION_5);
        co_return;
    }
    Close(true);
    co_await Seconds(kSecessionPause);

    const auto request = NetworkManager::Instance().SendRequest(RequestwithDrwal{}, {.Background = true});
    co_await request;
    // Only a result of 1 goes on; with any other value the stored data stays and the game does not
    // restart.
    if (!request.IsSucceeded() || request.Result().result != 1)
        co_return;

    const auto confirmed = PopupManager::Instance()
                               ->Open()
                               .SetSample(StringConstants::POPUP_TITLE_NOTICE, StringConstants::POPUP_SECESSION_4)
                               .AsyncResult();
    co_await confirmed;
    if (!confirmed.Value())
        co_return;
    // Wiping only the store would let the next save write this run's records back.
    KeyValueStore::Instance().DeleteAll();
    KeyValueStore::Instance().Flush();
    StoredRecords& records = StoredRecords::Instance();
    // The exchange resets the game save and hands back the old one, from which the last login is
    // kept. Resetting first would lose the login type that LogOut needs below.
    const std::optional<LoginInfo> last = std::exchange(records.GameSave, {}).LastLoginData;
    records.OptionSave = {};
    records.TutorialSave = {};
    // Logging out needs both a platform and a remembered login; without either the restart still
    // follows.
    if (const Ref<ZidAvezedizAver> platform = GameInstance::Platform(); platform && last)
        platform->LogOut(last->Type);
    GameInstance::Get()->Restart();
}
