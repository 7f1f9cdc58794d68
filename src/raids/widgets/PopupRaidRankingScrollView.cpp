/*
 * Registers the ranking list, whose behaviour comes from RecyclingList.
 */
#include "raids/widgets/PopupRaidRankingScrollView.h"

#include "engine/scene/Component.h"

REGISTER_COMPONENT(PopupRaidRankingScrollView);
