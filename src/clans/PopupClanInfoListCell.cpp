/*
 * Writes one clan member's record into a recycled list cell. UpdateContent runs again whenever the
 * cell is given another member, so it sets or hides each part anew and leaves nothing of the
 * member shown before.
 */
#include "clans/PopupClanInfoListCell.h"

#include "clans/ClanParts.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/ClanData.h"
#include "engine/text/NumberSigns.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "souls/widgets/LeaderSoulSlot.h"
#include "ui/format/NumberFormats.h"
#include "ui/format/TimeFormats.h"
#include "ui/parts/OptionalParts.h"

REGISTER_COMPONENT(PopupClanInfoListCell);

using ClanParts::ShowGrade;
using ClanParts::ShowTier;
using OptionalParts::Show;

void PopupClanInfoListCell::Describe(Members<PopupClanInfoListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mImage_MemberIcon)).Field(NAMED(mText_MemberGrade));
    m.Field(NAMED(mImage_Nation)).Field(NAMED(mLeaderSoulSlot)).Field(NAMED(mText_Name)).Field(NAMED(mText_LastPlay));
    m.Field(NAMED(mImage_GradeIcon)).Field(NAMED(mText_GradeLevel)).Field(NAMED(mText_GradeName));
    m.Optional(NAMED(mText_ClanRaidPoint));
}

void PopupClanInfoListCell::UpdateContent(const Shared<ClanMemberData>& member)
{
    // The leader soul is the entry under CharacterType::ALL. A missing key and a null entry both
    // count as no leader; the slot is then hidden and Setup skipped, which keeps the dereference
    // below from meeting a null.
    const auto leader = member->Dic_SoulData.find(Enumerations::CharacterType::ALL);
    const bool hasLeader = leader != member->Dic_SoulData.end() && leader->second;
    Show(mLeaderSoulSlot, hasLeader);
    if (hasLeader)
        mLeaderSoulSlot->Setup(*leader->second);
    mText_Name->SetText(NumberSigns::Write(InterfaceUtility::FormatLevel(member->Level)) + " " + member->Name);
    mImage_Nation->SetSprite(StaticResourceManager::GetNationIcon(member->Nation));
    mText_LastPlay->SetText(InterfaceUtility::LastLoginTime(member->LastUpdate));
    ShowTier(member->Tier, *mImage_GradeIcon, *mText_GradeLevel, mText_GradeName);
    ShowGrade(member->Grade, *mText_MemberGrade, mImage_MemberIcon);
    // This label is registered as optional in Describe, so a layout may leave it out and it needs
    // the check.
    if (mText_ClanRaidPoint)
        mText_ClanRaidPoint->SetText(InterfaceUtility::FormatCurrency(member->RaidPoint));
}
