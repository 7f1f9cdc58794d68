#pragma once

#include "engine/scene/Template.h"
#include "tests/support/game/Requests.h"
#include "tools/driver/Launch.h"

#include <gmock/gmock.h>

// Saves NAME.png in the folder that the environment variable SCREENSHOTS names; without it, only the time passes.
void TakeShot(Driver& player, std::string_view name);
// The same at 1280 x 720, 1024 x 768 and 2560 x 1080, each picture named after its shape: NAME-1280x720 and so on. It
// ends at 1280 x 720.
void TakeShots(Driver& player, std::string_view name);

// The running game in English, or in the language given, logged in to its development server, on an empty root panel
// under the scene overlay. Derive from it to choose the account: `ShopTest() : ScreenFixture("veteran") {}`.
class ScreenFixture : public testing::Test
{
protected:
    explicit ScreenFixture(std::string account = "new", std::optional<SupportedLanguage> language = std::nullopt);

    // Makes a window, or any widget, beside the root panel. A window is hidden until it is opened.
    template <class T>
    Ref<T> Make(std::string_view templateName)
    {
        return Template::Require(templateName)->Instantiate<T>(Stage);
    }

    // Puts widgets on the root panel.
    Ref<Object> Show(std::string_view xml);

    // The component of the object at that path, at any depth.
    template <class T>
    static T& The(std::string_view path)
    {
        return *Named(path).Get<T>();
    }
    static Object& Named(std::string_view path);
    // Whether all that the first object shows is drawn after, and so over, all that the second shows.
    static bool DrawsOver(std::string_view above, std::string_view below);
    // The component of the object named `name` anywhere below the object at `root`.
    template <class T>
    static T& Below(std::string_view root, std::string_view name)
    {
        const Ref<Object> found = Named(root).FindDeep(name);
        if (!found)
            throw std::invalid_argument(std::string(name) + " is not below " + std::string(root));
        return *found->Get<T>();
    }

    void Shot(std::string_view name) { TakeShot(Player, name); }
    // The same screen at the reference size, at 4:3 and at a wide 20:9: NAME, NAME-1024x768 and NAME-2400x1080. It
    // ends at the reference size.
    void ShotSizes(std::string_view name);
    void Shots(std::string_view name) { TakeShots(Player, name); }

    // A request sent past the screens, answered before it returns; see `TestRequests`.
    template <class Request>
    auto Send(const Request& message, SendOptions options = {.HandleErrors = false})
    {
        return TestRequests::Send(Player, message, options);
    }
    template <class Request>
    std::string ErrorOf(const Request& message)
    {
        return TestRequests::ErrorOf(Player, message);
    }

    // Marks every lesson as seen, for a new account's test whose screens a lesson would cover.
    static void SeeEveryLesson();

    Launch Game;
    Driver& Player = Game.Player();
    Ref<Object> Stage;
};
