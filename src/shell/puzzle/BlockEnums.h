#pragma once

#include "engine/reflect/Enum.h"

#include <functional>

// The six neighbours of a cell, then the cells two steps away. NONE stands for the null direction.
enum class GAME_DIRECTION
{
    NONE,
    TOP,
    RIGHT_TOP,
    RIGHT_BOTTOM,
    LEFT_BOTTOM,
    BOTTOM,
    LEFT_TOP,
    LEFT_TOP_TOP,
    RIGHT_TOP_TOP,
    LEFT_BOTTOM_BOTTOM,
    RIGHT_BOTTOM_BOTTOM,
    TOP_TOP,
    BOTTOM_BOTTOM,
    LEFT_TOP_LEFT_TOP,
    LEFT_BOTTOM_LEFT_BOTTOM,
    RIGHT_TOP_RIGHT_TOP,
    RIGHT_BOTTOM_RIGHT_BOTTOM,
    LEFT_TOP_LEFT_BOTTOM,
    LEFT_BOTTOM_LEFT_TOP,
    RIGHT_TOP_RIGHT_BOTTOM,
    RIGHT_BOTTOM_RIGHT_TOP,
    MAX
};

// Red is also what a cell without a block reads as. TOP is the block that takes two hits.
enum class BLOCK_COLOR
{
    RED,
    BLUE,
    GREEN,
    ORANGE,
    PURPLE,
    TOP,
    MAX
};
ENUM_NAMES(BLOCK_COLOR, RED, BLUE, GREEN, ORANGE, PURPLE, TOP, MAX)

enum class BLOCK_TYPE
{
    NORMAL,
    SPECAIL
};
ENUM_NAMES(BLOCK_TYPE, NORMAL, SPECAIL)

enum class BLOCK_STATE
{
    IDLE,
    MOVE
};

enum class COLUMN_COMPARE
{
    BIG,
    SMALL,
    SAME
};

enum class GAME_STATE
{
    NONE,
    IDLE,
    INIT_BLOCK,
    GAME_START,
    DROP,
    DESTORY_CHECK,
    DESTROY_BLOCK,
    REARRANGEMENT,
    BLOCK_CHANGE,
    GAME_END
};
ENUM_NAMES(GAME_STATE, NONE, IDLE, INIT_BLOCK, GAME_START, DROP, DESTORY_CHECK, DESTROY_BLOCK, REARRANGEMENT,
           BLOCK_CHANGE, GAME_END)

// A cell of the board: its column, from 1 at the left, and its row, from 1 at the bottom.
struct CellKey
{
    int Column = 0;
    int Row = 0;

    bool operator==(const CellKey&) const = default;
};

template <>
struct std::hash<CellKey>
{
    size_t operator()(const CellKey& key) const noexcept { return std::hash<int>()(key.Column * 100 + key.Row); }
};
