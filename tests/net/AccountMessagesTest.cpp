/*
 * Checks the version and login exchanges in both directions: the text that reaches the server, and
 * the client state left after the answer. A JSON answer is staged, the typed request is sent, and
 * Apply copies the parsed response into state shared through NetworkManager and DataManager. The
 * expectations on that shared state therefore come after Apply.
 */
#include "net/messages/AccountMessages.h"

#include "core/state/DataManager.h"
#include "tests/support/game/NetworkFixture.h"

using namespace NetworkMessages;
using AccountMessages = NetworkFixture;

TEST_F(AccountMessages, TheVersionAnswerNamesTheServers)
{
    // ServerInfo is shared state that can outlive a test, so it is cleared first; the values read
    // below must then come from this exchange.
    NetworkManager::ServerInfo = nullptr;
    Server->Stage("/version", {DevServer::Fault::Answer, R"({"is_valid": true, "isAlive": true, "cdn": "https://cdn",
        "gameserver": "https://game", "chatserver": "https://chat", "facebook_url": "https://community",
        "noticeList": [{"show_mode": "ON", "notice_type": 2, "tab_no": 3, "title": "a+b", "contents": "c"}]})"});
    const VersionResponse version = Send(VersionReqeust("android", "1.2"), {.Version = true}).Result();
    version.Apply();

    EXPECT_EQ(LastBody(), R"({"platform":"android","version":"1.2","lang":"EN"})");
    // The raw body is indented and closes with a null token and sequence number 1; the text
    // compared just above has neither those fields nor the spacing.
    EXPECT_THAT(Server->Received()[0].Body, testing::EndsWith("\"authToken\": null,\n  \"sequenceId\": 1\n}"));
    EXPECT_TRUE(version.IsVaild && version.IsAlive);
    EXPECT_EQ(version.NoticeList.at(0)->NoticeType, 2);
    EXPECT_EQ(NetworkManager::ServerInfo->GameServer, "https://game");
    EXPECT_EQ(NetworkManager::ServerInfo->Patch_Path(), "https://cdn");
    EXPECT_EQ(NetworkManager::ServerInfo->FaceBookurl, "") << "the links count only beside a guide address";
}

TEST_F(AccountMessages, TheLoginTravelsCompactlyWithoutAToken)
{
    const LoginRequest request{.LoginType = Enumerations::LoginPlatformType::Tessaro,
                               .DeviceType = "Linux",
                               .UserID = "u",
                               .DeviceID = "d",
                               .Nation = SupportedCountry::KOR,
                               .Options = "{}"};
    const LoginResponse login = Exchange(request, R"({"authToken": "t", "nation": 840, "date": "2024-05-01 21:00:00",
        "utcTime": "2024-05-01 12:00:00", "noticeMode": "ON", "server_status": "MISS", "eventPopup": [4],
        "contents": {"CLAN_WAR": 1, "HARD_DIFFICULT": 2, "CHANGE_CARD_PIECE": 3, "CLAN": 4, "ITEM_T4": 5}})")
                                    .Result();
    login.Apply();

    // The whole raw body is compared, so an added space, token or sequence number would fail here.
    // KOR travels as its numeric country code, 410.
    EXPECT_EQ(
        Server->Received()[0].Body,
        R"({"platform":"zidova","device":"Linux","uid":"u","deviceId":"d","nationId":410,"options":"{}","os":"google","AdId":""})");
    EXPECT_EQ(NetworkManager::SequenceID, 0);
    // 21:00 in the answer's own time less 12:00 UTC leaves nine hours.
    EXPECT_EQ(login.DateTime - login.UtcDateTime, TimeSpan(9, 0, 0));
    EXPECT_EQ(login.ServerStatus, Enumerations::ServerStatus::Missing);
    EXPECT_TRUE(login.ShowNoticeAtFirst);
    // Five different numbers are used so that two swapped content keys would show up; CLAN lands
    // in ClanUI.
    EXPECT_EQ(std::tuple(DataManager::ClanWar, DataManager::HardDifficult, DataManager::ChangeCardPiece,
                         DataManager::ClanUI, DataManager::ItemT4),
              std::tuple(1, 2, 3, 4, 5));
    EXPECT_EQ(DataManager::AccountNation, SupportedCountry::USA) << "the nation the rankings of one's own ask for";
}
