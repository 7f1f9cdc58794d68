#pragma once

#include "core/log/Debug.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/JsonValue.h"
#include "engine/runtime/Shared.h"
#include "engine/scene/Object.h"

#include <array>
#include <deque>
#include <optional>

class SocketIoClient;

// The chat client: one connection to the chat server for the whole run, on the request pipeline's object. It keeps
// the latest messages overall and per channel, turns the server's system commands into texts, and hands each new
// message to whatever shows it. A chat server that is down only leaves the lists as they are.
class ChattingHandler : public Component
{
public:
    enum class PacketType
    {
        Login = 1,
        Join = 2,
        Leave = 3,
        Chat = 4,
        Whisper = 5,
        Shout = 6,
        FetchLastChat = 7,
    };
    enum class ChannelType
    {
        LocalSystem = 0,
        Notice = 1,
        System = 2,
        Public = 3,
        Clan = 4,
        Whisper = 5,
        World = 6,
    };
    enum class MessageType
    {
        LocalSystem = 0,
        Notice = 1,
        System = 2,
        Normal = 3,
    };

    struct BasePacket
    {
        PacketType Type{};
        static void Describe(Members<BasePacket>& m);
    };
    struct LoginPacket : BasePacket
    {
        std::string AuthToken;
        int LastChannel = 0;
        uint64_t ClanId = 0;
        static void Describe(Members<LoginPacket>& m);
    };
    struct JoinPacket : BasePacket
    {
        int channel = 0;
        static void Describe(Members<JoinPacket>& m);
    };
    struct JoinPacketACK
    {
        bool Success = false;
        int ChannelNumber = 0;
        std::string AdditionalMessage;
        static void Describe(Members<JoinPacketACK>& m);
    };
    // One message. The lists, the queue and the views share it, and a view may rewrite its text in place.
    struct ChatPacket : BasePacket
    {
        std::string Name;
        std::string Message;
        ChannelType Channel = ChannelType::Public;
        std::string SenderUID;
        std::string ReceiverName;
        int Tier = 0;
        int Grade = 0;
        int Rank = 0;
        int64_t TimestampMS = 0;
        bool IsFetchedData = false;
        ChattingHandler::MessageType MessageType = ChattingHandler::MessageType::Normal;
        static void Describe(Members<ChatPacket>& m);
    };
    struct FetchLastChatPacket : BasePacket
    {
        ChannelType Channel{};
        uint64_t ClanId = 0;
        static void Describe(Members<FetchLastChatPacket>& m);
    };
    struct FetchLastChatPacketACK
    {
        ChannelType Channel{};
        std::vector<Shared<ChatPacket>> Messages;
        static void Describe(Members<FetchLastChatPacketACK>& m);
    };
    struct LeaveChannelPacket : BasePacket
    {
        ChannelType Channel{};
        static void Describe(Members<LeaveChannelPacket>& m);
    };

    using MessageList = std::vector<Shared<ChatPacket>>;

    // One packet of its type read from its JSON text, which also goes to the debug log.
    template <class T>
    static T GetPacket(std::string_view json)
    {
        Debug::Log(std::string(json));
        return Json::Read<T>(json);
    }

    static constexpr int CHAT_COUNT_LIMIT = 100;
    static constexpr int kChannelCount = 7;
    // Until the real seconds pass, in both directions of the login.
    static constexpr float kLoginPause = 1;
    static constexpr float kReconnectionDelay = 10;
    static constexpr float kReconnectionDelayMax = 15;

    static void Describe(Members<ChattingHandler>& m);
    static Ref<ChattingHandler> Instance() { return sInstance; }

    // Builds the connection and opens it, unless one exists, whatever its state.
    void Connect(const std::string& address);
    void Disconnect();
    bool IsConnected() const;
    // It is connecting, or awaits an answer: the network, not the frames, decides when that ends.
    bool IsBusy() const;
    // Has the connection, if it is up, ask the server for an answer behind all that is under way
    // (`SocketIoClient::Probe`).
    void Probe();
    void ProcessLogin();

    void SendChannelJoin(int channel);
    void SendNationChannelJoin(int countryCode);
    void SendChatMessage(int channel, std::string message);
    void SendWhisperMessage(std::string receiver, std::string message);
    bool FetchLastChat(ChannelType channel);
    bool IsFetchedLastChat(ChannelType channel) const;
    void JoinClanChannel(uint64_t clanId);
    void LeaveClanChannel();
    Shared<ChatPacket> PopChatMessage();
    void AddLocalSystemMessage(std::string text, ChannelType channel = ChannelType::LocalSystem,
                               MessageType type = MessageType::LocalSystem);
    static Shared<ChatPacket> MakeChatPacket(std::string receiver, std::string message);

    // The one name of a channel, wherever it shows: a country's channel by the country, channel 1 and the world's as
    // the world, and a channel without a name by its number.
    static std::string ChannelDisplayName(int channel);

    // Replaces a known command by its text; false leaves the text as it was.
    static bool HandleSystemMessage(std::string& message);

    MessageList ChatMessages;
    std::array<MessageList, kChannelCount> ChatMessagesByChannel;
    std::deque<Shared<ChatPacket>> ChatMessageQueue;
    int ChannelNumber = 0;

    Event<> OnDisconnectedServer;
    Event<int> OnJoinChannel;
    Event<const Shared<ChatPacket>&> OnChatMessage;

    // The fallback token when the game has none: a setting, empty unless a deployment gives one.
    static std::string FallbackToken();

    ~ChattingHandler() override;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Bind();
    Routine CoLogin();
    Routine CoJoinClan();
    void OnDisconnected();
    void ResetLogin();
    void OnJoinAnswer(const JsonValue& answer);
    void OnHistory(const JsonValue& answer);
    void AddChatMessage(Shared<ChatPacket> packet);
    void RunClanCommand(std::string_view command);
    void SendPacket(const JsonValue& packet, std::function<void(const JsonValue&)> acknowledged = {});
    static void Append(MessageList& list, Shared<ChatPacket> packet);

    static inline Ref<ChattingHandler> sInstance;

    std::unique_ptr<SocketIoClient> mSocketmanager;
    RoutineHandle mLoginRoutine;
    bool mIsFetchedClanChat = false;
    bool mIsFetchedWhisperChat = false;
    bool mAttemptLogin = false;
    bool mIsAuthorized = false;
};

ENUM_NAMES(ChattingHandler::PacketType, Login, Join, Leave, Chat, Whisper, Shout, FetchLastChat)
ENUM_NAMES(ChattingHandler::ChannelType, LocalSystem, Notice, System, Public, Clan, Whisper, World)
ENUM_NAMES(ChattingHandler::MessageType, LocalSystem, Notice, System, Normal)
