#pragma once

#include "core/containers/EnumList.h"
#include "core/data/enums/SoulEnums.h"
#include "engine/scene/Object.h"

class Image;
class SoulSlot;
struct BaseSoulData;

// The lobby's row of the chosen team's portraits.
class SoulPortraitList : public Component
{
public:
    using ElementalList = EnumList<Enumerations::ElementalType, Color>;

    static void Describe(Members<SoulPortraitList>& m);

    // Also makes it the stored stage team; -1 shows an empty row.
    void UpdatePortrait(int teamIndex);
    std::vector<Shared<BaseSoulData>> GetCurrentTeamSouls() const;

    void OnClick(int index);
    void ShowTeamSetting();
    void OnClickSoul();

private:
    std::vector<Ref<SoulSlot>> soulSlots;
    std::vector<Ref<Image>> elemImgsOfSlot;
    ElementalList ElementalColor;
    int selectedTeamIndex = 0;
};
