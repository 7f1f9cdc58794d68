#pragma once

#include "core/data/enums/SupportedLanguage.h"
#include "engine/drive/Driver.h"

#include <filesystem>

namespace DevServer
{
class Server;
}

struct LaunchOptions
{
    Driver::Options Drive;
    // Empty keeps the current profile.
    std::filesystem::path Profile;
    // A version server to use in place of the embedded one.
    std::string Server;
    // How the embedded server's accounts start out.
    std::string Account = "new";
    // The interface's language, as a player would have chosen it; English when none is given.
    std::optional<SupportedLanguage> Language;
};

// The whole game under a driver, with its development server. For the drive program and for tests.
class Launch
{
public:
    explicit Launch(const LaunchOptions& options = {});
    ~Launch();

    // The one that is running, for script commands that reach past the screen.
    static Launch& Current();

    // Each of these three starts the game. This one does it as for a player, with the built-in resources only.
    void Play();
    // These two skip the logo, the download and the login: the managers, bundles and tables are there, but no player.
    void ShowScene(const std::string& name);
    void ShowTemplate(const std::string& name);

    /// The same with an empty root panel, "Stage/Root", and the scene overlay.
    void ShowStage();
    /// After one of those: logs in as a guest and loads the player's state, without the title. Another device is
    /// another account.
    void LogIn(const std::string& device = "test-device");

    Driver& Player() { return mDriver; }
    // Throws when another server is in use.
    DevServer::Server& Server();

private:
    void StartManagersOnly();
    void ChooseLanguage(SupportedLanguage language);

    Driver mDriver;
    std::unique_ptr<DevServer::Server> mServer;
    SupportedLanguage mLanguage = SupportedLanguage::EN;
};
