// A language given to the launch is the one that the game starts in, as if the player had chosen it, and the pictures
// that a look at every window leaves make one sheet.

#include "core/storage/StoredRecords.h"
#include "core/text/LocalizationBase.h"
#include "engine/gfx/Bitmap.h"
#include "engine/text/NumberSigns.h"
#include "engine/text/ShapedText.h"
#include "tests/support/game/JourneyFixture.h"
#include "tests/support/game/ScreenFixture.h"
#include "tools/driver/LobbyLaunch.h"
#include "tools/driver/WindowTour.h"

#include <fstream>
#include <sstream>

namespace
{
class ChosenLanguage : public testing::TestWithParam<SupportedLanguage>
{
};
} // namespace

TEST_P(ChosenLanguage, TheTitleNeitherAsksNorFallsBackOnEnglish)
{
    Launch game({.Account = "veteran", .Language = GetParam()});
    game.Play();
    TitleWalk::ToPrompt(game.Player());
    EXPECT_EQ(LocalizationBase::Language(), GetParam());
    EXPECT_EQ(StoredRecords::Instance().OptionSave.SelectedLanguage, GetParam());
    EXPECT_EQ(ShapedText::InterfaceIsRightToLeft(), GetParam() == SupportedLanguage::AR);
    EXPECT_EQ(NumberSigns::Interface().Zero, GetParam() == SupportedLanguage::AR ? u'\u0660' : u'0');
}

INSTANTIATE_TEST_SUITE_P(Languages, ChosenLanguage,
                         testing::Values(SupportedLanguage::AR, SupportedLanguage::TH, SupportedLanguage::KR),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

TEST(ChosenLanguageStage, AStageWithoutTheTitleSpeaksItToo)
{
    Launch game({.Language = SupportedLanguage::TH});
    game.ShowStage();
    EXPECT_EQ(LocalizationBase::Language(), SupportedLanguage::TH);
}

TEST(WindowTourSheet, LaysThePicturesOutInTheOrderOfTheirNames)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "window-tour-sheet";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    Bitmap(1280, 720, blue).SavePng(folder / "02-b.png");
    Bitmap(1024, 768, red).SavePng(folder / "01-a.png");
    for (int shot = 3; shot <= 7; ++shot)
        Bitmap(2560, 1080, blue).SavePng(folder / fmt::format("{:02}-c.png", shot));

    WindowTour::SaveContactSheet(folder, folder / "sheet.png");
    std::ifstream stream(folder / "sheet.png", std::ios::binary);
    const Bitmap sheet = Bitmap::Decode(std::string{std::istreambuf_iterator<char>(stream), {}}, "sheet");
    EXPECT_EQ(sheet.Width(), 6 * 488 + 8);
    EXPECT_EQ(sheet.Height(), 2 * (360 + 8) + 8) << "two rows as tall as the tallest picture";
    EXPECT_EQ(sheet.At(20, 20), red) << "the first name first";
    EXPECT_EQ(sheet.At(8 + 488 + 20, 20), blue);
    EXPECT_EQ(sheet.At(4, 4).B, 48) << "with paper between";

    WindowTour::SaveContactSheet(folder, folder / "sheet.png");
    std::ifstream again(folder / "sheet.png", std::ios::binary);
    EXPECT_EQ(Bitmap::Decode(std::string{std::istreambuf_iterator<char>(again), {}}, "sheet").Height(), sheet.Height())
        << "a sheet already there is not a picture of its own";
    std::filesystem::remove_all(folder);
    EXPECT_THROW(WindowTour::SaveContactSheet(folder, folder / "sheet.png"), std::exception);
}

// The tour runs on a new account too: the lessons that its lobby starts are put away, and only the clan war's windows,
// which need a clan that a new account cannot found, are told as not reached.
TEST(WindowTourOfANewAccount, LooksAtEveryWindowThatItReaches)
{
    Launch game({.Account = "new"});
    game.ShowStage();
    game.LogIn();
    LobbyLaunch::Enter(game);
    std::ostringstream told;
    int windows = 0;
    WindowTour::Visit(game.Player(), [&](std::string_view) { ++windows; }, told);
    EXPECT_GT(windows, 35);
    std::istringstream lines(told.str());
    int unreached = 0;
    for (std::string line; std::getline(lines, line); ++unreached)
        EXPECT_NE(line.find("MemberTabs/Info"), std::string::npos) << line;
    EXPECT_EQ(unreached, 4);
}
