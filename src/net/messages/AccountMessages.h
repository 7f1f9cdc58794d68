#pragma once

#include "core/data/enums/AccountEnums.h"
#include "core/state/NoticeData.h"
#include "core/text/SupportedCountry.h"
#include "net/Message.h"

namespace NetworkMessages
{
struct VersionResponse
{
    std::string IosUrl;
    std::string AndroidUrl;
    // This version of the client may play.
    bool IsVaild = false;
    std::string Cdn;
    std::string GameServer;
    std::string ChatServer;
    std::vector<Shared<NoticeData>> NoticeList;
    // False during maintenance.
    bool IsAlive = false;
    std::vector<std::string> AvailableLanguageList;
    std::optional<std::string> GuideUrl;
    std::string FaceBookurl;
    std::string Twitter_url;
    std::string Banner_url;
    std::string ReplayUrl;

    // Installs the server information and offers every language.
    void Apply() const;

    static void Describe(Members<VersionResponse>& m);
};

// Send it with `.Version = true`.
struct VersionReqeust
{
    static constexpr ServerUri kUri{"/version"};
    using Response = VersionResponse;

    // In the language that the player has selected.
    VersionReqeust(std::string strPlatform, std::string strVersion);

    std::string Platform;
    std::string version;
    std::string lang;

    static void Describe(Members<VersionReqeust>& m);
};

struct LoginResponse
{
    // The content switches.
    struct UserContents
    {
        int ClanWar = 0;
        int HardDifficult = 0;
        int ChangeCardPiece = 0;
        int Clan = 0;
        int ItemT4 = 0;

        static void Describe(Members<UserContents>& m);
    };

    std::string AuthToken;
    SupportedCountry Nation{};
    // The same moment in the server's zone and in UTC.
    ::DateTime DateTime;
    ::DateTime UtcDateTime;
    std::string NoticeURL;
    std::string CommunityURL;
    std::string CustomerURL;
    bool ShowNoticeAtFirst = false;
    Enumerations::CheckVersionStatus VersionStatus{};
    Enumerations::ServerStatus ServerStatus{};
    std::string MaintenanceURL;
    UserContents Contents;
    std::vector<int> EventPopupList;
    // The login found no account, and made one.
    bool IsNewAccount = false;

    // Copies the content switches; the login step installs the rest itself.
    void Apply() const;

    static void Describe(Members<LoginResponse>& m);
};

struct LoginRequest
{
    static constexpr ServerUri kUri{.Uri = "/user/login", .InGame = false};
    using Response = LoginResponse;

    Enumerations::LoginPlatformType LoginType{};
    std::string DeviceType;
    std::string UserID;
    std::string DeviceID;
    SupportedCountry Nation{};
    // A `ServerOptionInfo` as JSON text.
    std::string Options;
    std::string OS = "google";
    std::string AdID;
    std::optional<std::vector<int>> EventPopupList;
    // The platform's proof that it signed `UserID` in; a guest has none.
    std::optional<std::string> IdToken;

    static void Describe(Members<LoginRequest>& m);
};

// The device's options, as the login reports them.
struct ServerOptionInfo
{
    std::string ClientVersion;
    std::optional<std::string> OneSignalPlayerID;
    bool RemotePush = false;
    bool NoticePush = false;
    bool NightPush = false;
    bool RaidPush = false;
    bool ArenaPush = false;
    bool DispatchPush = false;
    std::optional<std::string> NickName;

    static void Describe(Members<ServerOptionInfo>& m);
};

struct CheckAccountResponse
{
    // The social login already belongs to a game account, of that level.
    bool IsExist = false;
    int AccountLevel = 0;

    static void Describe(Members<CheckAccountResponse>& m);
};

struct CheckAccountRequest
{
    static constexpr ServerUri kUri{.Uri = "/user/checkAccount", .InGame = false};
    using Response = CheckAccountResponse;

    Enumerations::LoginPlatformType LoginType{};
    std::string UserID;
    std::string DeviceID;
    SupportedCountry Nation{};
    // The platform's proof that it signed `UserID` in.
    std::optional<std::string> IdToken;

    static void Describe(Members<CheckAccountRequest>& m);
};

// Links the game account to a social login.
struct ChangeAccountRequest
{
    static constexpr ServerUri kUri{"/user/changeAccount"};
    using Response = SimpleResponse;

    Enumerations::LoginPlatformType LoginType{};
    std::string UserID;
    std::string DeviceID;
    std::optional<std::string> IdToken;

    static void Describe(Members<ChangeAccountRequest>& m);
};

struct ResponsewithDraw
{
    // 1 when the account is gone.
    int result = 0;

    static void Describe(Members<ResponsewithDraw>& m);
};

// Deletes the account.
struct RequestwithDrwal
{
    static constexpr ServerUri kUri{"/user/withDrawal"};
    using Response = ResponsewithDraw;
};

// Asks the server to post the system chat messages that it holds back.
struct SendPendingSystemChatMessageRequest
{
    static constexpr ServerUri kUri{"/user/sendNoticeChat"};
    using Response = SimpleResponse;
};
} // namespace NetworkMessages
