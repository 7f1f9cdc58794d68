/*
 * Brings the game to a logged-in stage, and gives tests the means to add widgets, find objects,
 * compare drawing order and take pictures. The constructor must finish before the rest is used, as
 * Show and Make build on the stage that it sets up. Lookups throw on a missing object, so a wrong
 * path ends the test with that path in the message. The picture helpers let game time pass after a
 * resize before they shoot.
 */
#include "tests/support/game/ScreenFixture.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/drive/ScreenReader.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiRect.h"

ScreenFixture::ScreenFixture(std::string account, std::optional<SupportedLanguage> language)
    : Game({.Account = std::move(account), .Language = language})
{
    Game.ShowStage();
    Game.LogIn();
    Stage = Named("Stage");
}

Ref<Object> ScreenFixture::Show(std::string_view xml)
{
    // The group gives the text a single root even when it holds several widgets. The returned
    // object is that group, not the first widget in it.
    const Ref<Object> widgets = Template::FromText("Widgets", fmt::format(R"(<Group anchor="fill">{}</Group>)", xml))
                                    ->Instantiate(Named("Stage/Root"));
    Player.RunFrames();
    return widgets;
}

Object& ScreenFixture::Named(std::string_view path)
{
    const Ref<Object> found = Scenes::FindObject(path);
    if (!found)
        throw std::invalid_argument(fmt::format("There is no object \"{}\"", path));
    return *found;
}

bool ScreenFixture::DrawsOver(std::string_view above, std::string_view below)
{
    const ScreenReader reader;
    const auto top = reader.Find(above);
    const auto bottom = reader.Find(below);
    if (!top || !bottom)
        throw std::invalid_argument(fmt::format("\"{}\" or \"{}\" is not on the screen", above, below));
    DrawList drawn;
    drawn.Refresh();
    // With the first object's items at 7 and 8 and the second's at 2 and 5, 7 > 5 gives true; a
    // further item of the second at 9 gives false. An object that draws nothing also gives false.
    std::optional<size_t> firstOfTop;
    std::optional<size_t> lastOfBottom;
    for (size_t at = 0; at < drawn.Items().size(); ++at)
    {
        const Object& owner = drawn.Items()[at].Widget->Owner();
        if (owner.IsInside(*top->Found) && !firstOfTop)
            firstOfTop = at;
        if (owner.IsInside(*bottom->Found))
            lastOfBottom = at;
    }
    return firstOfTop && lastOfBottom && *firstOfTop > *lastOfBottom;
}

void TakeShot(Driver& player, std::string_view name)
{
    constexpr float kSecondsForAnimations = 0.4f;
    // The time passes with or without a folder, so a test runs the same either way.
    player.RunSeconds(kSecondsForAnimations);
    if (const char* folder = std::getenv("SCREENSHOTS"))
        player.Screenshot().SavePng(std::filesystem::path(folder) / fmt::format("{}.png", name));
}

void TakeShots(Driver& player, std::string_view name)
{
    for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1024, 768), std::pair(2560, 1080)})
    {
        player.Resize(width, height);
        player.RunFrames(2);
        TakeShot(player, fmt::format("{}-{}x{}", name, width, height));
    }
    player.Resize(1280, 720);
    player.RunFrames(2);
}

void ScreenFixture::ShotSizes(std::string_view name)
{
    // Taken at the current size, so the window must still be at 1280 x 720 here.
    Shot(name);
    for (const auto& [width, height] : {std::pair(1024, 768), std::pair(2400, 1080)})
    {
        Player.Resize(width, height);
        Player.RunSeconds(0.5f);
        Shot(fmt::format("{}-{}x{}", name, width, height));
    }
    Player.Resize(1280, 720);
    Player.RunSeconds(0.5f);
}

void ScreenFixture::SeeEveryLesson()
{
    // Only the client's record changes; the server is not told. Lessons numbered outside this
    // range keep their state.
    auto& lessons = *DataManager::UserData()->TutorialComplete;
    for (int lesson = static_cast<int>(TUTORIAL_TARGET::BATTLE);
         lesson <= static_cast<int>(TUTORIAL_TARGET::EQUIP_ITEM); ++lesson)
        lessons.insert_or_assign(static_cast<TUTORIAL_TARGET>(lesson), 1);
}
