/*
 * Names the JSON members of the version, login and account messages, and applies the two answers
 * that change global state. VersionResponse::Apply sets the replay address, the current server
 * information and the selectable languages. LoginResponse::Apply copies the nation and the content
 * switches into static members of DataManager, where other code can read them without the answer.
 */
#include "net/messages/AccountMessages.h"

#include "core/data/json/JsonConverters.h"
#include "core/log/Debug.h"
#include "core/state/DataManager.h"
#include "core/storage/StoredRecords.h"
#include "core/text/LocalizationUtility.h"
#include "net/NetworkManager.h"
#include "net/ReplayFiles.h"

namespace NetworkMessages
{
// The language is read from the stored options at construction, so a request built before the
// player changes it still carries the old one.
VersionReqeust::VersionReqeust(std::string strPlatform, std::string strVersion)
    : Platform(std::move(strPlatform)),
      version(std::move(strVersion)),
      lang(EnumName(StoredRecords::Instance().OptionSave.SelectedLanguage))
{
}

void VersionReqeust::Describe(Members<VersionReqeust>& m)
{
    m.Json("platform", &VersionReqeust::Platform)
        .Json("version", &VersionReqeust::version)
        .Json("lang", &VersionReqeust::lang);
}

void VersionResponse::Describe(Members<VersionResponse>& m)
{
    using T = VersionResponse;
    m.Json("ios_url", &T::IosUrl).Json("android_url", &T::AndroidUrl).Json("is_valid", &T::IsVaild);
    m.Json("cdn", &T::Cdn).Json("gameserver", &T::GameServer).Json("chatserver", &T::ChatServer);
    m.Json("noticeList", &T::NoticeList).Json("isAlive", &T::IsAlive).Json("language", &T::AvailableLanguageList);
    m.Json("guide_url", &T::GuideUrl).Json("facebook_url", &T::FaceBookurl).Json("twitter_url", &T::Twitter_url);
    m.Json("banner_url", &T::Banner_url).Json("replay_url", &T::ReplayUrl);
}

void VersionResponse::Apply() const
{
    // The answer supplies only the three addresses; mode, data suffix, language and arena servers
    // are fixed here, and Name stays empty.
    ServerList::ServerInfo info{.Mode = ServerMode::Live,
                                .GameDataSuffix = "global",
                                .Cdn = Cdn,
                                .GameServer = GameServer,
                                .ChatServer = ChatServer,
                                .LanguageCode = "EN",
                                .ArenaServers = {"82", "84"}};
    // The guide address decides for all four links: when it is absent, the Twitter, Facebook and
    // banner addresses stay empty even if the answer holds them. A present but empty string still
    // counts as given.
    if (GuideUrl)
    {
        info.GuideUrl = *GuideUrl;
        info.Twitter_url = Twitter_url;
        info.FaceBookurl = FaceBookurl;
        info.Banner_url = Banner_url;
    }
    else
        Debug::LogError("guideUrl null");
    // An empty address clears the replay folder, after which uploads and downloads yield requests
    // that have already failed.
    ReplayFiles::SetReplayURL(ReplayUrl);
    // The information is moved into the shared object, so nothing below may read `info` any more.
    NetworkManager::SetServerInformation(MakeShared<ServerList::ServerInfo>(std::move(info)));

    std::vector<std::string> languages;
    // The list is built from the enumeration's values and not from AvailableLanguageList, so a
    // language added to the enumeration is offered without a change on the server.
    for (const SupportedLanguage language : EnumValues<SupportedLanguage>())
        languages.push_back(EnumName(language));
    LocalizationUtility::SetAvailableLanguages(languages);
}

void LoginRequest::Describe(Members<LoginRequest>& m)
{
    using T = LoginRequest;
    // "platform" means the login type here, while the version request uses the same name for its
    // platform text; the device goes under "device".
    m.Json("platform", &T::LoginType).Json("device", &T::DeviceType).Json("uid", &T::UserID);
    m.Json("deviceId", &T::DeviceID).Json("nationId", &T::Nation).Json("options", &T::Options);
    m.Json("os", &T::OS).Json("AdId", &T::AdID).Json("eventPopup", &T::EventPopupList).Json("idToken", &T::IdToken);
}

void ServerOptionInfo::Describe(Members<ServerOptionInfo>& m)
{
    // NickName is the one member with a JSON name of its own, "name".
    m.Json(NAMED(ClientVersion)).Json(NAMED(OneSignalPlayerID));
    m.Json(NAMED(RemotePush)).Json(NAMED(NoticePush)).Json(NAMED(NightPush)).Json(NAMED(RaidPush));
    m.Json(NAMED(ArenaPush)).Json(NAMED(DispatchPush)).Json("name", &ServerOptionInfo::NickName);
}

void LoginResponse::Describe(Members<LoginResponse>& m)
{
    using T = LoginResponse;
    m.Json("authToken", &T::AuthToken).Json("nation", &T::Nation);
    m.Json("date", &T::DateTime).Json("utcTime", &T::UtcDateTime);
    m.Json("noticeUrl", &T::NoticeURL).Json("communityUrl", &T::CommunityURL).Json("customerUrl", &T::CustomerURL);
    // The member is a bool, and the converter translates between it and the on/off form used in
    // the JSON.
    m.Json("noticeMode", &T::ShowNoticeAtFirst, JsonConverters::OnOffConverter());
    m.Json("version_status", &T::VersionStatus).Json("server_status", &T::ServerStatus);
    m.Json("maintenance_url", &T::MaintenanceURL).Json("contents", &T::Contents).Json("eventPopup", &T::EventPopupList);
    m.Json("isNewAccount", &T::IsNewAccount);
}

void LoginResponse::UserContents::Describe(Members<UserContents>& m)
{
    using T = UserContents;
    m.Json("CLAN_WAR", &T::ClanWar).Json("HARD_DIFFICULT", &T::HardDifficult);
    m.Json("CHANGE_CARD_PIECE", &T::ChangeCardPiece).Json("CLAN", &T::Clan).Json("ITEM_T4", &T::ItemT4);
}

void LoginResponse::Apply() const
{
    // The player's nation, which every ranking "of my nation" asks for.
    DataManager::AccountNation = Nation;
    // The switches are numbers copied without a test, so a 0 from this login also replaces a 1
    // left by an earlier one.
    DataManager::ClanWar = Contents.ClanWar;
    DataManager::ItemT4 = Contents.ItemT4;
    DataManager::ClanUI = Contents.Clan;
    DataManager::HardDifficult = Contents.HardDifficult;
    DataManager::ChangeCardPiece = Contents.ChangeCardPiece;
}

void CheckAccountRequest::Describe(Members<CheckAccountRequest>& m)
{
    using T = CheckAccountRequest;
    // Unlike the request that changes the account, this one also sends the nation.
    m.Json("platform", &T::LoginType)
        .Json("uid", &T::UserID)
        .Json("deviceId", &T::DeviceID)
        .Json("nationId", &T::Nation)
        .Json("idToken", &T::IdToken);
}

void CheckAccountResponse::Describe(Members<CheckAccountResponse>& m)
{
    // "result" fills a bool here, whereas in ResponsewithDraw the same name fills a number.
    m.Json("result", &CheckAccountResponse::IsExist).Json("accountLv", &CheckAccountResponse::AccountLevel);
}

void ChangeAccountRequest::Describe(Members<ChangeAccountRequest>& m)
{
    using T = ChangeAccountRequest;
    m.Json("platform", &T::LoginType)
        .Json("uid", &T::UserID)
        .Json("deviceId", &T::DeviceID)
        .Json("idToken", &T::IdToken);
}

void ResponsewithDraw::Describe(Members<ResponsewithDraw>& m)
{
    m.Json(NAMED(result));
}
} // namespace NetworkMessages
