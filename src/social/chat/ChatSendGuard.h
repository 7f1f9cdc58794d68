#pragma once

#include "engine/runtime/DateTime.h"

#include <array>

// How fast a player may chat: five messages within any thirty seconds. A sixth locks sending for a minute, and the
// first attempt after that minute is let through.
class ChatSendGuard
{
public:
    static constexpr int mAutoInputMax = 30;
    static constexpr int kBurst = 5;
    static constexpr int kSlotAgeSeconds = mAutoInputMax;
    static constexpr int kLockSeconds = 60;

    // Takes a slot when it allows.
    bool AutoSendChattingMessage_5Min(DateTime now);
    // The seconds that the lock notice counts down.
    int LockTimer(DateTime now) const { return kLockSeconds - (now - mLockChatTime).Seconds(); }

private:
    struct ChatMsg
    {
        bool enable = false;
        DateTime sendTime;
    };

    // By the parts of the age within the day, so a slot used a day and ten seconds ago counts as ten seconds old.
    static bool IsOlderThanSlotAge(TimeSpan age)
    {
        return age.Seconds() > kSlotAgeSeconds || age.Minutes() >= 1 || age.Hours() >= 1;
    }

    std::array<ChatMsg, mAutoInputMax> _list;
    bool mLockChat = false;
    DateTime mLockChatTime;
};
