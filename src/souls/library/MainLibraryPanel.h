#pragma once

// The collection book of every soul.
class MainLibraryPanel
{
public:
    // Whether a soul that the player owns is still marked as new.
    static bool HasNewSoul();
};
