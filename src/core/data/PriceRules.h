#pragma once

namespace ProtoData
{
struct ProtoGameSettings;
struct StoreBaseProto;
} // namespace ProtoData

// What a tower sweep, taking a rune out and finishing a dispatch now cost, and how many purchases a store's row has
// left: the rules that the client shows and the development server decides alike.
namespace PriceRules
{
// With this many sweeps of the day left or more, the next one is free; so is every sweep of a day that has one only.
bool IsSweepFree(int sweepsPerDay, int sweepsLeft);
// The gems that the next sweep costs, 0 for a free one: the first paid one is the setting's element 0.
int SweepGems(const ProtoData::ProtoGameSettings& settings, int sweepsPerDay, int sweepsLeft);

// The gold that taking a rune of that level out of its slot costs; a level beyond the setting's list pays its last.
int RuneTakeOutGold(const ProtoData::ProtoGameSettings& settings, int runeLevel);

// The gems that finish a dispatch of `totalMinutes` now: the full price at the start, one step less each whole minute
// of the elapsed time, never below 0 nor above the full price (a clock behind the start pays the full price). In
// single precision, as the rounding differs at some minutes in double.
int FinishNowGems(double elapsedMinutes, int totalMinutes, int fullPrice);

// What "limit_count" says of a row that no limit holds. The friend raid's store shows "(1/1)" for such a row, so its
// answers say 1.
constexpr int kUnlimitedPurchases = 9999;
// A row whose purchases are counted: one with a limit that resets, or an instance store's.
bool HasPurchaseLimit(const ProtoData::StoreBaseProto& row);
// What is left of the row's limit once `bought` were bought; `unlimited` for a row without one.
int PurchasesLeft(const ProtoData::StoreBaseProto& row, int bought, int unlimited = kUnlimitedPurchases);
} // namespace PriceRules
