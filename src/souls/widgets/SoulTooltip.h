#pragma once

#include "souls/widgets/SoulTooltipBase.h"

class EventStatSlots;
class Grayscale;
class Image;
class Selectable;
class SoulSlot;

// The card that describes a soul. In team formation it also has buttons.
class SoulTooltip : public SoulTooltipBase
{
public:
    static void Describe(Members<SoulTooltip>& m);

    void Fill(const IToolTipElementBase& source) override;

    void Setup(Shared<BaseSoulData> soul, Enumerations::StageType stageType);
    // A soul that is in the team cannot be assigned again.
    void Setup(Shared<BaseSoulData> soul, Enumerations::StageType stageType, bool isInTeam);
    void Setup(Shared<ProtoData::SoulProto> proto, Enumerations::StageType stageType);
    void Close();
    void OnClickDetailInfo();

    // With null for a prototype that the player lacks.
    Event<Shared<BaseSoulData>> showDetailInfo;
    Event<> onClose;

private:
    void ShowGradeAndBonuses(const ProtoData::SoulProto& proto, Enumerations::StageType stageType);

    Ref<SoulSlot> soulSlot;
    Ref<Image> imgGradeText;
    Ref<EventStatSlots> mEventStatSlot;
    Ref<Selectable> btnAssignToTeam;
    Ref<Grayscale> grayScaleOfbtnAssignToTeam;
    Shared<BaseSoulData> soulData;
};
