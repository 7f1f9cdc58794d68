/*
 * Gives the lobby, the web guide and the in-game guides their enumerations, each followed by an
 * ENUM_NAMES list that hands its enumerators to the reflection in Enum.h. An enumerator and its
 * entry in that list belong together, so an addition, a removal or a new spelling has to be made
 * in both. The enumerations number themselves independently: Dispatch is 34 as a lobby destination
 * but 81 as a web guide page.
 */
#pragma once

#include "engine/reflect/Enum.h"

namespace Enumerations
{

// A destination in the lobby.
enum class MainPanelType
{
    None,
    Notice,
    MainLobby,
    WorldMap,
    LatestAdventure,
    Soul,
    Library,
    Arena,
    Colosseum,
    Store,
    Enchant,
    Inventory,
    FriendRaid,
    ClanRaid,
    Clan,
    ClanBattle,
    HeroesTemple,
    TowerofDawn,
    BlackSmith,
    Friend,
    Chatting,
    Quest,
    Post,
    Setting,
    SummonStore,
    RuneSummonStore,
    EventSummonStore,
    CostumeStore,
    GemStore,
    GoldStore,
    PackageStore,
    SingleRandomGacha,
    MultipleRandomGacha,
    SpecialConnectReward,
    Dispatch,
    Profile
};
ENUM_NAMES(MainPanelType, None, Notice, MainLobby, WorldMap, LatestAdventure, Soul, Library, Arena, Colosseum, Store,
           Enchant, Inventory, FriendRaid, ClanRaid, Clan, ClanBattle, HeroesTemple, TowerofDawn, BlackSmith, Friend,
           Chatting, Quest, Post, Setting, SummonStore, RuneSummonStore, EventSummonStore, CostumeStore, GemStore,
           GoldStore, PackageStore, SingleRandomGacha, MultipleRandomGacha, SpecialConnectReward, Dispatch, Profile)

// A page of the web guide.
enum class WebGuideLinkType
{
    None = 0,
    Soul = 33,
    Skill = 34,
    Equipment = 35,
    Rune = 36,
    Friend = 37,
    Mission = 38,
    Store = 39,
    // The numbers jump from 39 to 75 here, so the value has to be written out; counting on from
    // Store would make Adventure 40.
    Adventure = 75,
    Arena = 76,
    Infinity = 77,
    Daily = 78,
    Clan = 79,
    Make = 80,
    Dispatch = 81
};
ENUM_NAMES(WebGuideLinkType, None, Soul, Skill, Equipment, Rune, Friend, Mission, Store, Adventure, Arena, Infinity,
           Daily, Clan, Make, Dispatch)

// An event that starts a guide.
enum class TutorialType
{
    None,
    GetSameEquipmentItemType,
    GetFisrtExpToken,
    OpenInfinityTower,
    FirstFindRaidBoss,
    OpenClan,
    GetFirstMagicPowder,
    GetFirstMagicStone,
    GetFirstClassToken,
    GetFirstSkillBook
};
ENUM_NAMES(TutorialType, None, GetSameEquipmentItemType, GetFisrtExpToken, OpenInfinityTower, FirstFindRaidBoss,
           OpenClan, GetFirstMagicPowder, GetFirstMagicStone, GetFirstClassToken, GetFirstSkillBook)

// A screen that explains itself on its first visit.
enum class HelpTutorialType
{
    // There is no None here: a zero value already means this screen, unlike in TutorialType.
    FirstOpenMakeItem,
    FirstOpenDismantle,
    FirstOpenDispatch,
    FirstOpenInfinityTower,
    FirstOpenSoulTabRune
};
ENUM_NAMES(HelpTutorialType, FirstOpenMakeItem, FirstOpenDismantle, FirstOpenDispatch, FirstOpenInfinityTower,
           FirstOpenSoulTabRune)

} // namespace Enumerations
