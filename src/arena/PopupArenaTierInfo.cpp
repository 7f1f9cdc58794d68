/*
 * Fills a popup with the scores at which the arena's tiers begin, read from the game settings each
 * time it opens. Four tiers have a list of labels, one per level; the top and bottom tiers have a
 * single optional label.
 */
#include "arena/PopupArenaTierInfo.h"

#include "core/state/DataManager.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Label.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/parts/ObjectRows.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ArenaGrades.h"

REGISTER_COMPONENT(PopupArenaTierInfo);

void PopupArenaTierInfo::Describe(Members<PopupArenaTierInfo>& m)
{
    m.Base<WindowBase>().Optional(NAMED(mText_DiamondPoint)).Field(NAMED(mText_PlatinumPoints));
    m.Field(NAMED(mText_GoldPoints)).Field(NAMED(mText_SilverPoints)).Field(NAMED(mText_BronzePoints));
    m.Optional(NAMED(mText_IronPoint)).Action(NAMED(Close));
}

WindowResult<bool> PopupArenaTierInfo::Open()
{
    const WindowResult<bool> result = OpenWindow();
    SetDatas();
    return result;
}

void PopupArenaTierInfo::SetDatas()
{
    const auto& settings = DataManager::GameSettings();
    const auto fill = [](const std::vector<Ref<Label>>& texts, const std::vector<int>& scores) {
        // Stops at the shorter of the level count and the label list. The score list must cover
        // those levels, as at() throws past its end.
        for (size_t level = 0; level < GRADE_MAX_COUNT && level < texts.size(); ++level)
            texts[level]->SetText(GetStringData(scores.at(level)));
    };
    fill(mText_PlatinumPoints, settings.ArenaPlatinumScore);
    fill(mText_GoldPoints, settings.ArenaGoldScore);
    fill(mText_SilverPoints, settings.ArenaSilverScore);
    fill(mText_BronzePoints, settings.ArenaBronzeScore);
    OptionalParts::SetText(mText_DiamondPoint, GetStringData(settings.ArenaDiamondScore));
    // Iron ends one point below the first bronze score: 0 and 1000 give "0~999P".
    OptionalParts::SetText(mText_IronPoint,
                           Format("{0}~{1}P", settings.ArenaIronScore, settings.ArenaBronzeScore.at(0) - 1));
}
