#pragma once

#include <cstdint>

// Describes one item, soul card or reward to any slot, list cell, tooltip or popup.
struct ItemRepresentation
{
    // A soul's prototype id for card pieces, else an item's prototype id when `IsProto`, else an owned item's id.
    uint64_t ID = 0;
    int Count = 0;
    bool IsCardPiece = false;
    bool IsProto = false;
    // A chance, in whole percent.
    int Percent = 0;
    // The kind of monthly pass that it came from, 0 for an ordinary reward.
    int MonthUserType = 0;

    static ItemRepresentation Owned(uint64_t itemId, int count) { return {itemId, count}; }
    static ItemRepresentation Prototype(int protoId, int count)
    {
        return {.ID = static_cast<uint64_t>(protoId), .Count = count, .IsProto = true};
    }
    static ItemRepresentation CardPieces(int soulId, int count)
    {
        return {.ID = static_cast<uint64_t>(soulId), .Count = count, .IsCardPiece = true};
    }

    bool operator==(const ItemRepresentation&) const = default;
};
