#include "tests/support/game/ScreenFixture.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/scene/Scenes.h"

ScreenFixture::ScreenFixture(std::string account) : Game({.Account = std::move(account)})
{
    Game.ShowStage();
    Game.LogIn();
    Stage = Named("Stage");
}

Ref<Object> ScreenFixture::Show(std::string_view xml)
{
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

void TakeShot(Driver& player, std::string_view name)
{
    constexpr float kSecondsForAnimations = 0.4f;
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
    auto& lessons = *DataManager::UserData()->TutorialComplete;
    for (int lesson = static_cast<int>(TUTORIAL_TARGET::BATTLE);
         lesson <= static_cast<int>(TUTORIAL_TARGET::EQUIP_ITEM); ++lesson)
        lessons.insert_or_assign(static_cast<TUTORIAL_TARGET>(lesson), 1);
}
