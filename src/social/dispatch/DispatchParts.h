#pragma once

#include "social/dispatch/DispatchList.h"

class ItemSlot;
class Label;
struct UserData;

// What the dispatch windows share.
namespace DispatchParts
{
constexpr int kTextSoulLevel = 3333;
constexpr int kTextTrainingTitle = 3017;
constexpr std::array kJewelTitles{3012, 3013, 3014, 3015, 3016};
constexpr int kTextJewelDesc = 3027;
constexpr int kTextTrainingDesc = 3032;
constexpr int kTextUndeveloped = 3025;
constexpr const char* kBackgrounds = "interface_bg";

UserData& User();

std::string TitleOf(const ProtoData::DispatchProto& row);

// The rewards of a row whose count is not 0, in order, into the slots, each with its chance below it; the rest are
// hidden, or all of them when nothing is shown.
void ShowRewards(const ProtoData::DispatchProto& row, const std::vector<Ref<ItemSlot>>& slots,
                 const std::vector<Ref<Label>>& percents = {}, bool shown = true);

DispatchRow RowAt(Enumerations::DispatchType type, int level);
} // namespace DispatchParts
