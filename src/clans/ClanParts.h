#pragma once

#include "core/data/enums/SocialEnums.h"
#include "engine/runtime/Ref.h"

class Component;
struct ClanInfo;
struct UserData;
class Image;
class Label;
class LeaderSoulSlot;

// What the clan window's pages and lists share.
namespace ClanParts
{
// The player's state, and the clan that the player belongs to (only where there is one).
UserData& User();
ClanInfo& MyClan();

// The arena tiers that a clan's conditions choose from.
constexpr int kTierCount = 9;

// A player's leading soul, hidden when there is none or the tables do not know it.
void ShowPerson(LeaderSoulSlot& soulSlot, int soulId, int level, int grade);
void ShowTier(int arenaGrade, Image& icon, Label& level, const Ref<Label>& name);
// A member's grade by its name, and its icon in the grade's colour where the cell has one.
void ShowGrade(Enumerations::ClanMemberGradeType grade, Label& name, const Ref<Image>& icon);
// The flag of the player's nation, where the cell has one.
void ShowNation(const Ref<Image>& flag, int64_t nation);
// The drop-down's names of the tiers, in their order.
std::vector<std::string> TierOptions();
Enumerations::ClanConditionJoinWay Toggled(Enumerations::ClanConditionJoinWay way);
void ShowEmblem(Component& owner, const Ref<Image>& image, int emblem);
// Shows or hides the clan window's search tab, when the window is there.
void SetTabSearchActive(bool active);
} // namespace ClanParts
