/*
 * Ties a friend record to its JSON keys. Type, SoulIndex and CurrentSoulData have no key, so
 * reading an answer does not fill them.
 */
#include "core/state/FriendData.h"

void FriendData::Describe(Members<FriendData>& m)
{
    m.Json("friendId", &FriendData::FriendID)
        .Json("name", &FriendData::Name)
        .Json("level", &FriendData::Level)
        .Json("nationId", &FriendData::Nation)
        .Json("grade", &FriendData::Grade)
        .Json("lastPlayDate", &FriendData::LastPlayTime)
        .Json("clanName", &FriendData::ClanName)
        .Json("emblemId", &FriendData::EmblemId)
        .Json("sendPoint", &FriendData::SendPoint)
        .Json("soulInfos", &FriendData::SoulData);
}
