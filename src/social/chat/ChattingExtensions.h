#pragma once

#include "social/chat/ChattingHandler.h"

// The display rules that every view of a chat message shares.
namespace ChattingExtensions
{
// "[System] ", "GM ", "[Name] ", and for whispers "[->Target]" or "[Sender->] ".
std::string GetSenderPrefix(const ChattingHandler::ChatPacket& packet);
Color GetBaseTextColor(const ChattingHandler::ChatPacket& packet);
// The text a "#StringTable<id>" phrase stands for, in the reader's language; any other text, or a phrase whose id is
// malformed or unknown, as it came.
std::string ResolveMacroText(const std::string& message);
} // namespace ChattingExtensions
