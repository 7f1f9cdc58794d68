/*
 * Writes clan and player values into widgets that the clan's pages and cells pass in. It keeps no
 * state of its own: User and MyClan go to DataManager anew on each call. The icon of a grade and
 * the flag of a nation may be absent from a layout, so they are tested before use.
 */
#include "clans/ClanParts.h"

#include "clans/ClanOpeners.h"
#include "clans/ClanTexts.h"
#include "clans/MainClanPanel.h"
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/BaseSoulData.h"
#include "core/state/ClanData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Theme.h"
#include "souls/widgets/LeaderSoulSlot.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ArenaGrades.h"

using Enumerations::ClanConditionArenaTier;
using Enumerations::ClanConditionJoinWay;
using OptionalParts::Show;

namespace
{
constexpr int kTextMaster = 192;
constexpr int kTextSubMaster = 193;
constexpr int kTextGeneral = 194;

Ref<MainClanPanel> Window()
{
    return ClanOpeners::ClanPanel();
}
} // namespace

namespace ClanParts
{
UserData& User()
{
    return *DataManager::UserData();
}

ClanInfo& MyClan()
{
    // Follows the pointer without a test, so call it just where MyClan is set. A clan whose ID is
    // 0 is a separate case, which ClanTabCreate::Open checks for itself.
    return *User().MyClan;
}

void ShowPerson(LeaderSoulSlot& soulSlot, int soulId, int level, int grade)
{
    BaseSoulData soul;
    soul.ProtoID = soulId;
    soul.Level = level;
    soul.Grade = grade;
    // An id of 0 stands for no soul. Setup is skipped under the same condition that hides the
    // slot, so an unknown id never reaches it.
    Show(soulSlot.Owner(), soulId != 0 && DataManager::Souls().ContainsKey(soulId));
    if (soulId != 0 && DataManager::Souls().ContainsKey(soulId))
        soulSlot.Setup(soul);
}

void ShowTier(int arenaGrade, Image& icon, Label& level, const Ref<Label>& name)
{
    InterfaceUtility::SetArenaGradeInfo(InterfaceUtility::GetArenaGrade(arenaGrade),
                                        InterfaceUtility::GetArenaGradeLevel(arenaGrade), icon, level, name);
}

void ShowGrade(Enumerations::ClanMemberGradeType grade, Label& name, const Ref<Image>& icon)
{
    using Grade = Enumerations::ClanMemberGradeType;
    // A grade other than Master or SubMaster falls through to the general text and to grey.
    name.SetTextId(grade == Grade::Master ? kTextMaster : grade == Grade::SubMaster ? kTextSubMaster : kTextGeneral);
    if (icon)
        icon->SetColor(Theme::ColorNamed(grade == Grade::Master      ? "gold"
                                         : grade == Grade::SubMaster ? "blue"
                                                                     : "grey"));
}

void ShowNation(const Ref<Image>& flag, int64_t nation)
{
    if (flag)
        flag->SetSprite(StaticResourceManager::GetNationIcon(static_cast<SupportedCountry>(nation)));
}

std::vector<std::string> TierOptions()
{
    std::vector<std::string> options;
    // The position in the list is the tier's value, 0 to 8 for a kTierCount of 9. ClanTabCreate
    // casts the drop-down's index straight back to the enum, so the order must not change.
    for (int tier = 0; tier < kTierCount; ++tier)
        options.push_back(ClanTexts::ArenaTier(static_cast<ClanConditionArenaTier>(tier)));
    return options;
}

ClanConditionJoinWay Toggled(ClanConditionJoinWay way)
{
    return way == ClanConditionJoinWay::Auto ? ClanConditionJoinWay::Approve : ClanConditionJoinWay::Auto;
}

void ShowEmblem(Component& owner, const Ref<Image>& image, int emblem)
{
    InterfaceExtensionMethods::LoadImageAsync(&owner, image, BundleNames::Clan, "", emblem, true);
}

void SetTabSearchActive(bool active)
{
    if (const Ref<MainClanPanel> window = Window())
        window->SetTabSearchActive(active);
}
} // namespace ClanParts
