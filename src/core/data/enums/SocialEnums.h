#pragma once

#include "engine/reflect/Enum.h"

namespace Enumerations
{

enum class ClanMemberGradeType
{
    Master = 1,
    SubMaster,
    General
};
ENUM_NAMES(ClanMemberGradeType, Master, SubMaster, General)

// How a player stands with a clan (a clan answer's "userJoinType", a join's "joinResult"): a member, or asking to join.
enum class ClanJoinState
{
    None = 0,
    Member = 1,
    Pending = 3
};
ENUM_NAMES(ClanJoinState, None, Member, Pending)

// What befell the player that a clan event is addressed to: the number of the event's "event" on the wire. A number
// of none of these is an event that the game passes over.
enum ClanEventType : int
{
    kExpelled = 1,
    kAccepted = 2,
    kRejected = 3,
    kMadeSubMaster = 4,
    kNoLongerSubMaster = 5,
    kMadeMaster = 6,
};
ENUM_NAMES(ClanEventType, kExpelled, kAccepted, kRejected, kMadeSubMaster, kNoLongerSubMaster, kMadeMaster)

enum class ClanConditionJoinWay
{
    Auto = 1,
    Approve
};
ENUM_NAMES(ClanConditionJoinWay, Auto, Approve)

// The lowest arena tier that a clan accepts.
enum class ClanConditionArenaTier
{
    All,
    Bronze3,
    Silver3,
    Gold01,
    Gold02,
    Gold03,
    Platinum01,
    Platinum02,
    Platinum03
};
ENUM_NAMES(ClanConditionArenaTier, All, Bronze3, Silver3, Gold01, Gold02, Gold03, Platinum01, Platinum02, Platinum03)

// Where a clan stands in its current battle.
enum class ClanBattleType
{
    None,
    Miss,
    Start,
    Win,
    Lose
};
ENUM_NAMES(ClanBattleType, None, Miss, Start, Win, Lose)

enum class ClanWarTabType
{
    Ready,
    Rank
};
ENUM_NAMES(ClanWarTabType, Ready, Rank)

enum class ClanWarUserType
{
    Oppnent,
    User
};
ENUM_NAMES(ClanWarUserType, Oppnent, User)

enum class FriendsType
{
    Friends,
    Receive,
    Send,
    Recommend
};
ENUM_NAMES(FriendsType, Friends, Receive, Send, Recommend)

enum class FriendSendPointType
{
    AlreadySend,
    None
};
ENUM_NAMES(FriendSendPointType, AlreadySend, None)

enum class FriendSortOrder
{
    LastLogin,
    Name,
    ArenaTier
};
ENUM_NAMES(FriendSortOrder, LastLogin, Name, ArenaTier)

enum class MailType
{
    SYSTEM,
    FRIEND
};
ENUM_WIRE_NAMES(MailType, AsText, (SYSTEM, "SYSTEM"), (FRIEND, "FRIEND"))

} // namespace Enumerations
