/*
 * Fills the rows of the nation ranking and turns clicks on them into a choice of target nation. A
 * row keeps no choice of its own: it asks the window above it which nation is picked, and a click
 * stores the new nation in that window, which then refreshes the list. The any-nation row goes
 * through the same path with UNDEFINED as its nation.
 */
#include "arena/ArenaWorldRankingList.h"

#include "arena/ArenaLists.h"
#include "arena/ColosseumPanel.h"
#include "arena/MainArenaPanel.h"
#include "core/assets/StaticResourceManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/ObjectRows.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(ArenaWorldRankingListCell);
REGISTER_COMPONENT(ArenaWorldRankingScrollView);

using InterfaceUtility::FormatCurrency;
using OptionalParts::Show;
using namespace ArenaLists;

namespace
{
// Base of the nation names' text ids. UpdateContent adds the enum value, so a nation with value 3
// reads text 800003; renumbering the enum would shift the names.
constexpr int kNationNames = 800000;

// The nation rows serve the arena's window and the colosseum's alike; the colosseum's "any nation" is its own value.
SupportedCountry ChosenNation(const Object& row)
{
    if (const Ref<MainArenaPanel> arena = row.GetInParents<MainArenaPanel>())
        return arena->CurrentSelectNation();
    if (const Ref<ColosseumPanel> colosseum = row.GetInParents<ColosseumPanel>())
        return colosseum->CurrentSelectNation() == SupportedCountry::UNO ? SupportedCountry::UNDEFINED
                                                                         : colosseum->CurrentSelectNation();
    return SupportedCountry::UNDEFINED;
}

// Reaches either window through the base class they share. The nation must be stored before the
// refresh, because rows read the choice back from the window. UNDEFINED is stored unchanged, and
// ColosseumPanel::CoStartBattle turns it into UNO later.
void ChooseNation(const Object& row, SupportedCountry nation)
{
    if (const Ref<ArenaSeasonPanel> window = row.GetInParents<ArenaSeasonPanel>())
    {
        window->SetCurrentSelectNation(nation);
        window->UpdateWorldScrollView();
    }
}
} // namespace

void ArenaWorldRankingListCell::Describe(Members<ArenaWorldRankingListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(rankSprites)).Field(NAMED(rankText)).Field(NAMED(nationFlag));
    m.Field(NAMED(nationName)).Field(NAMED(winCount)).Field(NAMED(loseCount)).Field(NAMED(battleStartBtn));
    m.Optional(NAMED(objSelectBackGround));
    m.Action(NAMED(OnClickStartBattle)).Action(NAMED(OnclickBattleInfo));
}

SupportedCountry ArenaWorldRankingListCell::SelectedNation() const
{
    return ChosenNation(Owner());
}

void ArenaWorldRankingListCell::UpdateContent(const Shared<ArenaRankData>& item)
{
    // Kept for the click handlers and for UpdateContents, which repaints from it. The item is
    // dereferenced at once, so it must not be null.
    _rankData = item;
    const ArenaRankData& row = *item;
    ShowBadge(rankSprites, row.Rank, *rankText);
    nationFlag->SetSprite(StaticResourceManager::GetNationIcon(row.Nation));
    nationName->SetTextId(kNationNames + static_cast<int>(row.Nation));
    winCount->SetText(FormatCurrency(row.WinCount));
    loseCount->SetText(FormatCurrency(row.LoseCount));
    battleStartBtn->Owner().SetActive(true);
    Show(objSelectBackGround, SelectedNation() == row.Nation);
}

// Repaints from the held record, for instance after the choice has moved to another row; does
// nothing before a first record has come.
void ArenaWorldRankingListCell::UpdateContents()
{
    if (_rankData)
        UpdateContent(_rankData);
}

void ArenaWorldRankingListCell::UpdateRandomContents()
{
    if (!_rankData)
    {
        // A blank record lets OnClickStartBattle work unchanged: it passes UNDEFINED on, which
        // means any nation.
        _rankData = MakeShared<ArenaRankData>();
        _rankData->Nation = SupportedCountry::UNDEFINED;
    }
    const bool chosen = SelectedNation() == SupportedCountry::UNDEFINED;
    // Once any nation is the choice, picking it again would change nothing, so the button is
    // disabled.
    battleStartBtn->Interactable = !chosen;
    Show(objSelectBackGround, chosen);
}

void ArenaWorldRankingListCell::OnClickStartBattle()
{
    if (_rankData)
        ChooseNation(Owner(), _rankData->Nation);
}

void ArenaWorldRankingListCell::OnclickBattleInfo()
{
    // The any-nation row has no record of its own.
    if (!_rankData || _rankData->Nation == SupportedCountry::UNDEFINED)
        return;
    if (const Ref<ArenaSeasonPanel> window = Owner().GetInParents<ArenaSeasonPanel>())
        window->WorldBattleInfo(_rankData->Nation);
}
