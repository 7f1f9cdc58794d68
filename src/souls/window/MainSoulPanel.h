#pragma once

// The screen on which the player inspects and raises one soul at a time.
class MainSoulPanel
{
public:
    // Whether an owned soul can be graded up, or one of its skills improved.
    static bool HasUpgradableSoul();
};
