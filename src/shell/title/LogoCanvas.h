#pragma once

#include "engine/scene/Object.h"

// Plays the maker's logo, which the player may cut short, and opens the title once the game has started up.
class LogoCanvas : public Component
{
public:
    static void Describe(Members<LogoCanvas>& m);

private:
    void OnCreate() override;
    void OnStart() override { Start(CoShowLogo()); }
    Routine CoShowLogo();

    // The store's logo, which is never shown.
    Ref<Object> mGooglePlayCI;
    Ref<Object> mBrenmorCI;
};
