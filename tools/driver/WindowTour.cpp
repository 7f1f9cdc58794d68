/*
 * Opens the lobby's windows one after another and hands each to a callback, which the `windows`
 * command uses to take pictures. `Visit` works through two tables, tap paths from the lobby and
 * destinations for `Navigation`, and goes back to the lobby after each entry so that the next
 * starts from the same place. A tap path that fails is told and passed over. `SaveContactSheet`
 * works apart from this, on picture files alone.
 */
#include "tools/driver/WindowTour.h"

#include "core/state/ClanData.h"
#include "core/state/DataManager.h"
#include "core/state/Lessons.h"
#include "core/state/UserData.h"
#include "engine/drive/DriveScript.h"
#include "engine/gfx/Bitmap.h"
#include "engine/runtime/Strings.h"
#include "engine/scene/Scenes.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanMessages.h"
#include "shell/lobby/LobbyOpeners.h"
#include "shell/lobby/MainRootPanel.h"
#include "ui/window/Navigation.h"
#include "ui/window/WindowManager.h"

#include <algorithm>
#include <fstream>

namespace
{
using Enumerations::MainPanelType;

constexpr float kSettleSeconds = 1.5f;
// The longest way in `kEntries` has four taps, so this leaves two presses to spare if each tap
// needs one.
constexpr int kMostBacks = 6;
constexpr std::string_view kLobby = "MainRootPanel";

// Taps from the lobby; the last one opens the window.
const std::vector<std::vector<std::string>> kEntries{
    {"Leader"},
    {"Quests"},
    {"Calendar"},
    {"Mileage"},
    {"Gifts"},
    {"Profile"},
    {"Settings"},
    {"Settings", "LanguageTab"},
    {"Ranks"},
    {"Ranks", "ArenaTab"},
    {"Ranks", "RaidTab"},
    {"Ranks", "ClanTab"},
    {"News"},
    {"Chat"},
    {"Friends"},
    {"Mail"},
    {"Team/Edit"},
    {"Souls"},
    {"Library"},
    {"Pieces"},
    {"Bag"},
    {"Forge"},
    {"Shop"},
    {"Summon"},
    {"Clan"},
    {"Adventure"},
    {"PvP", "PVPSubMenu/Arena"},
    {"PvP", "PVPSubMenu/Colosseum"},
    {"PvP", "PVPSubMenu/Practice"},
    {"Growth", "GrowthSubMenu/Temples"},
    {"Growth", "GrowthSubMenu/Tower"},
    {"Growth", "GrowthSubMenu/Dispatch"},
    {"Growth", "GrowthSubMenu/Raid"},
    {"Clan", "MemberTabs/Info", "Actions/War", "Actions/Battles"},
    {"Clan", "MemberTabs/Info", "Actions/War", "Actions/Roster"},
    {"Clan", "MemberTabs/Info", "Actions/War", "Actions/Records"},
    {"Clan", "MemberTabs/Info", "Actions/War", "MainTabs/Ranking"},
};

// The windows that the lobby's buttons do not open by themselves.
constexpr MainPanelType kDestinations[] = {
    MainPanelType::LatestAdventure, MainPanelType::Inventory,    MainPanelType::ClanRaid,
    MainPanelType::ClanBattle,      MainPanelType::PackageStore, MainPanelType::RuneSummonStore,
};

// `MainRootPanel(Clone)` is told as `MainRootPanel`, the form that `kLobby` is compared with. With
// no window manager or no window open, the scene's name stands in.
std::string Upmost()
{
    const Ref<WindowManager> windows = WindowManager::Instance();
    const Ref<WindowBase> upmost = windows ? windows->Upmost() : nullptr;
    return upmost ? Strings::Replace(upmost->Owner().Name(), "(Clone)", "") : Scenes::Active().Name();
}

// The lobby being upmost is not enough: with a submenu still open, as after a `PvP` entry, the
// player counts as away and back is pressed again.
bool IsHome()
{
    const Ref<MainRootPanel>& lobby = LobbyOpeners::RootPanel();
    return Upmost() == kLobby && lobby && !lobby->IsActiveSubMenu() && Scenes::Active().Name() == "MainScene";
}

// The tour looks at windows, not at lessons: a lesson that the lobby starts, as it does for a new account, is put
// away before each window unrecorded, so that it still comes to the player.
void PutLessonAway(Driver& player)
{
    const Ref<Lessons> lessons = Lessons::Instance();
    // Returns before any time is run, so calling this ahead of each press and each window costs
    // nothing when no lesson stands.
    if (!lessons || !lessons->IsTutorialRunning())
        return;
    lessons->CleanUp();
    player.RunSeconds(0.5f);
}

void BackHome(Driver& player, std::string_view from)
{
    // Home is checked before each press, so a player who is there already gets no press at all.
    for (int press = 0; press < kMostBacks && !IsHome(); ++press)
    {
        PutLessonAway(player);
        player.Back();
        player.RunSeconds(kSettleSeconds);
    }
    // Asked once more, because the loop also ends when the last press allowed has just led home.
    if (!IsHome())
        player.Fail(fmt::format("The back button does not lead home from {}", from));
}

// The clan's windows show only to a member. An account that may not found a clan yet, as a new one, tours without:
// the server would refuse it, and its error would wait for a tap.
void JoinAClan(Driver& player)
{
    const UserData& user = *DataManager::UserData();
    const auto& settings = DataManager::GameSettings();
    // A clan ID of 0 stands for no clan; an account that has one keeps it, and nothing is sent.
    if (user.MyClan->ID != 0 || user.AccountLevel < settings.ContentsUnlockLevel_Clan ||
        user.Gold < settings.ClanCreateGold)
        return;
    const auto founded = NetworkManager::Instance().SendRequest(
        NetworkMessages::CreateClanRequest{.ClanName = "Ashgrove", .EmblemId = 2, .JoinType = 2});
    player.WaitUntil([&] { return founded.IsDone(); }, "the clan");
    // A refusal does not stop the tour, which goes on without a clan.
    if (!founded.IsSucceeded())
        return;
    founded.Result().Apply();
    // As the clan window does once it has founded one.
    const auto info = NetworkManager::Instance().SendRequest(NetworkMessages::ClanInfoRequest{});
    player.WaitUntil([&] { return info.IsDone(); }, "the clan's page");
    if (info.IsSucceeded() && info.Result().ClanId != 0)
        info.Result().Apply();
}

// Numbers the pictures of one run. The count only goes up, so the files' names sort in the order
// of the visit, which is the order that `SaveContactSheet` lays them in.
class Tour
{
public:
    Tour(Driver& player, std::filesystem::path folder) : mPlayer(player), mFolder(std::move(folder))
    {
        std::filesystem::create_directories(mFolder);
    }

    void Shoot(std::string_view what)
    {
        // The first picture is `01-MainRootPanel-Lobby.png` when the lobby is upmost. Slashes in
        // `what` would be read as folders, so `Team/Edit` becomes `Team-Edit`. Two digits keep the
        // names in order up to 99 pictures.
        const std::string name = fmt::format("{:02}-{}-{}.png", ++mCount, Upmost(), Strings::Replace(what, "/", "-"));
        mPlayer.Screenshot().SavePng(mFolder / name);
    }

private:
    Driver& mPlayer;
    std::filesystem::path mFolder;
    int mCount = 0;
};

const DriveCommand kWindows("windows", "FOLDER", [](Driver& player, DriveArguments& arguments) {
    Tour tour(player, arguments.Rest());
    WindowTour::Visit(player, [&](std::string_view what) { tour.Shoot(what); }, arguments.Output);
});

const DriveCommand kSheet("sheet", "FOLDER FILE.png", [](Driver&, DriveArguments& arguments) {
    const std::filesystem::path folder = arguments.Word();
    const std::filesystem::path sheet = arguments.Rest();
    WindowTour::SaveContactSheet(folder, sheet);
});
} // namespace

void WindowTour::Visit(Driver& player, const std::function<void(std::string_view what)>& look, std::ostream& told)
{
    const auto settleAndLook = [&](std::string_view what) {
        player.RunSeconds(kSettleSeconds);
        look(what);
    };
    JoinAClan(player);
    BackHome(player, "the start");
    PutLessonAway(player);
    settleAndLook("Lobby");
    for (const std::vector<std::string>& taps : kEntries)
    {
        // `BackHome` puts a lesson away only ahead of a press, so one that began after the last
        // press is met here.
        PutLessonAway(player);
        // A way that no longer leads anywhere is told, and the tour goes on from the lobby.
        try
        {
            // The half second after each tap lets the next target appear; the longer settling
            // comes once, after the last.
            for (const std::string& tap : taps)
            {
                player.Tap(tap);
                player.RunSeconds(0.5f);
            }
            // Inside the `try` as well, so an exception from `look`, such as a picture that cannot
            // be saved, is told in the same way.
            settleAndLook(taps.back());
        }
        catch (const std::exception& error)
        {
            // Only the message's first line is told. Where there is no line break, `find` gives
            // `npos` and `substr` takes the whole.
            const std::string_view what = error.what();
            told << "No window after " << taps.back() << ": " << what.substr(0, what.find('\n')) << '\n';
        }
        // Outside the `try`: an error on the way home leaves `Visit`, since the next entry's taps
        // count on starting in the lobby.
        BackHome(player, taps.back());
    }
    for (const MainPanelType type : kDestinations)
    {
        PutLessonAway(player);
        // No taps here, and no `try` either: an error from one of these destinations ends the
        // tour.
        Navigation::Goto(type);
        settleAndLook(EnumName(type));
        BackHome(player, EnumName(type));
    }
}

void WindowTour::SaveContactSheet(const std::filesystem::path& folder, const std::filesystem::path& sheet)
{
    constexpr int kColumns = 6;
    constexpr int kWidth = 480;
    constexpr int kGap = 8;
    constexpr Pixel kPaper{40, 40, 48, 255};

    // A sheet saved earlier into the same folder must not become a picture in the new one. The
    // paths are compared as spelled, so `sheet` has to begin with `folder` as it was given.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".png" && entry.path() != sheet)
            files.push_back(entry.path());
    // A directory iterator gives its entries in no set order.
    std::ranges::sort(files);
    if (files.empty())
        throw std::runtime_error("There are no pictures in " + folder.string());

    std::vector<Bitmap> thumbnails;
    int height = 0;
    for (const std::filesystem::path& file : files)
    {
        std::ifstream stream(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(stream), {}};
        const Bitmap shot = Bitmap::Decode(bytes, file.string());
        // Keeps the proportions: 1280x720 becomes 480 wide and 720 * 480 / 1280 = 270 high. The
        // two `max` calls guard against dividing by a width of 0 and against a very flat picture
        // coming out with no height.
        const int thumbnailHeight = shot.Height() * kWidth / std::max(shot.Width(), 1);
        thumbnails.push_back(shot.Resized(kWidth, std::max(thumbnailHeight, 1)));
        height = std::max(height, thumbnails.back().Height());
    }
    // Rounds up, so a last row that is not full still counts: 44 pictures give 49 / 6 = 8 rows.
    const int rows = (static_cast<int>(thumbnails.size()) + kColumns - 1) / kColumns;
    // Each row is as high as the tallest thumbnail, and the extra gap closes the right and lower
    // edges. The width is 6 * 488 + 8 = 2936.
    Bitmap out(kColumns * (kWidth + kGap) + kGap, rows * (height + kGap) + kGap, kPaper);
    for (std::size_t index = 0; index < thumbnails.size(); ++index)
    {
        const int column = static_cast<int>(index) % kColumns;
        const int row = static_cast<int>(index) / kColumns;
        // With thumbnails 270 high, index 7 is column 1 of row 1 and lands at x = 8 + 488 = 496, y
        // = 8 + 278 = 286.
        out.Paste(thumbnails[index], kGap + column * (kWidth + kGap), kGap + row * (height + kGap));
    }
    out.SavePng(sheet);
}
