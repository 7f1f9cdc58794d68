#include "social/chat/ChatSendGuard.h"

#include <algorithm>

bool ChatSendGuard::AutoSendChattingMessage_5Min(DateTime now)
{
    if (mLockChat)
    {
        const TimeSpan locked = now - mLockChatTime;
        // Whole days do not count: a lock met again a day later holds for the rest of its minute.
        if (locked.Hours() == 0 && locked.Minutes() == 0)
            return false;
    }

    const auto used = std::ranges::count_if(_list, [](const ChatMsg& slot) { return slot.enable; });
    if (used < kBurst)
    {
        const auto free = std::ranges::find_if(_list, [](const ChatMsg& slot) { return !slot.enable; });
        if (free == _list.end())
            return false;
        *free = {.enable = true, .sendTime = now};
        return true;
    }

    mLockChat = false;
    for (ChatMsg& slot : _list)
        if (slot.enable && IsOlderThanSlotAge(now - slot.sendTime))
        {
            slot.sendTime = now;
            return true;
        }
    mLockChat = true;
    mLockChatTime = now;
    return false;
}
