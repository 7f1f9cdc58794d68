/*
 * Gives chat code named numeric ids for its texts, so that callers use a constant and not a bare
 * number. The values are `inline constexpr`, so several source files can include them without
 * breaking the one-definition rule. Most stand for one text each, while channel names are reached
 * by adding to a base and the ready-made phrases sit in an ordered array.
 */
#pragma once

// The string ids of chat.
namespace ChatTexts
{
inline constexpr int kClanTab = 13;
inline constexpr int kGmSender = 353;
inline constexpr int kJoinedChannel = 354;
inline constexpr int kChannelConnecting = 722;
inline constexpr int kChannelName = 1881;
inline constexpr int kDisconnected = 1882;
inline constexpr int kConnecting = 2004;
inline constexpr int kJoinFailed = 2081;
// Minutes, hours and days have consecutive ids, but kJustNow lies in a far higher range, so the
// four can't be reached by an offset from kMinutesAgo.
inline constexpr int kMinutesAgo = 335;
inline constexpr int kHoursAgo = 336;
inline constexpr int kDaysAgo = 337;
inline constexpr int kJustNow = 700055;
inline constexpr int kSystemSender = 700056;
inline constexpr int kClanJoined = 700057;
inline constexpr int kWhispersJoined = 700058;
inline constexpr int kChooseWhisperTarget = 700220;
inline constexpr int kTooFast = 700259;
// Channel n is named by kChannelNames + n, except channel 1.
inline constexpr int kChannelNames = 800000;
// By the sum rule channel 2 is named by 800002. This id equals kChannelNames + 900, so a channel
// numbered 900 would share it.
inline constexpr int kGlobalChannel = 800900;

// The ready-made phrases, in the order of the phrase list.
inline constexpr int MECRO_TEXT_LIST[] = {700242, 700243, 700244, 700245, 700246, 700247};

// The system commands' texts.
inline constexpr int CHAT_SYSTEM_STAGE_NEW_RECORD = 5000;
inline constexpr int CHAT_SYSTEM_GET_NEW_SKIN = 5001;
inline constexpr int CHAT_SYSTEM_ENHANCE_MAX_LEVEL = 5002;
inline constexpr int CHAT_SYSTEM_MAKE_EPIC_ITEM = 5015;
inline constexpr int CHAT_SYSTEM_GET_EPIC_ITEM = 5016;
inline constexpr int CHAT_SYSTEM_NEW_FRIEND_RAID = 5018;
// The system ids don't form one run: after 5018 they go to 2146 and then into the 700000s, so a
// range test can't recognize them.
inline constexpr int CHAT_SYSTEM_CLAN_KICKED = 2146;
inline constexpr int CHAT_SYSTEM_CLAN_JOIN = 700059;
inline constexpr int CHAT_SYSTEM_GET_ENCHANT_ITEM = 700077;
inline constexpr int CHAT_SYSTEM_GET_NEW_ITEM = 700078;
inline constexpr int CHAT_SYSTEM_GET_UP_ITEM = 700079;
inline constexpr int CHAT_SYSTEM_GET_UP_SOUL = 700080;
inline constexpr int CHAT_SYSTEM_GET_NEW_SOUL = 700081;
inline constexpr int CHAT_SYSTEM_GET_RUNE_SUMMON_5 = 700085;
inline constexpr int CHAT_SYSTEM_GET_RUNE_COMBINE_5 = 700086;
inline constexpr int CHAT_SYSTEM_GET_RUNE_COMBINE_6 = 700087;
inline constexpr int CHAT_SYSTEM_GET_RUNE_UPGRADE_5 = 700088;
inline constexpr int CHAT_SYSTEM_GET_RUNE_UPGRADE_6 = 700089;
inline constexpr int CHAT_SYSTEM_CLAN_CHANGE_MASTER = 700090;
inline constexpr int CHAT_SYSTEM_CLAN_SET_SUB_MASTER = 700091;
inline constexpr int CHAT_SYSTEM_CLAN_WAR_START = 700150;
inline constexpr int CHAT_SYSTEM_CLAN_WAR_WIN = 700151;
inline constexpr int CHAT_SYSTEM_CLAN_WAR_LOSE = 700156;
// Not next to its level 5 counterpart, 700085, whereas the combine and upgrade pairs are each one
// apart.
inline constexpr int CHAT_SYSTEM_GET_RUNE_SUMMON_6 = 700170;
inline constexpr int CHAT_SYSTEM_CLAN_JOIN_ACCEPTED = 700172;
inline constexpr int CHAT_SYSTEM_CLAN_JOIN_REJECTED = 700173;
} // namespace ChatTexts
