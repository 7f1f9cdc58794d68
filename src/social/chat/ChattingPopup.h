#pragma once

#include "core/text/SupportedCountry.h"
#include "social/chat/ChatSendGuard.h"
#include "social/chat/ChattingHandler.h"
#include "ui/window/ResultWindow.h"

class ChattingMecroText;
class ChattingScrollView;
class DropDown;
class Image;
class Label;
class SimpleDialog;
class TabGroup;
class TextInput;
class WhisperTargetDialog;

// Marks which tab of the chat window a tab toggle stands for.
class ChattingTabButton : public Component
{
public:
    static void Describe(Members<ChattingTabButton>& m);

    int TabType = 0;
};

// The chat window: everything, the clan, or whispers. It limits how fast the player sends, and picks whispers'
// targets from a tapped line or from a list.
class ChattingPopup : public PopupWindow<>
{
public:
    enum TabType
    {
        All = 0,
        Clan = 1,
        Whisper = 2,
    };

    struct NationData
    {
        SupportedCountry NationCode{};
        std::string NationOptionData;
    };

    static void Describe(Members<ChattingPopup>& m);

    WindowResult<> Open(int tab = All);
    void Close();
    void OnBackButton() override;

    void OnTabClicked(int index);
    void RefreshTab();
    void UpdateChannelName();
    Ref<ChattingTabButton> GetChattingTabButton(int index) const;
    void OnSendMessage(std::string text);
    void OnClickSend() { OnSendMessage(""); }
    void SetupMecroText(std::string text);
    void OnClickChatSender(int row);
    void OnClickSelectWhisperTarget();
    void OnClickSenderInfo();
    void OnClickSelectChannel();
    void OnClickMecroText();
    void OnSelectDropdownMenu(int index);
    bool HandleCommendMessage(const std::string& text);

    TabType CurrentTab() const { return mCurrentTabType; }
    const std::vector<NationData>& ListNationData() const { return mListNationData; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Routine CoFetch(ChattingHandler::ChannelType channel);
    Routine CoSelectChannel();
    void OnChannelKeypadDone();
    void OnChannelKeypadCancel();
    void BuildNationDropdown();
    void AddLockNotice();
    Ref<TextInput> CurrentInput() const;
    ChattingHandler::MessageList* ShownList() const;

    Ref<ChattingScrollView> mScrollView;
    Ref<TabGroup> mTabGroup;
    Ref<Object> mChatCommon;
    Ref<Object> mChatWhisper;
    Ref<TextInput> mCommonInputField;
    Ref<TextInput> mWhisperInputField;
    Ref<Label> mWhisperTargetNickname;
    Ref<Object> mSelectTargetAnnounceObj;
    // Shows the whisper target that a message's sender became.
    Ref<Object> mSenderInfoButton;
    Shared<ChattingHandler::ChatPacket> mSender;
    Ref<Label> mChannelNameText;
    Ref<Object> mChangeChannelBtn;
    Ref<WhisperTargetDialog> mWhisperTargetDialog;
    Ref<ChattingMecroText> mMecroText;
    Ref<DropDown> DropdownMenu;
    Ref<Image> mNationFlag;
    Ref<Object> mNotclickClan;
    Ref<Object> clanText;
    // Stands in for the device's number pad.
    Ref<SimpleDialog> mChannelKeypad;
    Ref<TextInput> mChannelInput;

    TabType mCurrentTabType = All;
    ChatSendGuard mSendGuard;
    std::vector<NationData> mListNationData;
    NationData CurNation;
    // How the number pad ended: with Done, or not yet or otherwise.
    bool mKeypadDone = false;
    // The shown list when none of the client's lists is shown.
    ChattingHandler::MessageList mEmpty;
};
