/*
 * Declares free functions that reach the player's data and the game settings, look up a rune's
 * prototype, level and cost, fetch the result popup and refresh the inventory.
 */
#pragma once

#include "core/data/records/ItemProto.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/state/ItemData.h"
#include "engine/runtime/Ref.h"

class PopupRuneUpAndMixResult;
struct UserData;

// What the rune popups share.
namespace RuneParts
{
UserData& User();

const ProtoData::ProtoGameSettings& Settings();

Shared<ProtoData::RuneItemProto> RuneOf(const ItemData& item);

int LevelOf(const ItemData& item);

int CostAt(const std::vector<int>& table, int level);

Ref<PopupRuneUpAndMixResult> ResultPopup();

void RefreshInventory();
} // namespace RuneParts
