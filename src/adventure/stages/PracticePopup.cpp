/*
 * Sets up a practice battle: a level, an element for the opponents' side of the choice and one of
 * the player's teams. The level and element live in members that Refresh draws, while the team
 * index is kept in the game save, where RefreshTeamInfo writes it and OnStartBattle reads it back.
 * Starting hands all three to a PracticeBattleInfo before the scene changes, and that object can
 * open this popup again with the same level and element.
 */
#include "adventure/stages/PracticePopup.h"

#include "adventure/AdventureOpeners.h"
#include "battle/handoff/AdventureBattleInfos.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"
#include "core/state/Lessons.h"
#include "core/state/PartyData.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextInput.h"
#include "souls/SoulOpeners.h"
#include "souls/widgets/SoulSlot.h"
#include "ui/controls/TabGroup.h"
#include "ui/overlays/ToastManager.h"

#include <charconv>

using Enumerations::ElementalType;

REGISTER_COMPONENT(PracticePopup);

namespace
{

// Steps round a ring, Fire, Leaf, Earth, Water and back to Fire, so four presses return to the
// start. An element outside the ring stays as it is.
ElementalType NextElement(ElementalType element)
{
    switch (element)
    {
    case ElementalType::Fire: return ElementalType::Leaf;
    case ElementalType::Leaf: return ElementalType::Earth;
    case ElementalType::Earth: return ElementalType::Water;
    case ElementalType::Water: return ElementalType::Fire;
    default: return element;
    }
}
} // namespace

void PracticeBattleInfo::MoveToMainContents()
{
    AdventureOpeners::PracticePopup()->Open(Level, Elemental);
}

void PracticePopup::Describe(Members<PracticePopup>& m)
{
    m.Base<WindowBase>().Field(NAMED(mLevelInputField)).Field(NAMED(mElementalIcon)).Field(NAMED(mTeamTabs));
    m.Field(NAMED(mTeamSoulSlots)).Action(NAMED(RefreshTeamInfo)).Action(NAMED(OnEndLevelEdit));
    m.Action(NAMED(ModifyLevel)).Action(NAMED(ChangeElemental)).Action(NAMED(OnStartBattle));
    m.Action(NAMED(OnClickTeamSetting)).Action(NAMED(Close));
}

WindowResult<> PracticePopup::Open(int level, ElementalType elemental)
{
    // The level comes from the caller, so it is brought into range here as well as in the edit
    // handlers.
    mLevel = std::clamp(level, kMinLevel, kMaxLevel);
    mElemental = elemental;
    const int team = GameInstance::GameSave().PracticeTeamIndex;
    // The tab's callback is held back because the next line fills the slots directly.
    mTeamTabs->SelectTabWithoutCallback(team);
    RefreshTeamInfo(team);
    Refresh();
    const WindowResult<> result = OpenWindow();
    Lessons& tutorials = *Lessons::Instance();
    if (tutorials.CheckTutorialAvailable(TUTORIAL_TARGET::PRACTICE_BATTLE))
        tutorials.StartTutorial(TUTORIAL_TARGET::PRACTICE_BATTLE);
    return result;
}

// Shows a team and remembers it as the practice choice. Indexes start at 0 but the party keys at
// "1", so index 2 reads party "3"; a negative index becomes 0.
void PracticePopup::RefreshTeamInfo(int teamIndex)
{
    teamIndex = std::max(teamIndex, 0);
    GameInstance::GameSave().PracticeTeamIndex = teamIndex;
    const UserData& user = *DataManager::UserData();
    const Shared<PartyData> team = ValueOr(user.Parties, ToText(teamIndex + 1));
    for (size_t place = 0; place < mTeamSoulSlots.size(); ++place)
    {
        const int id = team && place < team->SoulIDs.size() ? team->SoulIDs[place] : 0;
        const Shared<BaseSoulData> soul = id != 0 ? ValueOr(user.AvailableSouls, id) : nullptr;
        if (soul)
            mTeamSoulSlots[place]->Setup(soul);
        else
            mTeamSoulSlots[place]->Clear();
        // Done for empty slots too, after Setup or Clear, so each place shows the chosen element.
        mTeamSoulSlots[place]->SetupElement(mElemental);
    }
}

void PracticePopup::OnEndLevelEdit(std::string text)
{
    int level = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (error == std::errc() && end == text.data() + text.size())
        mLevel = std::clamp(level, kMinLevel, kMaxLevel);
    // Runs even when the text was not a number, which puts the last valid level back in the field;
    // a number out of range shows as the nearest limit.
    Refresh();
}

void PracticePopup::ModifyLevel(bool isUp)
{
    // At either limit a further step leaves the level where it is.
    mLevel = std::clamp(mLevel + (isUp ? 1 : -1), kMinLevel, kMaxLevel);
    Refresh();
}

void PracticePopup::ChangeElemental()
{
    mElemental = NextElement(mElemental);
    Refresh();
}

void PracticePopup::Refresh()
{
    mLevelInputField->SetText(ToText(mLevel));
    mElementalIcon->SetSprite(StaticResourceManager::Instance()->AttributeSprites[mElemental]);
    for (const Ref<SoulSlot>& slot : mTeamSoulSlots)
        slot->SetupElement(mElemental);
}

void PracticePopup::OnStartBattle()
{
    const int teamIndex = GameInstance::GameSave().PracticeTeamIndex;
    const Shared<PartyData> team = ValueOr(DataManager::UserData()->Parties, ToText(teamIndex + 1));
    // An empty list also passes all_of, so a missing team, a team without places and a team of
    // zeros all end in the toast.
    if (!team || std::ranges::all_of(team->SoulIDs, [](int id) { return id == 0; }))
        return ToastManager::Show(StringConstants::TOAST_TEAM_EMPTY);
    // The battle's data has to be set before the scene change is asked for. The team is passed
    // counting from 1, unlike the saved index.
    GameInstance::SetBattleInfo(MakeShared<PracticeBattleInfo>(teamIndex + 1, mLevel, mElemental));
    GameInstance::Get()->ChangeSceneAsync("BattleScene");
}

void PracticePopup::OnClickTeamSetting()
{
    Start(CoWaitForTeamSetting());
}

Routine PracticePopup::CoWaitForTeamSetting()
{
    const WindowResult<int> chosen =
        SoulOpeners::OpenTeamSetting(GameInstance::GameSave().PracticeTeamIndex, Enumerations::StageType::PRACTICE);
    co_await chosen;
    // Reads the party again even if the same team was chosen, since its members may have been
    // changed in the team window.
    RefreshTeamInfo(chosen.Value());
}
