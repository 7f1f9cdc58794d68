/*
 * Runs one Socket.IO chat connection and turns what arrives on it into the lists that chat views
 * read. Entering the game opens the client, OnUpdate polls it, and its connect events start
 * CoLogin, which logs in and then asks for the whisper and clan histories. Live messages and local
 * status lines pass through AddChatMessage, which checks the channel, translates commands or
 * filters words, stores the packet and passes it to a toast, the banner or the ticker queue. The
 * login flags belong to one connection and are reset when it ends.
 */
#include "social/chat/ChattingHandler.h"

#include "clans/ClanOpeners.h"
#include "core/log/Debug.h"
#include "core/state/ArenaData.h"
#include "core/state/ClanData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/LocalizationBase.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/io/SocketIoClient.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/Json.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Strings.h"
#include "net/NetworkEvents.h"
#include "net/NetworkManager.h"
#include "net/NetworkRequest.h"
#include "net/messages/ClanMessages.h"
#include "shell/ShellOpeners.h"
#include "shell/lobby/LobbyOpeners.h"
#include "social/SocialOpeners.h"
#include "social/chat/ChattingExtensions.h"
#include "social/chat/ChattingPopup.h"
#include "ui/overlays/GlobalSlidingCanvas.h"
#include "ui/overlays/ToastManager.h"
#include "ui/rules/BadWords.h"

REGISTER_COMPONENT(ChattingHandler);

namespace
{
constexpr float kNoticeToastSeconds = 3;
constexpr int kFirstChannelNumber = 1;
// The room that the overall list starts with; it grows to its cap as messages come.
constexpr size_t kFirstRoom = 50;

// The request pipeline's object carries the chat connection for the whole run.
const bool kAttached = [] {
    // Subscribed during static initialization, so the handler joins the manager object when that
    // is created; kAttached exists only to make this run. GetOrAdd keeps one object from carrying
    // two handlers.
    NetworkEvents::Instance().ManagerCreated.Subscribe([](Object& manager) { manager.GetOrAdd<ChattingHandler>(); });
    return true;
}();

uint64_t MyClanId()
{
    const Shared<ClanInfo>& clan = DataManager::UserData()->MyClan;
    // 0 stands for no clan, and goes out as such in the login and history packets.
    return clan ? clan->ID : 0;
}

std::string CurrentToken()
{
    // An empty result makes CoLogin turn to the fallback token.
    return NetworkManager::AuthToken.value_or("");
}

// Whether a message must also wait for the ticker or the banner: no lobby chat window shows it.
bool IsChatUnseen()
{
    // The hub comes first, because the popup below is reached through it.
    if (!ShellOpeners::HasHub())
        return true;
    const Ref<ChattingPopup> popup = SocialOpeners::ChattingPopup();
    return !popup || !popup->IsCanvasActive();
}

bool IsSystemChannel(ChattingHandler::ChannelType channel)
{
    // Relies on the system channels standing first in ChannelType. AddChatMessage relies further
    // on each of them having the same number as its MessageType.
    return channel <= ChattingHandler::ChannelType::System;
}
} // namespace

void ChattingHandler::BasePacket::Describe(Members<BasePacket>& m)
{
    // The quoted names in these Describe methods are the format agreed with the chat server: a
    // member may be renamed freely, its quoted name may not.
    m.Json("type", &BasePacket::Type);
}

void ChattingHandler::LoginPacket::Describe(Members<LoginPacket>& m)
{
    m.Base<BasePacket>().Json("authToken", &LoginPacket::AuthToken).Json("lastChannel", &LoginPacket::LastChannel);
    m.Json("clanId", &LoginPacket::ClanId);
}

void ChattingHandler::JoinPacket::Describe(Members<JoinPacket>& m)
{
    m.Base<BasePacket>().Json("channelNum", &JoinPacket::channel);
}

void ChattingHandler::JoinPacketACK::Describe(Members<JoinPacketACK>& m)
{
    // Unlike the packets that are sent, the answers describe no BasePacket, so no type is read
    // from them.
    m.Json("result", &JoinPacketACK::Success).Json("channelNum", &JoinPacketACK::ChannelNumber);
    m.Json("msg", &JoinPacketACK::AdditionalMessage);
}

void ChattingHandler::ChatPacket::Describe(Members<ChatPacket>& m)
{
    m.Base<BasePacket>().Json("name", &ChatPacket::Name).Json("msg", &ChatPacket::Message);
    m.Json("channelType", &ChatPacket::Channel).Json("sender", &ChatPacket::SenderUID);
    m.Json("receiver", &ChatPacket::ReceiverName).Json("tier", &ChatPacket::Tier).Json("grade", &ChatPacket::Grade);
    m.Json("rank", &ChatPacket::Rank).Json("timestamp", &ChatPacket::TimestampMS);
    m.Json("IsFetchedData", &ChatPacket::IsFetchedData).Json("MessageType", &ChatPacket::MessageType);
}

void ChattingHandler::FetchLastChatPacket::Describe(Members<FetchLastChatPacket>& m)
{
    m.Base<BasePacket>().Json("channel", &FetchLastChatPacket::Channel).Json("clanId", &FetchLastChatPacket::ClanId);
}

void ChattingHandler::FetchLastChatPacketACK::Describe(Members<FetchLastChatPacketACK>& m)
{
    m.Json("channel", &FetchLastChatPacketACK::Channel).Json("data", &FetchLastChatPacketACK::Messages);
}

void ChattingHandler::LeaveChannelPacket::Describe(Members<LeaveChannelPacket>& m)
{
    m.Base<BasePacket>().Json("channel", &LeaveChannelPacket::Channel);
}

void ChattingHandler::Describe(Members<ChattingHandler>& m) {}

ChattingHandler::~ChattingHandler() = default;

std::string ChattingHandler::FallbackToken()
{
    return Settings::Find("chat.fallback_token").value_or("");
}

void ChattingHandler::OnCreate()
{
    sInstance = this;
    ChatMessages.reserve(kFirstRoom);
    NetworkEvents::Instance().GameEntered.Subscribe(this, [this](const std::string& address) { Connect(address); });
    // A new nickname comes with a new token, which only a new connection logs in with.
    NetworkEvents::Instance().TokenRenewed.Subscribe(this, [this] {
        // Without a connection there is nothing to replace: CoLogin reads the current token anew
        // at each login.
        if (!IsConnected() || !NetworkManager::ServerInfo)
            return;
        // Must come before Connect, which returns at once while a client exists.
        Disconnect();
        Connect(NetworkManager::ServerInfo->ChatServer);
    });
    // The title connects again after the next login; until then a login or a reconnection would send requests that
    // have no server to go to.
    NetworkEvents::Instance().Restarted.Subscribe(this, [this] { Disconnect(); });
}

void ChattingHandler::OnUpdate()
{
    if (mSocketmanager)
        mSocketmanager->Poll();
}

void ChattingHandler::Connect(const std::string& address)
{
    // Connected, connecting or waiting to reconnect: the connection goes on as it is.
    if (mSocketmanager)
        return;
    mSocketmanager = std::make_unique<SocketIoClient>(address + "/socket.io/");
    mSocketmanager->ReconnectionDelay = kReconnectionDelay;
    mSocketmanager->ReconnectionDelayMax = kReconnectionDelayMax;
    // The handlers are in place before the client opens, so that its first events, "connecting"
    // among them, find a listener.
    Bind();
    mSocketmanager->Open();
}

void ChattingHandler::Bind()
{
    SocketIoClient& socket = *mSocketmanager;
    // Both events lead to the same login. Should both fire for one connection, the flags in
    // ProcessLogin turn the second one away.
    socket.On("connect").Subscribe(this, [this] { ProcessLogin(); });
    socket.On("reconnect").Subscribe(this, [this] { ProcessLogin(); });
    for (const char* event : {"connecting", "reconnecting"})
        socket.On(event).Subscribe(
            this, [this] { AddLocalSystemMessage(StringTable::GetString(StringConstants::CHAT_SERVER_CONNECTING)); });
    socket.On("reconnect_failed").Subscribe(this, [] { Debug::LogError("OnReConnectFailed"); });
    socket.On("reconnect_attempt").Subscribe(this, [] { Debug::Log("Chat: trying to reconnect"); });
    socket.On("disconnect").Subscribe(this, [this] { OnDisconnected(); });
    socket.On("error").Subscribe(this, [](const SocketIoClient::Arguments& arguments) {
        Debug::Log("Chat error: " + (arguments.empty() ? std::string() : arguments[0].Text()));
    });
    socket.On("msg").Subscribe(this, [this](const SocketIoClient::Arguments& arguments) {
        if (arguments.empty() || !arguments[0].IsObject())
            return;
        // A malformed object costs only that one message: the error is logged here and goes no
        // further. Arguments that are no object were already dropped above without a log entry.
        try
        {
            AddChatMessage(MakeShared<ChatPacket>(GetPacket<ChatPacket>(arguments[0].ToJson())));
        }
        catch (const JsonError& error)
        {
            Debug::LogWarning(std::string("Dropped a malformed chat message: ") + error.what());
        }
    });
}

void ChattingHandler::Disconnect()
{
    if (!mSocketmanager)
        return;
    mSocketmanager->Close();
    // Clearing the pointer is what allows a later Connect to build a new client.
    mSocketmanager.reset();
    // A client that was still connecting raised no "disconnect".
    ResetLogin();
}

bool ChattingHandler::IsConnected() const
{
    return mSocketmanager && mSocketmanager->IsConnected();
}

bool ChattingHandler::IsBusy() const
{
    return mSocketmanager && mSocketmanager->IsBusy();
}

void ChattingHandler::Probe()
{
    if (mSocketmanager)
        mSocketmanager->Probe();
}

void ChattingHandler::OnDisconnected()
{
    AddLocalSystemMessage(StringTable::GetString(StringConstants::CHAT_SERVER_DISCONNECTED));
    // Reset before OnDisconnectedServer, so that its listeners already find the logged-out state.
    ResetLogin();
    OnDisconnectedServer();
}

// A login cut off halfway would otherwise keep its flags, and the next connection would never log in.
void ChattingHandler::ResetLogin()
{
    // Stopped before the flags are cleared, since a routine resumed after its pause would set
    // mIsAuthorized for a connection that is gone. The fetched flags fall too, because the next
    // login asks for the histories again.
    mLoginRoutine.Stop();
    mIsFetchedClanChat = mIsFetchedWhisperChat = mAttemptLogin = mIsAuthorized = false;
}

void ChattingHandler::ProcessLogin()
{
    // The routine checks this too; here it keeps the handle of the login that runs.
    if (!mAttemptLogin && !mIsAuthorized)
        mLoginRoutine = Start(CoLogin());
}

// Sends the login and, after a pause, the requests that follow it. mAttemptLogin covers the time
// in between, and mIsAuthorized then says that this sequence has run. The server's verdict arrives
// separately in OnJoinAnswer, which changes neither flag.
Routine ChattingHandler::CoLogin()
{
    if (mAttemptLogin || mIsAuthorized)
        co_return;
    mAttemptLogin = true;
    std::string token = CurrentToken();
    if (token.empty())
        token = FallbackToken();
    // Logs the token's length and not the token, which keeps it out of the log.
    Debug::Log(Format("Chat login with a token of {0} characters", token.size()));

    LoginPacket login;
    login.Type = PacketType::Login;
    login.AuthToken = std::move(token);
    login.ClanId = MyClanId();
    login.LastChannel = static_cast<int>(DataManager::SystemNation());

    co_await RealSeconds(kLoginPause);
    SendPacket(Json::ToValue(login), [this](const JsonValue& answer) { OnJoinAnswer(answer); });
    // The requests below wait for this pause, not for the answer to the login.
    co_await RealSeconds(kLoginPause);

    FetchLastChat(ChannelType::Whisper);
    // Started and not awaited, so a slow clan request does not hold up the end of the login.
    Start(CoJoinClan());
    mAttemptLogin = false;
    mIsAuthorized = true;
}

Routine ChattingHandler::CoJoinClan()
{
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ClanInfoRequest{}, {.Background = true});
    co_await request;
    // A failed request ends quietly: chat goes on without the clan's history.
    if (!request.IsSucceeded())
        co_return;
    const NetworkMessages::ClanInfoResponse& answer = request.Result();
    // A clan id alone is not enough; a join state other than Member ends here as well.
    if (answer.ClanId == 0 || !answer.ClanInfo || answer.ClanInfo->UserJoinType != Enumerations::ClanJoinState::Member)
        co_return;
    // Applied before the join, whose history request reads the clan id from the user data.
    answer.Apply();
    JoinClanChannel(answer.ClanId);
}

void ChattingHandler::OnJoinAnswer(const JsonValue& answer)
{
    const JoinPacketACK joined = Json::FromValue<JoinPacketACK>(answer);
    // Taken from the server's answer and not from the request, for a refusal as well as a success.
    ChannelNumber = joined.ChannelNumber;
    const std::string name = ChannelDisplayName(ChannelNumber);
    if (joined.Success)
    {
        AddLocalSystemMessage(
            StringTable::GetFormatString(StringConstants::CHAT_CHANNEL_JOIN_SUCCESS, {{"Number", name}}));
        OnJoinChannel(ChannelNumber);
    }
    else
        AddLocalSystemMessage(
            StringTable::GetFormatString(StringConstants::CHAT_CHANNEL_JOIN_FAILED, {{"CHANNEL", name}}));
}

std::string ChattingHandler::ChannelDisplayName(int channel)
{
    // Channel 1 has a text of its own. Channel 5 asks for CHAT_CHANNEL_NAMES + 5 and shows as "5"
    // when the language has no such text.
    const int id = channel == kFirstChannelNumber ? StringConstants::CHAT_GLOBAL_CHANNEL
                                                  : StringConstants::CHAT_CHANNEL_NAMES + channel;
    // Channels typed by number need not have a name of their own.
    return StringTable::HasKey(id, LocalizationBase::Language()) ? StringTable::GetString(id) : std::to_string(channel);
}

void ChattingHandler::OnHistory(const JsonValue& answer)
{
    FetchLastChatPacketACK history = GetPacket<FetchLastChatPacketACK>(answer.ToJson());
    // The number comes from the server and serves as an array index below, hence the range check.
    const int channel = static_cast<int>(history.Channel);
    if (channel < 0 || channel >= kChannelCount)
        return;
    // Null entries go first, because the loop below dereferences each message.
    std::erase(history.Messages, nullptr);
    if (!history.Messages.empty())
    {
        // The lists keep the newest message last, where Append adds; the answer comes the other
        // way round.
        std::ranges::reverse(history.Messages);
        for (const Shared<ChatPacket>& message : history.Messages)
        {
            message->IsFetchedData = true;
            // History does not pass through AddChatMessage, so its names and texts are filtered
            // here.
            message->Name = InterfaceUtility::GetFilteredBadWord(message->Name);
            message->Message = InterfaceUtility::GetFilteredBadWord(message->Message);
        }
        // Replaces the channel's list, so fetching twice doubles nothing. An empty history leaves
        // the list as it is.
        ChatMessagesByChannel[channel] = std::move(history.Messages);
    }
    if (history.Channel == ChannelType::Whisper)
    {
        // Set for an empty history too: the flag says that the server has answered, not that there
        // were messages.
        mIsFetchedWhisperChat = true;
        // Added after the list was replaced, which would otherwise have swept this line away.
        AddLocalSystemMessage(StringTable::GetString(StringConstants::CHAT_CHANNEL_JOIN_WHISPER_SUCCESS),
                              ChannelType::Whisper);
    }
    else if (history.Channel == ChannelType::Clan)
    {
        mIsFetchedClanChat = true;
        AddLocalSystemMessage(StringTable::GetString(StringConstants::CHAT_CHANNEL_JOIN_CLAN_SUCCESS),
                              ChannelType::Clan);
    }
}

void ChattingHandler::SendPacket(const JsonValue& packet, std::function<void(const JsonValue&)> acknowledged)
{
    // Packets are not kept for later: without a connection the packet is dropped and the callback
    // never runs.
    if (!IsConnected())
    {
        Debug::LogWarning("SendPacket. Not connected to chat server");
        return;
    }
    SocketIoClient::Acknowledgement handler;
    if (acknowledged)
        handler = [acknowledged = std::move(acknowledged)](const SocketIoClient::Arguments& arguments) {
            // An answer that is missing or no object is ignored, so the callbacks can count on an
            // object.
            if (!arguments.empty() && arguments[0].IsObject())
                acknowledged(arguments[0]);
        };
    // The packets share the event name "data", and their type member tells them apart.
    mSocketmanager->Emit("data", packet, std::move(handler));
}

void ChattingHandler::SendChannelJoin(int channel)
{
    // Zero, a negative number and the current channel send nothing. SendNationChannelJoin makes
    // none of these comparisons and asks in any case.
    if (channel > 0 && IsConnected() && channel != ChannelNumber)
        SendNationChannelJoin(channel);
}

void ChattingHandler::SendNationChannelJoin(int countryCode)
{
    JoinPacket join;
    join.Type = PacketType::Join;
    join.channel = countryCode;
    SendPacket(Json::ToValue(join), [this](const JsonValue& answer) { OnJoinAnswer(answer); });
}

void ChattingHandler::SendChatMessage(int channel, std::string message)
{
    // Needs a public channel number as well as a connection, even when the message is meant for
    // another channel such as the clan's.
    if (!IsConnected() || ChannelNumber < kFirstChannelNumber)
    {
        Debug::LogWarning("SendMessage. Not connected to chat server or public channel");
        return;
    }
    if (message.empty())
        return;
    // The message is not added to any list here; it shows when it comes in through "msg".
    const Shared<ChatPacket> packet = MakeChatPacket("", std::move(message));
    packet->Channel = static_cast<ChannelType>(channel);
    SendPacket(Json::ToValue(*packet));
}

void ChattingHandler::SendWhisperMessage(std::string receiver, std::string message)
{
    if (receiver.empty() || message.empty())
        return;
    if (!IsConnected())
    {
        Debug::LogWarning("SendWhisper. Not connected to chat server or public channel");
        return;
    }
    const Shared<ChatPacket> packet = MakeChatPacket(std::move(receiver), std::move(message));
    // MakeChatPacket marks the packet as Chat, so the type is changed after it.
    packet->Type = PacketType::Whisper;
    SendPacket(Json::ToValue(*packet));
}

bool ChattingHandler::FetchLastChat(ChannelType channel)
{
    if (!IsConnected())
    {
        Debug::LogWarning("FetchLastChat. Not connected to chat server");
        return false;
    }
    FetchLastChatPacket fetch;
    fetch.Type = PacketType::FetchLastChat;
    fetch.Channel = channel;
    fetch.ClanId = MyClanId();
    // The true below means only that the request was handed over. IsFetchedLastChat turns true
    // later, once OnHistory has the answer.
    SendPacket(Json::ToValue(fetch), [this](const JsonValue& answer) { OnHistory(answer); });
    return true;
}

bool ChattingHandler::IsFetchedLastChat(ChannelType channel) const
{
    if (channel == ChannelType::Clan)
        return mIsFetchedClanChat;
    if (channel == ChannelType::Whisper)
        return mIsFetchedWhisperChat;
    Debug::LogWarning("IsFetchedLastChat: only the clan and whisper channels have a history");
    return false;
}

void ChattingHandler::JoinClanChannel(uint64_t clanId)
{
    // The id is only logged. The history request takes its own from MyClanId, which is why
    // RunClanCommand can pass 0.
    Debug::Log(Format("Chat: joining the channel of clan {0}", clanId));
    FetchLastChat(ChannelType::Clan);
}

void ChattingHandler::LeaveClanChannel()
{
    // Tells the server only: the clan messages already stored and the fetched flag stay as they
    // are.
    LeaveChannelPacket leave;
    leave.Type = PacketType::Leave;
    leave.Channel = ChannelType::Clan;
    SendPacket(Json::ToValue(leave));
}

Shared<ChattingHandler::ChatPacket> ChattingHandler::PopChatMessage()
{
    // Null means that nothing waits, and the ticker then polls again after its delay.
    if (ChatMessageQueue.empty())
        return nullptr;
    Shared<ChatPacket> oldest = std::move(ChatMessageQueue.front());
    ChatMessageQueue.pop_front();
    return oldest;
}

Shared<ChattingHandler::ChatPacket> ChattingHandler::MakeChatPacket(std::string receiver, std::string message)
{
    const Shared<UserData>& user = DataManager::UserData();
    auto packet = MakeShared<ChatPacket>();
    packet->Type = PacketType::Chat;
    packet->Name = user->UserName;
    packet->SenderUID = std::to_string(user->ID);
    packet->ReceiverName = std::move(receiver);
    packet->Message = std::move(message);
    // Without arena data the grade and rank keep their default values.
    if (user->ArenaInfo)
    {
        packet->Grade = user->ArenaInfo->Grade;
        packet->Rank = user->ArenaInfo->Rank;
    }
    return packet;
}

void ChattingHandler::AddLocalSystemMessage(std::string text, ChannelType channel, MessageType type)
{
    // The packet carries the player's own name and id; its message type is what gives it the
    // system prefix and color. With a system channel, AddChatMessage overwrites the type given
    // here.
    const Shared<ChatPacket> packet = MakeChatPacket("", std::move(text));
    packet->Channel = channel;
    packet->MessageType = type;
    AddChatMessage(packet);
}

void ChattingHandler::Append(MessageList& list, Shared<ChatPacket> packet)
{
    list.push_back(std::move(packet));
    // One message over the limit drops the oldest. A longer list, such as a large fetched history,
    // is cut down to the limit at its next append.
    if (list.size() > CHAT_COUNT_LIMIT)
        list.erase(list.begin(), list.end() - CHAT_COUNT_LIMIT);
}

// Stores one packet object and shares it between the lists, the ticker queue and the listeners, so
// a later change to its text shows in all of them. Translation and filtering therefore come before
// the first Append.
void ChattingHandler::AddChatMessage(Shared<ChatPacket> packet)
{
    const int channel = static_cast<int>(packet->Channel);
    if (channel < 0 || channel >= kChannelCount)
    {
        Debug::LogWarning(Format("Dropped a chat message of channel {0}", channel));
        return;
    }
    // On a system channel the channel decides the type, whatever the packet said; a packet on
    // another channel keeps its own.
    if (IsSystemChannel(packet->Channel))
        packet->MessageType = static_cast<MessageType>(channel);

    bool isClanCommand = false;
    if (packet->MessageType == MessageType::System && packet->Message.starts_with('/'))
    {
        // Without a comma, as in "/CLAN_KICKED", find gives npos and substr takes the whole text.
        const std::string command = packet->Message.substr(0, packet->Message.find(','));
        try
        {
            std::string text = packet->Message;
            if (HandleSystemMessage(text))
            {
                // Runs before the translated text is taken over. If it throws, the packet still
                // holds the raw command, isClanCommand stays false and the clan list gets no copy.
                if (command.starts_with("/CLAN"))
                    RunClanCommand(command);
                isClanCommand = command.starts_with("/CLAN");
                packet->Message = std::move(text);
            }
        }
        catch (const std::exception& error)
        {
            Debug::LogError(Format("HandleSystemMessage exception: {0}, msg: {1}", error.what(), packet->Message));
        }
    }
    else if (packet->MessageType == MessageType::Normal)
    {
        packet->Name = InterfaceUtility::GetFilteredBadWord(packet->Name);
        packet->Message = InterfaceUtility::GetFilteredBadWord(packet->Message);
    }

    Append(ChatMessagesByChannel[channel], packet);
    // Clan commands arrive as system messages, so the clan's list gets them in addition to their
    // own channel's.
    if (isClanCommand)
        Append(ChatMessagesByChannel[static_cast<int>(ChannelType::Clan)], packet);

    switch (packet->MessageType)
    {
    case MessageType::Notice:
        ToastManager::Show(ChattingExtensions::GetSenderPrefix(*packet) + packet->Message, kNoticeToastSeconds);
        break;
    case MessageType::System:
        if (IsChatUnseen())
            if (const Ref<GlobalSlidingCanvas> banner = GlobalSlidingCanvas::Instance())
                banner->QueueChatMessage(packet->Message, ChattingExtensions::GetBaseTextColor(*packet));
        break;
    case MessageType::LocalSystem:
    case MessageType::Normal:
        // Queued only while no chat window shows it, so the ticker does not repeat what the player
        // could already read.
        if (IsChatUnseen())
            ChatMessageQueue.push_back(packet);
        break;
    }
    // The overall list takes system and public messages; clan and whisper messages stay in the
    // lists of their channels.
    if (IsSystemChannel(packet->Channel) || packet->Channel == ChannelType::Public)
        Append(ChatMessages, packet);
    // Listeners hear of the packet last, when the lists already hold it.
    OnChatMessage(packet);
}

// Outside the lobby there is no clan screen to refresh: the command then fails, and shows as it came.
void ChattingHandler::RunClanCommand(std::string_view command)
{
    const bool accepted = command == "/CLAN_JOIN_ACCEPTED";
    // The other clan commands return before the lobby check, so they are translated outside the
    // lobby too.
    if (!accepted && command != "/CLAN_KICKED")
        return;
    if (!LobbyOpeners::RootPanel())
        throw std::runtime_error("no clan screen outside the lobby");
    ClanOpeners::RefreshClanWindow();
    if (accepted)
        JoinClanChannel(0);
    else
        LeaveClanChannel();
}
