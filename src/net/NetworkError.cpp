/*
 * Keeps the names of the `NetworkError` values and turns a name from a server's answer into its
 * value. `ErrorResponse` calls `Parse` after its JSON has been read, and `Parse` searches the
 * table through the enum's reflection data. `NetworkManager` then chooses from the value whether
 * to show a popup or a toast, to restart, or to leave the error to the caller.
 */
#include "net/NetworkError.h"

#include "engine/reflect/Enum.h"

// Kept out of the header, which every screen includes.
namespace Names
{
// The spelling of an entry is what a received name is compared with, so tidying one up would turn
// that error into `InvalidError`. Case does not matter, but underscores do: `NotFoundName` and
// `NOT_FOUND_NAME` are separate entries, and both must stay. An enumerator left out of the list
// cannot be found by its name.
ENUM_NAMES(NetworkError, MinSystemStringIndex, UnImplemented, ShowRawMessage, ShowRawErrorName, InvalidError,
           NeedRestart, HandleFromLogic, AsToastMessage, AlreadyAllClearReward, AlreadyApFull, AlreadyBpFull,
           AlreadyBuyCostume, AlreadyEquipSameItemType, AlreadyEquipSameRuneType, AlreadyEquippedItem, AlreadyEventEnd,
           AlreadyEventTriggerReward, AlreadyExistClanName, AlreadyFriendRequest, AlreadyGetSkin, AlreadyManaFull,
           AlreadyMaxExpWeapon, AlreadyMaxGradeWeapon, AlreadyMaxSkillLevel, AlreadyOtherSerialCode, AlreadyRaidEnd,
           AlreadyRecvMailReward, AlreadyTowerFinish, alreadyUseName, AlreadyUseRuneSlot, AlreadyUseSerialCode,
           alreadyWarEnd, badName, CheckClanMember, ClanJoinDelayTime, ClanWarAlreadyStart, ClanWarNotAccept,
           DuplicatedCharacterError, DuplicatedSoulWithDispatch, EquipLevelLimit, ExpiredToken, ExpireSerialCode,
           FinalCardNotAllow, InstanceShopRefresh, InvalidCharacter, InvalidClan, InvalidClanMember, InvalidClanName,
           InvalidEquipSlot, InvalidFriendId, InvalidInitTime, InvalidItem, InvalidItemId, InvalidItemProto,
           InvalidItemType, InvalidMail, InvalidMailRewardInfo, InvalidParameter, InvalidSerialCode, InvalidSequenceId,
           InvalidSkill, InvalidSkin, InvalidSkinId, InvalidStageId, InvalidStoreItem, InvalidToken, JobNotMatch,
           LowBattlePoint, LowLevel, LowShopLimitCount, LowStageLimitCount, MaxDayDungeonCount, MaxEnchantLevel,
           MaxFriendList, MaxFriendRequest, MaxFriendWait, MaxGradeSkin, MaxInventoryCount, MaxMyFriend,
           MaxPassiveLevel, MaxTowerCount, MaxTowerSweepCount, MemberFullClan, MaxFriendPoint, MissMatchEnchantItem,
           NoPartyMember, NotAllowAllClearReward, NotAllowDayMode, NotAllowDayType, NotAllowSkillLevelUp,
           NotEnoughEventExchange, NotEnoughEventItem, NotEnoughGem, NotEnoughGold, NotEnoughLockUseItem,
           NotEnoughMakeMaterialItem, NotEnoughMaterialCount, NotEnoughPiece, NotEnoughReceiveCountItem,
           NotEnoughReceiveCountPiece, NotEnoughSkillBook, NotEnoughSoulItem, NotEnoughTowerTicket, NotFirstJoinReceive,
           NotFoundAchievement, NotFoundEventTriggerId, NotFoundMaterial, NotFoundName, NotFoundQuest, NotGetSkin,
           NotLastSkinPiece, NotMaxExpWeapon, NotOpenFloor, NotSameSubTypeItem, NotSendFriendPoint, PermissionDenied,
           RuneEquipError, SearchMyNameError, UnLockRuneSlot, warAttackCountError, warDefenseCountError,
           CheckClanWarIng, AlreadyFriend, InvalidRequest, WithdrawTimeError, NotFoundNationId, SystemError,
           ExistJoinClan, InvalidJoinGrade, MaxClanJoinWait, AlreadyJoinRequest, MasterWithdraw, JoinDateError,
           AlreadyClanAttend, NotFoundUser, InvalidClanUser, InvalidGrade, SubmasterFull, SubmasterEmpty,
           MakeItemFailed, NoClanWarSeason, InvalidUserCount, AlreadyWarInclude, RejectPartyChange, NoMatchClan,
           NoIncludeClanWar, NoIncludeWar, NotEnoughAtk, NotFoundOpponent, NoSetsSouls, NoInlcudeUser,
           NotEnoughDefCount, NotFoundBattle, AlreadyRecvReward, NoChangeGrade, DifferentGrade, InvalidPieceCount,
           ExistClan, UserNotFound, INIT_USER_INFO, InvalidSlotNum, DuplicatedCharacter, LowMana, FailedToJoinClan,
           AlreadyHasClan, SERVER_STOP, SERVER_UPDATE, ConnectFailure, NOT_FOUND_NAME, NotEnoughReceiveCount,
           AlreadyUseBooster, LowPieceCount, NotEnoughMagicPower, NOT_FOUNT_EVENT_TRIGGER_ID,
           ALREADY_EVENT_TRIGGER_REWARD, ErrorFreeCountType, NotEnoughRuneFreeCount, NotEnoughCardFreeCount,
           NotEnoughArenaPoint, MaxItemStar, NotEnoughMaterial, UpdateClientVersion, NameChangesUsedUp)
}

const EnumInfo& DescribeEnum(NetworkError* tag)
{
    // The qualifier is required: without it the call would find the enclosing function and recurse
    // without end.
    return Names::DescribeEnum(tag);
}

// Gives a value for whatever text arrives: "notenoughgold" becomes `NotEnoughGold`, while a name
// outside the table becomes `InvalidError`. The unknown name itself is not lost, since
// `ErrorResponse` keeps it in `TypeString`, from which `DescribeError` builds the player's
// message.
NetworkError NetworkErrorExtension::Parse(std::string_view name)
{
    const EnumInfo::Entry* entry = EnumInfoOf<NetworkError>().FindNameIgnoringCase(name);
    return entry ? static_cast<NetworkError>(entry->Value) : NetworkError::InvalidError;
}
