#include "core/data/GameTables.h"
#include "core/data/NameRule.h"
#include "core/data/WordFilter.h"
#include "devserver/Notices.h"
#include "devserver/Route.h"
#include "devserver/Signatures.h"
#include "devserver/account/PlayerState.h"
#include "devserver/account/Presets.h"
#include "devserver/http/Cdn.h"
#include "devserver/http/ReplayHost.h"
#include "devserver/routes/OffensiveWords.h"
#include "engine/io/Package.h"
#include "engine/io/PackedContent.h"
#include "engine/runtime/Log.h"

#include <algorithm>
#include <cctype>

namespace DevServer
{
// The client's own list, from its built-in package.
const WordFilter& OffensiveWords()
{
    static const std::shared_ptr<WordFilter> sWords = [] {
        const auto file = PackedContent::Installed().BuiltInFile();
        std::shared_ptr<WordFilter> words;
        if (std::filesystem::exists(file))
            words = Package::OpenZip("builtin", file)->Load<WordFilter>("offensive");
        if (!words)
            Log::Warning("Development server: names go unfiltered, as there is no word list in " + file.string());
        return words ? words : std::make_shared<WordFilter>("");
    }();
    return *sWords;
}

namespace
{
// The nation of a device that does not know its own.
constexpr int kUnitedNations = 900;

std::string CdnUrl(const Call& call)
{
    return call.BaseUrl + std::string(kCdnPath);
}
std::string PageUrl(const Call& call, const std::string& name)
{
    return CdnUrl(call) + "/pages/" + name + ".html";
}

constexpr std::string_view kGuest = "guest";
// A device names itself with a few dozen letters and digits, a platform its user with not many more.
constexpr size_t kLongestDeviceId = 64;
constexpr size_t kLongestUserId = 128;

bool IsDeviceId(std::string_view id)
{
    return !id.empty() && id.size() <= kLongestDeviceId && std::ranges::all_of(id, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
    });
}

// Guests are known by their device, everyone else by the id that their platform gave them, which is believed only
// with the platform's proof that it signed them in.
std::string Identity(const Call& call)
{
    const std::string platform = call.Body["platform"].Text();
    const bool isGuest = platform == kGuest;
    const std::string id = call.Body[isGuest ? "deviceId" : "uid"].Text();
    Require(isGuest ? IsDeviceId(id) : !id.empty() && id.size() <= kLongestUserId, "InvalidParameter");
    if (!isGuest)
        Require(Signatures::ProvesIdentity(platform, id, call.Body["idToken"] ? call.Body["idToken"].Text() : ""),
                "PermissionDenied");
    return (call.AccountPreset == Preset::Veteran ? "veteran/" : "new/") + platform + "/" + id;
}

// What an account is linked to is a platform's sign-in, never another device.
std::string LinkedIdentity(const Call& call)
{
    Require(call.Body["platform"].Text() != kGuest, "InvalidParameter");
    return Identity(call);
}

Account& Register(Call& call)
{
    Account& account = call.Accounts.Create();
    call.Accounts.Link(Identity(call), account);
    call.LoggedIn = &account;
    account.CreatedAt = call.Now;
    const int nation = call.Body["nationId"] ? call.Body["nationId"].Int() : 0;
    account.Nation = nation > 0 ? nation : kUnitedNations;
    ApplyPreset(account, call.AccountPreset, call.Tables);
    OnNewAccount::Run(call);
    PlayerState::StartDay(call);
    return account;
}

JsonObject Version(Call& call)
{
    return {{"is_valid", true},
            {"isAlive", true},
            {"cdn", CdnUrl(call)},
            {"gameserver", call.BaseUrl},
            {"chatserver", call.BaseUrl},
            {"noticeList", Notices::For(call.Body["lang"] ? call.Body["lang"].Text() : "")},
            {"language", JsonArray()},
            {"ios_url", PageUrl(call, "update")},
            {"android_url", PageUrl(call, "update")},
            {"guide_url", PageUrl(call, "guide")},
            {"facebook_url", PageUrl(call, "community")},
            {"twitter_url", PageUrl(call, "community")},
            {"banner_url", CdnUrl(call)},
            {"replay_url", call.BaseUrl + std::string(kReplayPath)}};
}

JsonObject Login(Call& call)
{
    Account* known = call.Accounts.FindByIdentity(Identity(call));
    Account& account = known ? *known : Register(call);
    JsonArray eventPopups;
    for (const int id : call.Tables.RollingBannerProtos.Keys())
        eventPopups.push_back(id);
    return {{"authToken", call.IssueToken(account)},
            {"nation", account.Nation},
            {"date", Wire::Date(call.Now)},
            {"utcTime", call.Now.ToString()},
            {"noticeUrl", PageUrl(call, "notice")},
            {"communityUrl", PageUrl(call, "community")},
            {"customerUrl", PageUrl(call, "support")},
            {"noticeMode", "OFF"},
            {"version_status", "ALLOW"},
            {"server_status", "RUN"},
            {"maintenance_url", PageUrl(call, "notice")},
            {"contents",
             JsonObject{{"CLAN_WAR", 1}, {"HARD_DIFFICULT", 1}, {"CHANGE_CARD_PIECE", 1}, {"CLAN", 1}, {"ITEM_T4", 1}}},
            {"eventPopup", eventPopups},
            // A player who had logged in before and gets a new account is told so.
            {"isNewAccount", known == nullptr}};
}

JsonObject CheckAccount(Call& call)
{
    const Account* linked = call.Accounts.FindByIdentity(LinkedIdentity(call));
    return {{"result", linked != nullptr}, {"accountLv", linked ? linked->Level : 0}};
}

// A sign-in that already leads to another account keeps leading there, so that its owner loses nothing: the player
// who was asked to leave the current progress behind for it reaches that account at the next login.
JsonObject ChangeAccount(Call& call)
{
    const std::string identity = LinkedIdentity(call);
    if (!call.Accounts.FindByIdentity(identity))
        call.Accounts.Link(identity, call.Player());
    return {{"result", true}};
}

// The tables grant a number of free changes and price none beyond them, so those are all that there are.
JsonObject ChangeName(Call& call)
{
    Account& player = call.Player();
    Require(player.NameChanges < call.Tables.GameSettings.FreeNickNameChangeMaxCount, "NameChangesUsedUp");
    const std::string name = call.Body["name"].Text();
    Require(!NameRule::Check(name, OffensiveWords()), "badName");
    const Account* holder = call.Accounts.FindByName(name);
    Require(!holder || holder == &player, "alreadyUseName");
    player.Name = name;
    ++player.NameChanges;
    OnDeed::Run(call, {"CHANGE_NICKNAME"});
    return {{"result", true}, {"changeNameCount", player.NameChanges}, {"authToken", call.IssueToken(player)}};
}

JsonObject Withdraw(Call& call)
{
    OnWithdrawal::Run(call);
    call.ChatNotes.push_back({.To = call.Player().Id, .Gone = true});
    call.Accounts.Delete(call.Player().Id);
    return {{"result", 1}};
}

const Route kVersion("/version", Version, Route::Open);
const Route kLogin("/user/login", Login, Route::Open);
const Route kCheckAccount("/user/checkAccount", CheckAccount, Route::Open);
const Route kChangeAccount("/user/changeAccount", ChangeAccount);
const Route kChangeName("/user/changeName", ChangeName);
const Route kWithdraw("/user/withDrawal", Withdraw);
} // namespace
} // namespace DevServer
