/*
 * Checks how the user's state is loaded, merged and refreshed, and how push choices are written.
 * The UserLoad tests fetch the state from a running server and compare the object that DataManager
 * holds before and after. The others need no server: they install a user from JSON, apply an
 * answer read from JSON and look at what changed. Many checks turn on whether a record was
 * replaced or altered in place, so older pointers are kept for comparison.
 */
#include "net/messages/UserMessages.h"
#include "core/analytics/AnalyticsService.h"
#include "core/analytics/IPlatformPushTags.h"
#include "core/state/ClanData.h"
#include "core/state/DataManager.h"
#include "core/storage/StoredRecords.h"
#include "engine/io/PackedContent.h"
#include "engine/reflect/Json.h"
#include "engine/scene/Object.h"
#include "tests/support/game/NetworkFixture.h"

#include <gmock/gmock.h>

using namespace NetworkMessages;
using testing::ElementsAre;

namespace
{
// Stands in for the platform's push service and records what it is told. It is also a Component so
// that it can sit on a scene object and run routines there.
struct RecordingPush : Component, IPlatformPushTags
{
    void SendTag(std::string_view key, std::string_view value) override { Tags[std::string(key)] = value; }
    void SetExternalUserId(std::string_view userId) override { UserId = userId; }

    std::map<std::string, std::string> Tags;
    std::string UserId;
};

class UserLoad : public NetworkFixture
{
protected:
    // Push is a member, so the recorder is already in the scene when this body runs. The content
    // is opened before the tables are loaded, and both are done before the log-in.
    UserLoad()
    {
        PackedContent::Installed().OpenAll();
        DataManager::LoadAssetTable();
        LogIn();
    }

    // Runs the load to its end and tells whether it succeeded. The optional separates a load that
    // is still running from one that returned false.
    bool Fetch()
    {
        std::optional<bool> loaded;
        // The routine gets its target as a parameter, which is copied into the coroutine's frame;
        // captures would stay in the lambda object and could be gone when the routine resumes.
        const auto fetch = [](std::optional<bool>* result) -> Routine {
            *result = co_await DataManager::FetchUserDataFromServer();
        };
        Push->Start(fetch(&loaded));
        // A failed load may ask whether to go on, so every prompt is answered with false on each
        // pass. A restart also ends the wait, since the load may then never report; it counts as a
        // failure.
        RunUntil([&] {
            for (const auto& prompt : Prompts)
                prompt->Answer(false);
            return loaded.has_value() || Restarts > 0;
        });
        return loaded.value_or(false);
    }

    Ref<RecordingPush> Push = Object::Create("Platform")->Add<RecordingPush>();
};

// DataManager owns the user, and the reference is meant for use until another one is installed.
UserData& Install(std::string_view json)
{
    DataManager::SetUserData(Json::Read<Shared<UserData>>(json));
    return *DataManager::UserData();
}
} // namespace

TEST_F(UserLoad, TheStateIsBuiltOverHttpAndSurvivesARestartOfBothSides)
{
    ASSERT_TRUE(Fetch());
    // Keeping the first state alive makes the later comparison of pointers sound, and its ID and
    // party are compared after the restart.
    const Shared<UserData> first = DataManager::UserData();
    EXPECT_EQ(std::ssize(first->AvailableSouls), std::ssize(DataManager::Souls().Values()));
    EXPECT_TRUE(first->ArenaInfo && first->IsStageUnlocked(10101011));
    EXPECT_EQ(Push->UserId, std::to_string(first->ID));
    Send(UserSyncRequest{}).Result().Apply();
    Send(SetSaveCustomDataRequest{Enumerations::CustomDataType::InfinityTowerDefenseMode, "kept"});

    // Both sides start anew and the client logs in again, so the ID, the party and the saved text
    // can only match if the server stored them.
    NetworkManager::Instance().Restart();
    StartServer();
    LogIn();
    ASSERT_TRUE(Fetch());
    EXPECT_NE(DataManager::UserData(), first);
    EXPECT_EQ(DataManager::UserData()->ID, first->ID);
    EXPECT_EQ(DataManager::UserData()->Parties.at("1")->SoulIDs, first->Parties.at("1")->SoulIDs);
    EXPECT_EQ(Send(SetLoadCustomDataRequest{}).Result().CustomDatas->InfinityTowerDefenseParty->strData, "kept");
}

TEST_F(UserLoad, AnAnswerThatDoesNotFitInstallsNothing)
{
    ASSERT_TRUE(Fetch());
    const Shared<UserData> before = DataManager::UserData();
    // The gold fits but the item does not. The whole answer has to be rejected, so the user
    // installed before must still be the same object.
    Server->Stage("/user/load", {DevServer::Fault::Answer, R"({"gold": 5, "items": [true]})"});

    EXPECT_FALSE(Fetch());
    EXPECT_EQ(DataManager::UserData(), before);
}

TEST(DailyInit, KeepsWhatTheAnswerLacksAndRemovesExpiredItems)
{
    GameTables::Current().LoadCsv("item", "ID,main_type\n5,EQUIPMENT");
    // Soul 7 wears item 11, while item 12 names a wearer, 99, that the user does not own. The
    // answer below also lists item 13, which does not exist, and none of the three may upset the
    // removal.
    UserData& user = Install(R"({"initAt": "2024-05-01 05:00:00", "quests": {"1": {}}, "stores": {"2": {}},
        "timeLimit": {"temple_piece_left_count": 0},
        "characters": {"7": {"equip_items": {"1": 11}}}, "MyClan": {"clanid": 3},
        "items": {"11": {"proto_id": 5, "equip_char_id": 7}, "12": {"proto_id": 5, "equip_char_id": 99}}})");
    // Six days in a row are stored, so a first answer dated one day later makes the seventh, which
    // sends the event checked below.
    StoredRecords::Instance().GameSave.ContinuousLogin = 6;
    const Shared<BaseSoulData> wearer = user.AvailableSouls.at(7);
    const Shared<ClanInfo> clan = user.MyClan;
    ASSERT_NE(clan->ID, 0u);

    Json::Read<InitUserResponse>(R"({"initAt": "2024-05-02 05:00:00", "expiredItems": [12, 11, 13],
        "clanEvent": [{"event": 1}]})")
        .Apply();
    // The answer had no quests or stores, so both are kept.
    EXPECT_TRUE(user.Quests.contains(1) && user.StoreProducts.contains(2) && user.Items.empty());
    EXPECT_THAT(user.AvailableSouls.at(7)->Equipments, testing::Each(0u));
    EXPECT_EQ(wearer->Equipments.at(1), 11u) << "A merge replaces the record that a screen may hold";
    EXPECT_EQ(user.MyClan->ID, 0u);
    EXPECT_NE(clan->ID, 0u) << "The clan's record of before stays as it was";
    EXPECT_THAT(AnalyticsService::Instance().EventNames(), ElementsAre("Nlogin_7days"));
    EXPECT_EQ(user.DailyDungeon.GetFreeCount(Enumerations::DailyDungeonType::Piece), 0);

    Json::Read<InitUserResponse>(
        R"({"initAt": "2024-05-04 05:00:00", "quests": {}, "timeLimit": {"temple_piece_left_count": 2}})")
        .Apply();
    // An empty list of quests was sent this time, and unlike a missing one it clears them.
    EXPECT_TRUE(user.Quests.empty());
    EXPECT_EQ(user.DailyDungeon.GetFreeCount(Enumerations::DailyDungeonType::Piece), 2) << "the day's free entries";
    // The date moved from the 2nd to the 4th, so a day was missed and the count starts again at 1.
    EXPECT_EQ(StoredRecords::Instance().GameSave.ContinuousLogin, 1);
}

TEST(SharedMerges, OnlyAQuestThatWasInProgressIsAnnounced)
{
    // Quest 2 gets a table row and quest 3 does not, which is why 2 is merged and 3 is dropped.
    GameTables::Current().Quests.Add(2, ProtoData::QuestProto{});
    const UserData& user = Install(R"({"quests": {"1": {"status": "IN_PROGRESS"}}})");
    std::vector<int> announced;
    ResponseUtility::Completions::Instance().Quest.Subscribe(
        [&](int id, const QuestData&) { announced.push_back(id); });
    const auto changes = Json::Read<ResponseUtility::QuestMap>(
        R"({"1": {"status": "COMPLETE"}, "2": {"status": "COMPLETE"}, "3": {"status": "COMPLETE"}})");

    ResponseUtility::ApplyToUserData(changes);
    // The second pass finds quest 1 already complete, so it must not be announced again. Quest 2
    // was never in progress here and stays silent both times.
    ResponseUtility::ApplyToUserData(changes);

    EXPECT_THAT(announced, ElementsAre(1));
    EXPECT_TRUE(user.Quests.contains(2));
    EXPECT_FALSE(user.Quests.contains(3));
}

TEST(PushChoices, FourTravelAsWordsAndTwoAsBooleans)
{
    // One choice of each group is switched on, so both states of both spellings appear: ON and
    // OFF, true and false.
    EXPECT_EQ(
        Json::Write(UpdatePushRequest{.RemotePush = true, .ArenaPush = true}),
        R"({"RemotePush":"ON","NoticePush":"OFF","NightPush":"OFF","RaidPush":"OFF","ArenaPush":true,"DispatchPush":false})");
}
