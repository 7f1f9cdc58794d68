/*
 * Holds the player's record in memory, with the defaults that apply until an entry is read.
 * Screens read and set the public members directly, and nothing reaches the store until the record
 * is saved. A member is kept between runs only when `Describe` lists it, except the login, which
 * is kept through its encrypted text.
 */
#pragma once

#include "core/data/enums/CommonEnums.h"
#include "core/data/enums/ContentEnums.h"
#include "core/data/enums/ItemEnums.h"
#include "core/data/enums/SoulEnums.h"
#include "core/storage/LoginInfo.h"
#include "core/storage/OptionEnums.h"
#include "core/storage/SaveData.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/OrderedMap.h"

// The player's choices on the screens, the last login and a few counters.
class GameSaveData : public SaveData<GameSaveData>
{
public:
    using CharacterType = Enumerations::CharacterType;
    using ItemGradeType = Enumerations::ItemGradeType;
    using SortOrder = Enumerations::SortOrder;

    // Stored encrypted. Clearing it clears the stored login at the next save.
    std::optional<LoginInfo> LastLoginData;

    bool CashData = false;
    bool AgreementShown = false;
    std::string CachedDeviceID;
    int LastPlayedStageID = 0;
    int NextStageID = 0;
    bool SoulPanelIllustView = false;
    bool RepeatBattle = false;
    bool FastMode = false;
    // These four start as true, so a record without their entries has them switched on.
    bool ShowSpecialAccessReward = true;
    bool ShowNotice = true;
    bool ShowDailyReward = true;
    bool ShowEventPopup = true;
    bool AutoStoryMode = false;

    SortOrder SoulSortOrder = SortOrder::Descending;
    ::SoulSortSubOrder SoulSortSubOrder = ::SoulSortSubOrder::GetTime;
    CharacterType SoulCharacterTypeOrder = CharacterType::ALL;
    // Soul prototype ids.
    OrderedSet<int> NewlyAddedSoul;
    bool IgnoreElementalEffect = false;

    // One index for each kind of battle, so that changing the team for one leaves the others
    // alone.
    int StageTeamIndex = 0;
    int ArenaTeamIndex = 0;
    int FriendRaidTeamIndex = 0;
    int DailyDungeonTeamIndex = 0;
    int InfinityTowerTeamIndex = 0;
    int ClanRaidTeamIndex = 0;
    int PracticeTeamIndex = 0;

    SortOrder InventoryEquipSortOrder = SortOrder::Descending;
    SortOrder InventoryEtcSortOrder = SortOrder::Descending;
    Enumerations::ItemSortOrder InventoryEquipItemSort = Enumerations::ItemSortOrder::Tier;
    Enumerations::ItemSortOrder InventoryEtcItemSort = Enumerations::ItemSortOrder::Tier;

    int LastDailyAttendRewarded = 0;
    int LastSpecialAttendReward = 0;
    int LastPlayTimeInSecs = 0;
    // Stored as text in UTC; `DateTime::Min()` is written as a date of zeros and read back as
    // `Min()`.
    DateTime LastForegroundTime;
    DateTime LastInitUserTime;
    // By team slot.
    std::vector<bool> SoulsAutoMode{false, false, false, false, false};

    // The filters of automatic selling.
    OrderedMap<CharacterType, bool> InvenJobToggles{{CharacterType::Knight, false}, {CharacterType::Assassin, false},
                                                    {CharacterType::Archer, false}, {CharacterType::Wizard, false},
                                                    {CharacterType::Shaman, false}, {CharacterType::Priest, false}};
    // A stored map replaces this default whole instead of being merged into it. If the entry holds
    // only Rare and Unique, the loaded map has two keys, not four, so code that looks up a grade
    // added later must allow for its absence.
    OrderedMap<ItemGradeType, bool> InvenGradeToggles{{ItemGradeType::Rare, false},
                                                      {ItemGradeType::Unique, false},
                                                      {ItemGradeType::Epic, false},
                                                      {ItemGradeType::Legend, false}};
    Enumerations::InventoryAutoEnchantBelowType InvenEnchantToggles = Enumerations::InventoryAutoEnchantBelowType::NONE;
    // Keyed by the tier itself, from 1 to 3, not by a position from 0.
    OrderedMap<int, bool> InvenTierToggle{{1, false}, {2, false}, {3, false}};

    bool AutoTeamSetting = true;
    bool DontUseRadnomDamage = false;
    bool AutoGameReStart = false;
    bool AutoQuickAllstageReward = false;
    bool AutoArenaBoxMessage = false;
    bool NotShowMonthlyPackage = false;
    int ContinuousLogin = 0;
    // Starts at 1, unlike the counters around it.
    int StagePlayCount = 1;
    int LastPlayChapterIndex = 0;
    // The empty braces give the enumerator whose value is 0, whatever its name.
    Enumerations::StageDifficulty LastPlayChapterDifficulty{};
    bool ShowT4Guide = false;
    bool ShowDefenseModeTip_CD = false;
    bool ShowDefenseModeTip_TD = false;

    // A member added to this class must be listed here too, or it returns to its default at the
    // next start.
    static void Describe(Members<GameSaveData>& m);

private:
    // Called by the base class once the entries have been read, so the encrypted text is already
    // in place.
    void OnAfterLoad() override;
    void OnBeforeSave() override;

    // The stored form of `LastLoginData`. It is made anew before a save, so a value set here by
    // hand is overwritten; change `LastLoginData` instead.
    std::string mEncryptedLoginDataJson;
};
