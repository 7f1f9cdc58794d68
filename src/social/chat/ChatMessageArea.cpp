/*
 * Runs an endless routine that takes waiting messages from the ChattingHandler one at a time,
 * shows each for mDisplayTime and then hides the line for mDelayTime.
 */
#include "social/chat/ChatMessageArea.h"

#include "engine/ui/Label.h"
#include "social/chat/ChattingExtensions.h"
#include "social/chat/ChattingHandler.h"

REGISTER_COMPONENT(ChatMessageArea);

void ChatMessageArea::Describe(Members<ChatMessageArea>& m)
{
    m.Field(NAMED(mGameObj)).Field(NAMED(mText)).Optional(NAMED(mDisplayTime)).Optional(NAMED(mDelayTime));
}

void ChatMessageArea::OnCreate()
{
    mGameObj->SetActive(false);
    Start(CoShowMessages());
}

Routine ChatMessageArea::CoShowMessages()
{
    while (true)
    {
        const Ref<ChattingHandler> client = ChattingHandler::Instance();
        if (const Shared<ChattingHandler::ChatPacket> message = client ? client->PopChatMessage() : nullptr)
        {
            // The chat lists share this packet, so they get the resolved text too.
            message->Message = ChattingExtensions::ResolveMacroText(message->Message);
            mText->SetText(ChattingExtensions::GetSenderPrefix(*message) + message->Message);
            mText->SetColor(ChattingExtensions::GetBaseTextColor(*message));
            mGameObj->SetActive(true);
            co_await RealSeconds(mDisplayTime);
        }
        mGameObj->SetActive(false);
        // Also the polling interval while the queue is empty or no handler exists.
        co_await RealSeconds(mDelayTime);
    }
}
