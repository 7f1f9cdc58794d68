/*
 * Shows the chat client's message lists under tabs and passes the player's input to that client.
 * The client's events lead to RefreshTab, which shows the list of the current tab or first fetches
 * its history. Outgoing text passes the send guard, then the command check, and only then goes to
 * a channel or a whisper target. The channel can be changed by command, number pad or country
 * dropdown; the window keeps no channel number of its own and reads the client's. The tab type
 * decides the input field, the list and the target channel, so it must be set before a refresh.
 */
#include "social/chat/ChattingPopup.h"

#include "arena/ArenaOpeners.h"
#include "battle/view/screen/BattleScreens.h"
#include "battle/view/screen/BattleWindowLinker.h"
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/log/Debug.h"
#include "core/state/ArenaRecords.h"
#include "core/state/ClanData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "social/chat/ChattingListCell.h"
#include "social/chat/ChattingMecroText.h"
#include "social/chat/WhisperTargetDialog.h"
#include "ui/controls/TabGroup.h"
#include "ui/window/DialogBase.h"

REGISTER_COMPONENT(ChattingTabButton);
REGISTER_COMPONENT(ChattingPopup);

namespace
{
// Filled while the program's statics are initialised, so the battle screens can open the chat
// through ChatOpener without knowing this class.
const bool kRegistered =
    BattleScreens::ChatOpener.Fill([] { BattleWindowLinker::Instance()->ChattingPopup()->Open(ChattingPopup::All); });

constexpr int kWorldChannel = 900;

// Null while there is no chat client, so callers test the result. The raw pointer is meant for use
// within one call; CoFetch, which waits across frames, holds a Ref instead.
ChattingHandler* Client()
{
    const Ref<ChattingHandler> client = ChattingHandler::Instance();
    return client.Get();
}

// The world and a country unknown share the world's channel; every other country has the channel of its code.
int ChannelOf(SupportedCountry country)
{
    return country == SupportedCountry::WOR || country == SupportedCountry::UNO ? kWorldChannel
                                                                                : static_cast<int>(country);
}

// A clan record with ID 0 counts as no clan, the same as a missing record.
bool HasClan()
{
    const Shared<ClanInfo>& clan = DataManager::UserData()->MyClan;
    return clan && clan->ID != 0;
}
} // namespace

void ChattingTabButton::Describe(Members<ChattingTabButton>& m)
{
    m.Field(NAMED(TabType));
}

void ChattingPopup::Describe(Members<ChattingPopup>& m)
{
    m.Base<WindowBase>().Field(NAMED(mScrollView)).Field(NAMED(mTabGroup)).Field(NAMED(mChatCommon));
    m.Field(NAMED(mChatWhisper)).Field(NAMED(mCommonInputField)).Field(NAMED(mWhisperInputField));
    m.Field(NAMED(mWhisperTargetNickname)).Field(NAMED(mSelectTargetAnnounceObj)).Field(NAMED(mChannelNameText));
    m.Field(NAMED(mChangeChannelBtn)).Field(NAMED(mWhisperTargetDialog)).Field(NAMED(mMecroText));
    m.Field(NAMED(DropdownMenu)).Field(NAMED(mNationFlag)).Field(NAMED(mNotclickClan)).Field(NAMED(clanText));
    m.Field(NAMED(mChannelKeypad)).Field(NAMED(mChannelInput));
    m.Action(NAMED(OnTabClicked))
        .Action(NAMED(OnSendMessage))
        .Action(NAMED(OnClickSend))
        .Action(NAMED(OnClickChatSender));
    // Optional, so a layout may lack this button; OnClickChatSender tests it before use.
    m.Optional(NAMED(mSenderInfoButton)).Action(NAMED(OnClickSenderInfo));
    m.Action(NAMED(OnClickSelectWhisperTarget)).Action(NAMED(OnClickSelectChannel)).Action(NAMED(OnClickMecroText));
    m.Action(NAMED(OnSelectDropdownMenu)).Action(NAMED(OnChannelKeypadDone)).Action(NAMED(OnChannelKeypadCancel));
    m.Action(NAMED(Close));
}

void ChattingPopup::OnCreate()
{
    PopupWindow<>::OnCreate();
    if (ChattingHandler* client = Client())
    {
        // The handlers capture `this` and are registered under it as the key; OnDestroy removes
        // them by the same key, or the client would go on calling a destroyed window.
        client->OnChatMessage.Subscribe(this, [this](const auto&) { RefreshTab(); });
        client->OnJoinChannel.Subscribe(this, [this](int) { UpdateChannelName(); });
        client->OnDisconnectedServer.Subscribe(this, [this] { UpdateChannelName(); });
    }
    BuildNationDropdown();
}

void ChattingPopup::OnDestroy()
{
    if (ChattingHandler* client = Client())
    {
        client->OnChatMessage.Unsubscribe(this);
        client->OnJoinChannel.Unsubscribe(this);
        client->OnDisconnectedServer.Unsubscribe(this);
    }
    PopupWindow<>::OnDestroy();
}

// `tab` is a toggle index; the tab's type is read from the button at that index. The window has to
// be open before OnTabClicked runs, because RefreshTab does nothing while the canvas is inactive.
// The toggle is selected without its callback and the handler called by hand, so it runs once even
// if that tab was selected already.
WindowResult<> ChattingPopup::Open(int tab)
{
    UpdateChannelName();
    const WindowResult<> result = OpenWindow();
    mTabGroup->SelectTabWithoutCallback(tab);
    OnTabClicked(tab);

    const bool hasClan = HasClan();
    mNotclickClan->SetActive(!hasClan);
    clanText->SetActive(hasClan);
    // Toggles are matched by the type on their button, not by position, and those without a
    // ChattingTabButton are passed over.
    for (int index = 0; index < mTabGroup->ToggleCount(); ++index)
        if (GetChattingTabButton(index) && GetChattingTabButton(index)->TabType == Clan)
            mTabGroup->GetToggleAtIndex(index)->Interactable = hasClan;
    return result;
}

void ChattingPopup::Close()
{
    if (ChattingHandler* client = Client())
        client->ChatMessageQueue.clear();
    CloseWindow();
    mWhisperTargetDialog->Close();
    mMecroText->Close();
    mChannelKeypad->Close();
}

// Closes one layer per press, and the window itself only when no dialog is open over it. The
// number pad goes through its cancel handler so that the waiting CoSelectChannel sees no confirmed
// number.
void ChattingPopup::OnBackButton()
{
    if (mChannelKeypad->IsCanvasActive())
        OnChannelKeypadCancel();
    else if (mWhisperTargetDialog->IsCanvasActive())
        mWhisperTargetDialog->Close();
    else if (mMecroText->IsCanvasActive())
        mMecroText->Close();
    else
        Close();
}

Ref<ChattingTabButton> ChattingPopup::GetChattingTabButton(int index) const
{
    return mTabGroup->GetToggleAtIndex(index)->Get<ChattingTabButton>();
}

void ChattingPopup::OnTabClicked(int index)
{
    mWhisperTargetDialog->Close();
    mMecroText->Close();
    const Ref<ChattingTabButton> button = GetChattingTabButton(index);
    if (!button)
    {
        // The tab type is left as it was, so the window goes on showing the previous tab.
        Debug::LogError("Chatting Tab button must have ChattingTabButton component.");
        return;
    }
    mCurrentTabType = static_cast<TabType>(button->TabType);
    mChatWhisper->SetActive(mCurrentTabType == Whisper);
    mChatCommon->SetActive(mCurrentTabType != Whisper);
    RefreshTab();
}

void ChattingPopup::UpdateChannelName()
{
    const ChattingHandler* client = Client();
    // Channel number 0 means that no channel has been joined yet, so a live connection alone still
    // shows the connecting text.
    if (client && client->IsConnected() && client->ChannelNumber != 0)
        mChannelNameText->SetText(
            StringTable::GetFormatString(StringConstants::CHAT_CHANNEL_NAME,
                                         {{"CHANNEL", ChattingHandler::ChannelDisplayName(client->ChannelNumber)}}));
    else
        mChannelNameText->SetTextId(StringConstants::CHAT_CHANNEL_CONNECTING);
    mChangeChannelBtn->SetActive(mCurrentTabType == All);
}

// Null means either no client or a Clan or Whisper history not fetched yet; RefreshTab tells the
// two apart. On the All tab a client is enough. The pointer leads into the client's own list, so
// it is used at once and not kept.
ChattingHandler::MessageList* ChattingPopup::ShownList() const
{
    ChattingHandler* client = Client();
    if (!client)
        return nullptr;
    if (mCurrentTabType == All)
        return &client->ChatMessages;
    const auto channel =
        mCurrentTabType == Clan ? ChattingHandler::ChannelType::Clan : ChattingHandler::ChannelType::Whisper;
    return client->IsFetchedLastChat(channel) ? &client->ChatMessagesByChannel[static_cast<int>(channel)] : nullptr;
}

void ChattingPopup::RefreshTab()
{
    if (!IsCanvasActive())
        return;
    UpdateChannelName();
    ChattingHandler::MessageList* list = ShownList();
    // The empty list stands in until the history is there. CoFetch then refreshes again, and this
    // time ShownList finds the list, so the two do not call each other without end.
    if (!list && mCurrentTabType != All && Client())
        Start(CoFetch(mCurrentTabType == Clan ? ChattingHandler::ChannelType::Clan
                                              : ChattingHandler::ChannelType::Whisper));
    mScrollView->SetCellData(list ? *list : mEmpty);
    mScrollView->SetNormalizedPosition(0);
}

Routine ChattingPopup::CoFetch(ChattingHandler::ChannelType channel)
{
    // A refused fetch ends the routine without a refresh, so the tab stays empty until something
    // else refreshes it.
    const Ref<ChattingHandler> client = ChattingHandler::Instance();
    if (!client || !client->FetchLastChat(channel))
        co_return;
    // Also ends when the client is gone, which would otherwise leave the routine waiting for good.
    // The player may have changed tabs meanwhile; RefreshTab goes by the tab that is current then.
    co_await Until([client, channel] { return !client || client->IsFetchedLastChat(channel); });
    RefreshTab();
}

Ref<TextInput> ChattingPopup::CurrentInput() const
{
    return mCurrentTabType == Whisper ? mWhisperInputField : mCommonInputField;
}

// `text` is only logged; what goes out is read from the current tab's input field, which is why
// SetupMecroText fills that field first.
void ChattingPopup::OnSendMessage(std::string text)
{
    Debug::Log("Chat: sending " + text);
    // Asked before the field is read or cleared, so a refused message stays there for another try.
    // Commands such as "/ch 12" pass this guard too.
    if (!mSendGuard.AutoSendChattingMessage_5Min(DateTime::UtcNow()))
    {
        AddLockNotice();
        return;
    }
    const Ref<TextInput> input = CurrentInput();
    const std::string message = input->Text();
    input->SetTextSilently("");
    if (HandleCommendMessage(message))
        return;

    ChattingHandler* client = Client();
    if (!client)
        return;
    // The All tab sends to Public, channel type 3, and the Clan tab to Clan, type 4. A whisper
    // goes by the receiver's name, taken from the nickname label.
    if (mCurrentTabType == Whisper)
        client->SendWhisperMessage(mWhisperTargetNickname->Text(), message);
    else
        client->SendChatMessage(static_cast<int>(mCurrentTabType == Clan ? ChattingHandler::ChannelType::Clan
                                                                         : ChattingHandler::ChannelType::Public),
                                message);
}

// The notice goes past the lists' cap, and only into the lists that the tabs show.
void ChattingPopup::AddLockNotice()
{
    ChattingHandler* client = Client();
    if (!client)
        return;
    // Made here and put straight into the lists, so it is seen by this player alone. Both lists
    // share the one packet.
    auto notice = MakeShared<ChattingHandler::ChatPacket>();
    notice->Name = "SYSTEM";
    notice->Channel = ChattingHandler::ChannelType::LocalSystem;
    notice->Message = StringTable::GetFormatString(StringConstants::CHAT_INPUTLOCK_TIMER,
                                                   {{"LockTimer", mSendGuard.LockTimer(DateTime::UtcNow())}});
    client->ChatMessages.push_back(notice);
    if (mCurrentTabType != All)
        client
            ->ChatMessagesByChannel[static_cast<int>(mCurrentTabType == Clan ? ChattingHandler::ChannelType::Clan
                                                                             : ChattingHandler::ChannelType::Whisper)]
            .push_back(notice);
    RefreshTab();
}

// Replaces whatever the player had typed in the current field. The phrase begins with '#', so
// HandleCommendMessage does not take it for a command.
void ChattingPopup::SetupMecroText(std::string text)
{
    CurrentInput()->SetTextSilently(text);
    OnSendMessage(std::move(text));
}

// True means that the text was used up as a command. "/ch 12" asks for channel 12; "/ch", "/ch
// abc" and "/ch 0" return false, and OnSendMessage sends them as ordinary chat.
bool ChattingPopup::HandleCommendMessage(const std::string& text)
{
    if (!text.starts_with('/'))
        return false;
    const std::vector<std::string> parts = Strings::Split(text, ' ');
    if (parts[0] != "/ch" || parts.size() < 2)
        return false;
    const std::optional<int> channel = Strings::TryParse<int>(parts[1]);
    if (!channel || *channel <= 0)
        return false;
    if (ChattingHandler* client = Client())
        client->SendChannelJoin(*channel);
    return true;
}

void ChattingPopup::OnClickChatSender(int row)
{
    const auto& rows = mScrollView->CellData();
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return;
    const ChattingHandler::ChatPacket& packet = *rows[row];
    using Channel = ChattingHandler::ChannelType;
    // System, notice and World rows and rows without a name offer nobody to whisper to, so a tap
    // on them is ignored.
    if (packet.Name.empty() ||
        (packet.Channel != Channel::Public && packet.Channel != Channel::Clan && packet.Channel != Channel::Whisper))
        return;
    mWhisperTargetNickname->SetText(packet.Name);
    mSelectTargetAnnounceObj->SetActive(false);
    // Shares the packet, so the sender's data outlives its row. It is taken before the tab
    // changes, because OnTabClicked gives the scroll view another list.
    mSender = rows[row];
    // The information window needs a numeric id; for a sender whose UID does not parse as one, the
    // button is hidden.
    if (mSenderInfoButton)
        mSenderInfoButton->SetActive(Strings::TryParse<uint64_t>(packet.SenderUID).has_value());
    for (int index = 0; index < mTabGroup->ToggleCount(); ++index)
        if (GetChattingTabButton(index) && GetChattingTabButton(index)->TabType == Whisper)
        {
            mTabGroup->SelectTabWithoutCallback(index);
            OnTabClicked(index);
        }
}

// The sender's information and team, as the arena shows another player.
void ChattingPopup::OnClickSenderInfo()
{
    if (!mSender)
        return;
    const std::optional<uint64_t> id = Strings::TryParse<uint64_t>(mSender->SenderUID);
    if (!id)
        return;
    // A chat packet carries no country, so the nation is passed as undefined.
    ArenaOpeners::OpenPlayerInfo(MakeShared<ArenaRankData>(ArenaRankData{
        .Grade = mSender->Grade, .Id = *id, .UserName = mSender->Name, .Nation = SupportedCountry::UNDEFINED}));
}

void ChattingPopup::OnClickSelectWhisperTarget()
{
    mWhisperTargetDialog->Open();
}

void ChattingPopup::OnClickMecroText()
{
    mMecroText->Open();
}

void ChattingPopup::OnClickSelectChannel()
{
    Start(CoSelectChannel());
}

// Waits for the number pad to close and joins only after a confirmed number. The flag is cleared
// first, so a pad closed in another way, as by Close of this window, counts as cancelled.
Routine ChattingPopup::CoSelectChannel()
{
    mKeypadDone = false;
    mChannelInput->SetTextSilently("");
    mChannelKeypad->Open();
    {
        // The window takes no taps while the number pad is up; the pad itself stands outside that lock.
        const ScopeGuard locked = ScopedLock();
        const Ref<SimpleDialog> keypad = mChannelKeypad;
        co_await Until([keypad] { return !keypad || !keypad->IsCanvasActive(); });
    }
    if (!mKeypadDone)
        co_return;
    // Input that is not a number, an empty field included, joins nothing.
    if (const std::optional<int> channel = Strings::TryParse<int>(mChannelInput->Text()))
        if (ChattingHandler* client = Client())
            client->SendChannelJoin(*channel);
}

void ChattingPopup::OnChannelKeypadDone()
{
    // Set before the pad closes, because its closing is what lets CoSelectChannel go on and read
    // the flag.
    mKeypadDone = true;
    mChannelKeypad->Close();
}

void ChattingPopup::OnChannelKeypadCancel()
{
    mKeypadDone = false;
    mChannelKeypad->Close();
}

// Each entry is named as its channel is in the channel line and the join notices. A country unknown joins the world's
// channel, so it has no entry beside the world's: an account of no known country chats from the world's entry.
void ChattingPopup::BuildNationDropdown()
{
    const SupportedCountry account = DataManager::AccountNation;
    // The two values left out of the list below become WOR here, so the later search for
    // ChatNation has an entry to find.
    DataManager::ChatNation =
        account == SupportedCountry::UNDEFINED || account == SupportedCountry::UNO ? SupportedCountry::WOR : account;
    mListNationData.clear();
    for (const SupportedCountry country : EnumValues<SupportedCountry>())
        if (country != SupportedCountry::UNDEFINED && country != SupportedCountry::UNO)
            mListNationData.push_back({country, ChattingHandler::ChannelDisplayName(ChannelOf(country))});

    // Brings one entry to the front and keeps the order of the others: moving C in A, B, C, D
    // gives C, A, B, D. A country without an entry, or one already first, changes nothing.
    const auto moveToTop = [this](SupportedCountry country) {
        const auto entry = std::ranges::find(mListNationData, country, &NationData::NationCode);
        if (entry != mListNationData.end() && entry != mListNationData.begin())
            std::rotate(mListNationData.begin(), entry, entry + 1);
    };
    // The order of the two calls matters: the world goes last and so ends at index 0, with the
    // account's own country at index 1.
    moveToTop(account);
    moveToTop(SupportedCountry::WOR);

    std::vector<std::string> options;
    std::vector<StaticResourceManager::SpritePointer> flags;
    // Options and flags follow the order of mListNationData, since OnSelectDropdownMenu uses the
    // dropdown's index to look up that list.
    for (const NationData& entry : mListNationData)
    {
        options.push_back(entry.NationOptionData);
        flags.push_back(StaticResourceManager::GetNationIcon(entry.NationCode));
    }
    DropdownMenu->SetOptions(std::move(options));
    DropdownMenu->SetOptionImages(std::move(flags));
    const auto chosen = std::ranges::find(mListNationData, DataManager::ChatNation, &NationData::NationCode);
    mNationFlag->SetSprite(StaticResourceManager::GetNationPicture(DataManager::ChatNation));
    CurNation = *chosen;
    // Choosing another entry joins its channel, as the player's choice would.
    DropdownMenu->SetValue(static_cast<int>(chosen - mListNationData.begin()));
}

void ChattingPopup::OnSelectDropdownMenu(int index)
{
    if (index < 0 || index >= static_cast<int>(mListNationData.size()))
        return;
    CurNation = mListNationData[index];
    // The choice and the flag change even when no client is there or no join is needed; only the
    // join below depends on them.
    DataManager::ChatNation = CurNation.NationCode;
    mNationFlag->SetSprite(StaticResourceManager::GetNationPicture(CurNation.NationCode));
    // The channel that the player is in already is not joined again: its join has been told once.
    const int channel = ChannelOf(CurNation.NationCode);
    if (ChattingHandler* client = Client(); client && client->ChannelNumber != channel)
        client->SendNationChannelJoin(channel);
}
