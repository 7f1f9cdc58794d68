#pragma once

#include "engine/runtime/Event.h"

#include <optional>
#include <string>

class Object;

// A popup that the pipeline waits on. Whoever shows it keeps the pointer until calling `Answer`; one that is
// dropped unanswered, as by a change of scene, is requested again.
struct NetworkPrompt
{
    // The ids of the title's and the buttons' texts; a popup with one button has no `NoId`.
    int TitleId = 0;
    std::string Contents;
    int YesId = 0;
    std::optional<int> NoId;
    bool ClosesOnBackKey = false;
    std::optional<bool> Result;

    void Answer(bool yes) { Result = yes; }
};

// What the request pipeline needs of the layers above it, which subscribe here.
struct NetworkEvents
{
    static NetworkEvents& Instance();

    // With the manager's object, which also carries the chat connection.
    Event<Object&> ManagerCreated;
    // The player enters the game from the title, so chat connects to the login's chat server.
    Event<const std::string&> GameEntered;
    // The login goes on under a new token, so chat must connect again.
    Event<> TokenRenewed;
    // The game must restart; until it calls `NetworkManager::Restart`, no further request leaves.
    Event<> RestartRequested;
    // The pipeline has restarted: it has no game server and no token until the next login.
    Event<> Restarted;
    Event<Shared<NetworkPrompt>> PopupRequested;
    // With the text and its seconds.
    Event<const std::string&, float> ToastRequested;
    // Whether windows must take no input.
    Event<bool> InputBlockChanged;
    // Asked every frame before a popup: set it to true while the global popup is shown. Only look at that popup;
    // fetching it the usual way resets its layout.
    Event<bool&> GlobalPopupPolled;
};
