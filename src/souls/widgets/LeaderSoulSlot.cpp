/*
 * Fills a leader's card straight from the soul it is given and keeps no reference to it. Element,
 * class, stars and level are set the same way for both picture styles.
 */
#include "souls/widgets/LeaderSoulSlot.h"

#include "core/assets/BundleNames.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/CardPicture.h"
#include "ui/parts/ObjectRows.h"
#include "ui/rules/PlayerChecks.h"

REGISTER_COMPONENT(LeaderSoulSlot);

void LeaderSoulSlot::Describe(Members<LeaderSoulSlot>& m)
{
    m.Base<SoulCard>().Optional(NAMED(mIconImage)).Optional(NAMED(mIllustImage));
    m.Optional(NAMED(mStarRoot)).Optional(NAMED(mObj_StarRoots));
}

void LeaderSoulSlot::Setup(const BaseSoulData& soul, bool illust)
{
    const auto proto = soul.Proto();
    ShowElementAndClass(*proto);
    // Only the child stars take the default grade and grade step; the plain list gets the grade
    // alone.
    if (mStarRoot)
        InterfaceUtility::EnableChildGradeStar(*mStarRoot, soul.Grade, proto->iDefaultGrade, soul.Grade_Step);
    else
        InterfaceUtility::EnableGradeStar(mObj_StarRoots, soul.Grade, false);
    ShowLevel(InterfaceUtility::FormatLevelBadge(soul.Level), InterfaceUtility::GetSoulLevelColor(soul));
    // Just the chosen picture is loaded; the other image part is left as it was.
    if (illust)
        CardPicture::Load(mIllustImage, BundleNames::Illust(), proto->sResourceName);
    else
        CardPicture::Load(mIconImage, BundleNames::Face_Box(), proto->sResourceName);
}
