/*
 * Decides how a chat packet looks: its sender prefix, its color and the text behind a string table
 * macro. Prefix and color settle the system and notice types first; a normal message then depends
 * on its receiver or channel and on whether the player sent it.
 */
#include "social/chat/ChattingExtensions.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/LocalizationBase.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Strings.h"

namespace
{
constexpr std::string_view kMacroPrefix = "#StringTable";
constexpr Color kLocalSystemColor = Color::FromBytes(0xFF, 0xC4, 0x00);
constexpr Color kSystemColor = Color::FromBytes(0xFF, 0xBB, 0x00);
constexpr Color kNoticeColor = Color::FromBytes(0xFF, 0x00, 0xDD);
constexpr Color kOwnColor = Color::FromBytes(0x00, 0xFF, 0x2E);
constexpr Color kWhisperColor = Color::FromBytes(0x00, 0xF0, 0xFF);

bool IsMine(const ChattingHandler::ChatPacket& packet)
{
    // The sender id travels as text. One that does not parse gives an empty optional, which equals
    // no id.
    return Strings::TryParse<uint64_t>(packet.SenderUID) == DataManager::UserData()->ID;
}
} // namespace

namespace ChattingExtensions
{
std::string GetSenderPrefix(const ChattingHandler::ChatPacket& packet)
{
    using Type = ChattingHandler::MessageType;
    switch (packet.MessageType)
    {
    case Type::LocalSystem:
    case Type::System: return "[" + StringTable::GetString(StringConstants::CHAT_MESSAGE_SENDER_SYSTEM) + "] ";
    case Type::Notice: return StringTable::GetString(StringConstants::CHAT_MESSAGE_SENDER_GM) + " ";
    case Type::Normal: break;
    }
    // The prefix tells a whisper by its receiver name, whereas the color below goes by the
    // channel.
    if (!packet.ReceiverName.empty() && packet.SenderUID == std::to_string(DataManager::UserData()->ID))
        return "[->" + packet.ReceiverName + "]";
    if (!packet.ReceiverName.empty())
        return "[" + packet.Name + "->] ";
    return "[" + packet.Name + "] ";
}

Color GetBaseTextColor(const ChattingHandler::ChatPacket& packet)
{
    using Type = ChattingHandler::MessageType;
    switch (packet.MessageType)
    {
    case Type::LocalSystem: return kLocalSystemColor;
    case Type::System: return kSystemColor;
    case Type::Notice: return kNoticeColor;
    case Type::Normal: break;
    }
    // Tested before the channel, so the player's own whispers get the own color and not the
    // whisper color.
    if (IsMine(packet))
        return kOwnColor;
    return packet.Channel == ChattingHandler::ChannelType::Whisper ? kWhisperColor : Color::White();
}

std::string ResolveMacroText(const std::string& message)
{
    if (!message.starts_with(kMacroPrefix))
        return message;
    // Another player's client wrote it: anything but a known id is shown as received.
    const std::optional<int> id = Strings::TryParse<int>(std::string_view(message).substr(kMacroPrefix.size()));
    // "#StringTable2004" gives id 2004. The key is checked first, so GetString is asked only for
    // ids that exist in the reader's language.
    if (!id || !StringTable::HasKey(*id, LocalizationBase::Language()))
        return message;
    return StringTable::GetString(*id);
}
} // namespace ChattingExtensions
