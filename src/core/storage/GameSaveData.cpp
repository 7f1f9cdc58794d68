/*
 * Turns the player's record into entries of the key-value store and back. `Describe` lists what
 * becomes an entry, the base class reads or writes those entries, and it calls the two hooks here
 * around that work. The login takes its own path: `OnBeforeSave` writes `LastLoginData` as JSON
 * and encrypts it into `mEncryptedLoginDataJson`, which is stored like any other text, and
 * `OnAfterLoad` goes the same way back.
 */
#include "core/storage/GameSaveData.h"

#include "core/storage/AESEncryption.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/Json.h"
#include "engine/runtime/Log.h"

namespace
{
std::string LoginKey()
{
    return Settings::Get("storage.login_key");
}
} // namespace

// A name given here becomes part of the entry's key, so a renamed member no longer finds its old
// entry and starts from its default. The first one listed, `CashData`, also tells whether the
// record was ever stored, so a new member belongs further down.
void GameSaveData::Describe(Members<GameSaveData>& m)
{
    m.Json(NAMED(CashData));
    m.Json(NAMED(AgreementShown));
    // Only the encrypted text is listed. `LastLoginData` is left out, or the login would be stored
    // in the clear as well.
    m.Json(NAMED(mEncryptedLoginDataJson));
    m.Json(NAMED(CachedDeviceID));
    m.Json(NAMED(LastPlayedStageID));
    m.Json(NAMED(NextStageID));
    m.Json(NAMED(SoulPanelIllustView));
    m.Json(NAMED(RepeatBattle));
    m.Json(NAMED(FastMode));
    m.Json(NAMED(ShowSpecialAccessReward));
    m.Json(NAMED(ShowNotice));
    m.Json(NAMED(ShowDailyReward));
    m.Json(NAMED(ShowEventPopup));
    m.Json(NAMED(AutoStoryMode));
    m.Json(NAMED(SoulSortOrder));
    m.Json(NAMED(SoulSortSubOrder));
    m.Json(NAMED(SoulCharacterTypeOrder));
    m.Json(NAMED(NewlyAddedSoul));
    m.Json(NAMED(IgnoreElementalEffect));
    m.Json(NAMED(StageTeamIndex));
    m.Json(NAMED(ArenaTeamIndex));
    m.Json(NAMED(FriendRaidTeamIndex));
    m.Json(NAMED(DailyDungeonTeamIndex));
    m.Json(NAMED(InfinityTowerTeamIndex));
    m.Json(NAMED(ClanRaidTeamIndex));
    m.Json(NAMED(PracticeTeamIndex));
    m.Json(NAMED(InventoryEquipSortOrder));
    m.Json(NAMED(InventoryEtcSortOrder));
    m.Json(NAMED(InventoryEquipItemSort));
    m.Json(NAMED(InventoryEtcItemSort));
    m.Json(NAMED(LastDailyAttendRewarded));
    m.Json(NAMED(LastSpecialAttendReward));
    m.Json(NAMED(LastPlayTimeInSecs));
    m.Json(NAMED(LastForegroundTime));
    m.Json(NAMED(LastInitUserTime));
    m.Json(NAMED(SoulsAutoMode));
    m.Json(NAMED(InvenJobToggles));
    m.Json(NAMED(InvenGradeToggles));
    m.Json(NAMED(InvenEnchantToggles));
    m.Json(NAMED(InvenTierToggle));
    m.Json(NAMED(AutoTeamSetting));
    m.Json(NAMED(DontUseRadnomDamage));
    m.Json(NAMED(AutoGameReStart));
    m.Json(NAMED(AutoQuickAllstageReward));
    m.Json(NAMED(AutoArenaBoxMessage));
    m.Json(NAMED(NotShowMonthlyPackage));
    m.Json(NAMED(ContinuousLogin));
    m.Json(NAMED(StagePlayCount));
    m.Json(NAMED(LastPlayChapterIndex));
    m.Json(NAMED(LastPlayChapterDifficulty));
    m.Json(NAMED(ShowT4Guide));
    m.Json(NAMED(ShowDefenseModeTip_CD));
    m.Json(NAMED(ShowDefenseModeTip_TD));
}

// The handler covers the whole body, so a login that cannot be decrypted or parsed is logged and
// the members already loaded stay usable. `LastLoginData` is assigned only once both steps have
// succeeded.
void GameSaveData::OnAfterLoad()
try
{
    if (!mEncryptedLoginDataJson.empty())
        LastLoginData = LoginInfo::FromStored(AESEncryption::Decrypt(mEncryptedLoginDataJson, LoginKey()));
}
catch (const std::exception&)
{
    Log::Error("The stored login cannot be read");
}

// Runs before the members are encoded, so that the new text is what gets compared and written. An
// unchanged login encrypts to the same text and does not count as a change.
void GameSaveData::OnBeforeSave()
{
    mEncryptedLoginDataJson = LastLoginData ? AESEncryption::Encrypt(Json::Write(*LastLoginData), LoginKey()) : "";
}
