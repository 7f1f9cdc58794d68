/*
 * Checks how the saved records travel to the key-value store and back. Each field is an entry of
 * its own, keyed by record and field name, with JSON text as its value. The tests change the
 * shared StoredRecords or a record of their own, or plant raw text in the store, and then read
 * with a static Load, which builds a separate record from the stored entries.
 */
#include "core/storage/StoredRecords.h"
#include "core/data/json/JsonConverters.h"
#include "core/storage/AESEncryption.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/Profile.h"
#include "engine/platform/Settings.h"

#include <gmock/gmock.h>

using namespace Enumerations;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace
{
// The value under this key is a JSON string that holds the encrypted login.
constexpr std::string_view kLoginEntry = "GameSaveData_mEncryptedLoginDataJson";

KeyValueStore& Store()
{
    return KeyValueStore::Instance();
}
} // namespace

TEST(StoredRecords, SurviveARestart)
{
    StoredRecords& records = StoredRecords::Instance();
    // Nothing is stored yet, so this relies on starting with an empty store.
    records.Load();
    EXPECT_FALSE(OptionSaveData::HasSavedData());

    records.GameSave.NewlyAddedSoul = {7, 3};
    records.GameSave.SoulsAutoMode[1] = true;
    records.GameSave.InvenTierToggle[2] = true;
    records.GameSave.LastPlayChapterDifficulty = StageDifficulty::Hard;
    records.OptionSave.SoundVolumnes[VolumnGroup::Music] = 0.25f;
    records.TutorialSave.FirstBattle = false;
    records.Save();

    EXPECT_TRUE(OptionSaveData::HasSavedData());
    // What the next start opens.
    KeyValueStore onDisk(Profile::StoreFile());
    // An enum value is stored as its number, while the enum keys of a map are stored as names. The
    // two volumes left alone appear with their default of 0.5.
    EXPECT_EQ(onDisk.GetString("GameSaveData_LastPlayChapterDifficulty"), "3");
    EXPECT_EQ(onDisk.GetString("OptionSaveData_SoundVolumnes"), R"({"Battle":0.5,"Effect":0.5,"Music":0.25})");
    EXPECT_EQ(onDisk.GetString("TutorialSaveData_FirstBattle"), "false");

    const GameSaveData game = GameSaveData::Load();
    EXPECT_THAT(game.NewlyAddedSoul, ElementsAre(7, 3));
    // All five entries come back, not just the one at index 1 that was set.
    EXPECT_THAT(game.SoulsAutoMode, ElementsAre(false, true, false, false, false));
    EXPECT_EQ(game.InvenTierToggle, records.GameSave.InvenTierToggle);
    EXPECT_EQ(game.LastPlayChapterDifficulty, StageDifficulty::Hard);
    EXPECT_EQ(OptionSaveData::Load().SoundVolumnes.at(VolumnGroup::Music), 0.25f);
    EXPECT_FALSE(TutorialSaveData::Load().FirstBattle);
}

TEST(StoredRecords, KeepTheirChangesWithoutAFullSave)
{
    StoredRecords& records = StoredRecords::Instance();
    records.Load();
    // SaveChanges tells whether it had anything to write.
    EXPECT_FALSE(records.SaveChanges()) << "nothing had changed";
    EXPECT_FALSE(GameSaveData::HasSavedData());

    // The first change of a record never stored stores it whole.
    records.GameSave.AgreementShown = true;
    EXPECT_TRUE(records.SaveChanges());
    EXPECT_TRUE(GameSaveData::HasSavedData());
    EXPECT_FALSE(OptionSaveData::HasSavedData());
    EXPECT_EQ(Store().GetString("GameSaveData_AgreementShown"), "true");
    // The save before this became the new point of comparison, so the same change is not written
    // twice.
    EXPECT_FALSE(records.SaveChanges());

    // Later changes write only their own entries: another writer's entry stays as it is.
    Store().SetString("GameSaveData_FastMode", "true");
    records.GameSave.StageTeamIndex = 3;
    records.OptionSave.SelectedLanguage = SupportedLanguage::KR;
    // One call covers both records: the game record writes its changed entry, and the options,
    // never stored until now, are stored whole.
    EXPECT_TRUE(records.SaveChanges());
    // The record in memory never saw this entry, so writing the whole record would have put its
    // own value over it.
    EXPECT_EQ(Store().GetString("GameSaveData_FastMode"), "true");
    EXPECT_TRUE(OptionSaveData::HasSavedData());

    const GameSaveData game = GameSaveData::Load();
    EXPECT_TRUE(game.AgreementShown);
    EXPECT_EQ(game.StageTeamIndex, 3);
    EXPECT_EQ(OptionSaveData::Load().SelectedLanguage, SupportedLanguage::KR);

    // A record loaded from the store has nothing to write until it changes.
    records.Load();
    EXPECT_FALSE(records.SaveChanges());
    records.GameSave.StageTeamIndex = 4;
    EXPECT_TRUE(records.SaveChanges());
    EXPECT_EQ(GameSaveData::Load().StageTeamIndex, 4);
}

TEST(StoredRecords, ACorruptEntryResetsOnlyItself)
{
    // Each planted entry fails in its own way: "many" is not JSON, the array has an object where a
    // bool belongs, null has no number, and the date cannot be parsed. The arena entry between
    // them is valid and must survive.
    Store().SetString("GameSaveData_StageTeamIndex", "many");
    Store().SetString("GameSaveData_ArenaTeamIndex", "2");
    Store().SetString("GameSaveData_SoulsAutoMode", R"([true,{}])");
    Store().SetString("GameSaveData_StagePlayCount", "null");
    Store().SetString("GameSaveData_LastInitUserTime", R"("yesterday")");
    Store().SetString("GameSaveData_SoulSortSubOrder", R"("Level")");
    Store().SetString(kLoginEntry, R"("not encrypted")");

    const GameSaveData game = GameSaveData::Load();
    EXPECT_EQ(game.StageTeamIndex, 0);
    EXPECT_EQ(game.ArenaTeamIndex, 2);
    // The first element was readable, but an array with one bad element falls back as a whole, so
    // no half-read list remains.
    EXPECT_EQ(game.SoulsAutoMode, GameSaveData().SoulsAutoMode);
    EXPECT_EQ(game.StagePlayCount, 1);
    EXPECT_EQ(game.LastInitUserTime, DateTime::Min());
    // Reading takes an enum by name too, although saving writes its number.
    EXPECT_EQ(game.SoulSortSubOrder, SoulSortSubOrder::Level);
    // The entry is a valid JSON string whose content does not decrypt, which counts as having no
    // login.
    EXPECT_FALSE(game.LastLoginData);
}

TEST(StoredRecords, ADateReadsBackAsTheMomentItWasWhateverTheServersZone)
{
    GameSaveData game;
    game.LastForegroundTime = DateTime(2030, 1, 2, 20, 4, 5);
    // Puts nine hours between the two clocks while the record is saved.
    JsonConverters::DateTimeUtcConverter::SetTimeDifference(DateTime(2030, 1, 1, 9), DateTime(2030, 1, 1));
    game.Save();

    // The difference is gone before loading, so the stored text alone must be enough to find the
    // moment again.
    JsonConverters::DateTimeUtcConverter::ClearTimeDifference();
    EXPECT_EQ(GameSaveData::Load().LastForegroundTime, game.LastForegroundTime);
    // This date was never set, but it was saved under the same nine hours and must still come back
    // as exactly the minimum.
    EXPECT_EQ(GameSaveData::Load().LastInitUserTime, DateTime::Min());
}

TEST(StoredRecords, TheLoginIsEncryptedAndStaysAwayOnceCleared)
{
    GameSaveData game;
    game.LastLoginData = LoginInfo{LoginPlatformType::Apple, "", "secret-id"};
    game.Save();
    EXPECT_THAT(Store().GetString(kLoginEntry), Not(HasSubstr("secret")));

    game = GameSaveData::Load();
    EXPECT_EQ(game.LastLoginData, (LoginInfo{LoginPlatformType::Apple, "", "secret-id"}));

    // Saving an empty login has to replace the stored entry as well, or the next load would bring
    // the old login back.
    game.LastLoginData.reset();
    game.Save();
    EXPECT_FALSE(GameSaveData::Load().LastLoginData);
}

TEST(StoredRecords, ALoginKeepsTheMembersThatCanBeRead)
{
    const std::string key = Settings::Get("storage.login_key");
    // The quotes make the ciphertext a JSON string, as the entry expects. Inside, "pigeon" names
    // no platform, so that member falls back to Guest while the uid is kept.
    Store().SetString(kLoginEntry, '"' + AESEncryption::Encrypt(R"({"platform":"pigeon","uid":"42"})", key) + '"');
    EXPECT_EQ(GameSaveData::Load().LastLoginData, (LoginInfo{LoginPlatformType::Guest, "", "42"}));
}

TEST(AESEncryption, PadsOrCutsTheKeyAndUsesItAsTheInitialVector)
{
    // Even an empty text fills one padded block: the 24 Base64 characters stand for 16 bytes.
    EXPECT_EQ(AESEncryption::Encrypt("", "key"), "09JzvY8CXNr/5h5fkIoDjw==");
    // The 19-character key is cut to its first 16, so the shorter key decrypts what the longer one
    // encrypted.
    EXPECT_EQ(AESEncryption::Decrypt(AESEncryption::Encrypt("héllo", "0123456789abcdefXYZ"), "0123456789abcdef"),
              "héllo");
}
