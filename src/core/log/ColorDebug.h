#pragma once

#include <array>
#include <string_view>

// The logger behind Debug's plain and coloured channels. It writes only while the debug switch is on.
class ColorDebug
{
public:
    enum class TEXT_COLOR
    {
        RED,
        ORANGE,
        DULL_GREEN,
        GREEN,
        BRIGET_BLUE,
        YELLOW,
        DULL_RED,
        PURPLE,
        GREENISH,
        WHITE,
        DARK_PUPLE,
        BROWN,
        DIRTY_GREEN,
        UP_RED,
        BLUE
    };

    static constexpr TEXT_COLOR MYENUM_MINIMUM = TEXT_COLOR::RED;
    static constexpr TEXT_COLOR MYENUM_MAXIMUM = TEXT_COLOR::BLUE;
    static constexpr std::array<std::string_view, 15> colors = {"FF0000", "FF9933", "669999", "52CC29", "99CCFF",
                                                                "FFFF00", "CC6699", "D96EBF", "66FFCC", "FFFFFF",
                                                                "666699", "AC5930", "FFFFFF", "E38B81", "5229CC"};

    static void log(std::string_view message);
    static void log(TEXT_COLOR color, std::string_view message);
    // The nearest number that is a colour.
    static int validate(int value);
};
