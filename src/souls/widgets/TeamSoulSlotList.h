#pragma once

#include "core/data/enums/ContentEnums.h"
#include "core/state/BaseSoulData.h"
#include "engine/runtime/Event.h"
#include "engine/ui/UiComponent.h"

class DropDown;
class Label;
class TeamSoulSlot;

// A read-only row of five team cards: one of the player's teams, or another player's.
class TeamSoulSlotList : public UiComponent
{
public:
    using StageType = Enumerations::StageType;

    static void Describe(Members<TeamSoulSlotList>& m);

    // Moves the team chooser to the team without raising its event and shows that team.
    void RefreshMyTeamInfo(int teamIndex, StageType stageType, bool illust = false, bool stand = false);
    // `teamKey` is the team's number as text; a mode with a sole team shows that one whatever the key.
    void RefreshMyTeamInfo(std::string teamKey, StageType stageType, bool illust = false, bool stand = false);
    void RefreshOtherTeamInfo(const std::vector<Shared<BaseSoulData>>& souls, StageType stageType, bool illust = false,
                              bool stand = false);

    Ref<TeamSoulSlot> GetSoulSlots(int index) const { return mTeamSoulSlots.at(index); }
    Shared<BaseSoulData> GetFirstSoul() const;
    // The soul shown at a place, or null for an empty one.
    Shared<BaseSoulData> SoulAt(int place) const;
    int SoulSlotCount() const;
    bool HasDispathedSoul() const;
    int GetTeamBattlePower() const;
    // Whether the team has room for a soul that the player owns and the team lacks.
    static bool CanSoulSetting(const std::string& teamKey, StageType stageType);

    void SetItemDataTeamInfo(const ItemMap& items);
    void SetupElement(Enumerations::ElementalType element);
    void InitSouls();
    void OnUpEffects(int index, bool isOn, bool both);
    // Binds the team chooser's listener once.
    void SetTeamSoulAction(std::function<void(int)> listener);
    void OnValueChangeTeam(int value);

    // The string of a team's name, by its key "1" to "5".
    static int TeamNameTextId(const std::string& teamKey);

private:
    std::vector<Ref<TeamSoulSlot>> mTeamSoulSlots;
    Ref<DropDown> mTeamDropDown;
    Ref<Label> mText_BattlePower;
    Ref<Label> mText_TeamName;
    std::vector<Ref<Object>> mObj_UpEffect;
    std::vector<Ref<Object>> mObj_UpImage;
    std::vector<Ref<Object>> mObj_DownEffect;
    std::vector<Ref<Object>> mObj_DownImage;
    std::vector<Shared<BaseSoulData>> mCurrentTeamSoulList;
    SubscriptionId mTeamListener{};
};
