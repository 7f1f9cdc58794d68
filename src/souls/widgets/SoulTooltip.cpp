/*
 * Fills the tooltip of a soul from a record or a prototype and serves its buttons. `Fill` chooses
 * the `Setup` overload by the kind of source, and both kinds end in `ShowGradeAndBonuses`. The
 * record kept on the way is the one that the detail button hands on.
 */
#include "souls/widgets/SoulTooltip.h"

#include "core/assets/StaticResourceManager.h"
#include "engine/ui/Selectable.h"
#include "souls/widgets/EventStatSlots.h"
#include "souls/widgets/SoulSlot.h"
#include "ui/parts/OptionalParts.h"
#include "ui/tooltips/ToolTipSources.h"
#include "ui/widgets/Grayscale.h"

using Enumerations::StageType;

REGISTER_COMPONENT(SoulTooltip);

void SoulTooltip::Describe(Members<SoulTooltip>& m)
{
    m.Base<SoulTooltipBase>().Optional(NAMED(soulSlot)).Optional(NAMED(imgGradeText)).Field(NAMED(mEventStatSlot));
    m.Optional(NAMED(btnAssignToTeam)).Optional(NAMED(grayScaleOfbtnAssignToTeam));
    m.Optional(NAMED(showDetailInfo)).Optional(NAMED(onClose)).Action(NAMED(Close)).Action(NAMED(OnClickDetailInfo));
}

void SoulTooltip::Setup(Shared<BaseSoulData> soul, StageType stageType)
{
    // Copied, not moved, since `soul` is still used below.
    soulData = soul;
    ShowSoul(*soul, nullptr);
    if (soulSlot)
        soulSlot->Setup(soul, false, true);
    ShowGradeAndBonuses(*soul->Proto(), stageType);
}

void SoulTooltip::Setup(Shared<BaseSoulData> soul, StageType stageType, bool isInTeam)
{
    Setup(std::move(soul), stageType);
    // A soul already in the team turns the button grey, and the line below stops it from being
    // pressed.
    if (grayScaleOfbtnAssignToTeam)
        grayScaleOfbtnAssignToTeam->SetEnabled(isInTeam);
    if (btnAssignToTeam)
        btnAssignToTeam->Interactable = !isInTeam;
}

void SoulTooltip::Setup(Shared<ProtoData::SoulProto> proto, StageType stageType)
{
    // Gives the detail button a record although the tooltip itself is drawn from the prototype.
    soulData = proto->SoulData();
    ShowPrototype(*proto);
    if (soulSlot)
        soulSlot->Setup(proto);
    ShowGradeAndBonuses(*proto, stageType);
}

void SoulTooltip::ShowGradeAndBonuses(const ProtoData::SoulProto& proto, StageType stageType)
{
    // Shows the default grade, not the one that the soul has reached.
    OptionalParts::SetSprite(imgGradeText,
                             StaticResourceManager::Instance()->GetGradeTextSprite(proto.iDefaultGrade, true));
    mEventStatSlot->Setup(proto, stageType);
}

void SoulTooltip::Close()
{
    // Comes first, so `onClose` already finds the tooltip inactive.
    Owner().SetActive(false);
    onClose();
}

void SoulTooltip::OnClickDetailInfo()
{
    showDetailInfo(soulData);
}

void SoulTooltip::Fill(const IToolTipElementBase& source)
{
    // A cast to a reference throws `std::bad_cast` for a source that is no `IToolTipSoul`; there
    // is no null to test.
    const auto& soul = dynamic_cast<const IToolTipSoul&>(source);
    if (soul.IsSoulData())
        Setup(soul.GetSoulData(), soul.GetStageType());
    else
        Setup(soul.GetSoulProto(), soul.GetStageType());
}
