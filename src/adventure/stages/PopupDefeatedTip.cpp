/*
 * Works out which improvements would help a player who has lost a battle and shows a few of them
 * as rows with a link. Open rebuilds everything at each opening: SetTip runs the checks on the
 * lost team through ApplyingTips, cuts the result to MaxTipCount and binds one row to each tip. A
 * click stores its tip in the next battle's record and leaves for the main scene, while Close
 * hands the caller whether a link was followed. The checks above the class only read the player's
 * data, the settings and the tables, and change nothing.
 */
#include "adventure/stages/PopupDefeatedTip.h"

#include "battle/flows/BattleFriendListener.h"
#include "battle/flows/BattleManager.h"
#include "battle/handoff/BattleInfoBase.h"
#include "battle/view/screen/BattleScreens.h"
#include "battle/view/screen/BattleWindowLinker.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/containers/CollectionExtensions.h"
#include "core/data/records/ItemProto.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"
#include "core/state/ItemData.h"
#include "core/state/PartyData.h"
#include "core/state/UserData.h"
#include "core/text/StringIdTables.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/images/ImageLoading.h"
#include "ui/rules/SlotRules.h"

using Enumerations::DefeatedTip;
using Enumerations::ItemType;

REGISTER_COMPONENT(PopupDefeatedTip);

namespace
{
// The initializer is run for its side effect: it fills the opener, through which battle code can
// open this popup without including its header.
const bool kRegistered =
    BattleScreens::DefeatedTipOpener.Fill([] { return BattleWindowLinker::Instance()->DefeatedTip()->Open(); });

constexpr int kFullTeam = 5;
constexpr int kEquipSlots = 5;

// A soul id of zero means that nobody wears the item.
bool IsWorn(const ItemData& item)
{
    return item.EquippedSoulID != 0;
}

template <class Proto>
Shared<Proto> ProtoOf(const ItemData& item)
{
    return item.ProtoAs<Proto>();
}

// Zero when the player owns nothing of that prototype, so callers can compare the result with a
// needed amount without a separate check.
int OwnedCount(int protoId)
{
    int count = 0;
    for (const auto& [id, item] : DataManager::UserData()->Items)
        count = item->ProtoID == protoId ? item->Count : count;
    return count;
}

// True when the team has a free place and the player owns more souls than the team holds. With 3
// in the team and 4 owned it applies; with 3 and 3 there is nobody to add, and with 5 there is no
// place.
bool JoinBattleSoul(const std::vector<Shared<BaseSoulData>>& team)
{
    const auto owned = std::ranges::count_if(DataManager::UserData()->AvailableSouls,
                                             [](const auto& entry) { return entry.second && entry.second->HasSoul(); });
    return std::ssize(team) < kFullTeam && std::ssize(team) < owned;
}

// Looks at every soul that the player owns, not just at the lost team.
bool UpgradeSoul()
{
    return std::ranges::any_of(DataManager::UserData()->AvailableSouls, [](const auto& entry) {
        return entry.second && entry.second->HasSoul() && entry.second->IsGradeUpgradable();
    });
}

// Needs both a rune that nobody wears and an empty slot that is available and opened on a soul of
// the team. The runes are checked first, since without a free one the slots need no look.
bool WearRune(const std::vector<Shared<BaseSoulData>>& team)
{
    const bool hasFreeRune = std::ranges::any_of(DataManager::UserData()->Items, [](const auto& entry) {
        const auto proto = entry.second->Proto();
        return proto && proto->eType == ItemType::RUNE && !IsWorn(*entry.second);
    });
    if (!hasFreeRune)
        return false;
    // A soul has as many rune slots as the settings give levels to open them.
    const int slots = static_cast<int>(DataManager::GameSettings().RuneSlotUnlockLv.size());
    return std::ranges::any_of(team, [slots](const Shared<BaseSoulData>& soul) {
        for (int slot = 0; slot < slots; ++slot)
        {
            if (soul->IsRuneSlotAvailable(slot) && soul->IsRuneSlotOpened(slot) && !soul->GetRuneItemAtSlot(slot))
                return true;
        }
        return false;
    });
}

// True as soon as one empty slot of one soul has a fitting item that nobody wears. Fitting means
// that the subtype belongs in the slot, the soul has reached the item's minimum level and both are
// of the same class.
bool WearEquip(const std::vector<Shared<BaseSoulData>>& team)
{
    for (const Shared<BaseSoulData>& soul : team)
    {
        const auto soulProto = soul->Proto();
        for (int slot = 0; slot < kEquipSlots; ++slot)
        {
            if (soul->GetEquipItemAtSlot(slot))
                continue;
            for (const auto& [id, item] : DataManager::UserData()->Items)
            {
                // Null for an item that is not equipment, which the condition below then passes
                // over.
                const auto proto = ProtoOf<ProtoData::EquipmentItemProto>(*item);
                if (proto && !IsWorn(*item) && InterfaceUtility::IsAvailableAtSlot(proto->eSubType, slot) &&
                    proto->MinEquipLevel <= soul->Level && proto->eClassType == soulProto->eClassType)
                    return true;
            }
        }
    }
    return false;
}

// The book, the other material and the gold must all suffice for the same skill. An amount that
// equals the need is enough.
template <class Skill>
bool HasSkillMaterials(const Skill& skill)
{
    return OwnedCount(skill.iReqSkillBookID) >= skill.iReqSkillBookCnt &&
           OwnedCount(skill.iReqItemID) >= skill.iReqItemCnt && DataManager::UserData()->Gold >= skill.iGold;
}

template <class Skill>
bool IsLevelledFor(const BaseSoulData& soul, const Skill& skill)
{
    // The list is indexed from zero while skill levels count from one, so a skill at level 1 reads
    // the first entry. A level beyond the end of the list has no entry and answers false, as does
    // a level below 1.
    const auto& needed = DataManager::GameSettings().SkillNeedSoulLevel;
    const int index = skill.iLevel - 1;
    return index >= 0 && index < std::ssize(needed) && soul.Level >= needed[index];
}

bool EnchantSoulSkill(const std::vector<Shared<BaseSoulData>>& team)
{
    for (const Shared<BaseSoulData>& soul : team)
    {
        // A soul without one of its skill records in the tables is skipped rather than taken for a fault.
        const auto passive = soul->PassiveSkill();
        const auto first = soul->ActiveSkill_1();
        const auto second = soul->ActiveSkill_2();
        if (!passive || !first || !second)
            continue;
        const bool isLevelled =
            IsLevelledFor(*soul, *passive) || IsLevelledFor(*soul, *first) || IsLevelledFor(*soul, *second);
        const bool hasMaterials =
            HasSkillMaterials(*passive) || HasSkillMaterials(*first) || HasSkillMaterials(*second);
        if (isLevelled && hasMaterials)
            return true;
    }
    return false;
}

// Tries each item worn by the team against its next enchantment, and stops at the first one for
// which material and gold suffice.
bool EnchantEquip(const std::vector<Shared<BaseSoulData>>& team)
{
    const auto& table = DataManager::EnchantEquipments();
    for (const Shared<BaseSoulData>& soul : team)
    {
        for (const uint64_t id : soul->Equipments)
        {
            // An equipment id that matches no item the player has gives null here and is passed
            // over.
            const Shared<ItemData> item = DataManager::UserData()->GetItemData(id);
            if (!item)
                continue;
            // The try block stands inside the loop, so an item without a next step is skipped and
            // the items after it still get their turn.
            try
            {
                const int material = table.GetEnchantItemId(*item, 0);
                if (OwnedCount(material) >= table.GetEnchantCount(*item, 0) &&
                    DataManager::UserData()->Gold >= table.GetEnchantGold(*item))
                    return true;
            }
            catch (const std::out_of_range&)
            {
                // An item at its highest enchantment has no next step.
            }
        }
    }
    return false;
}

// Applies only to a dungeon battle in which the friend was not called. The battle manager and its
// listener may both be gone by now, and then the tip is not offered.
bool UseFriend()
{
    const Ref<BattleManager> manager = BattleManager::Instance();
    const Ref<BattleFriendListener> listener = manager ? manager->Get<BattleFriendListener>() : nullptr;
    const auto& battle = GameInstance::NextBattleInfo();
    return listener && !listener->IsSpawned && battle && battle->Type == Enumerations::StageType::DUNGEON;
}

// True when one stack of experience tokens, used up whole, brings a soul to the experience needed
// at its level. Different stacks are not added together. A soul with 100 that needs 250 qualifies
// through 3 tokens worth 50 each, but not through 2 tokens of one kind and 1 of another.
bool LevelUpSoul(const std::vector<Shared<BaseSoulData>>& team)
{
    for (const Shared<BaseSoulData>& soul : team)
    {
        if (soul->Level >= DataManager::GameSettings().GetSoulMaxLevel(*soul))
            continue;
        const auto level = DataManager::Stats().Find(soul->Level);
        if (!level)
            continue;
        for (const auto& [id, item] : DataManager::UserData()->Items)
        {
            const auto proto = ProtoOf<ProtoData::ConsumableItemProto>(*item);
            // The product is formed in 64 bits, because a large stack of valuable tokens could
            // overflow an int.
            if (proto && proto->SubType == Enumerations::ConsumableItemType::EXPTOKEN && item->Count != 0 &&
                soul->Exp + static_cast<int64_t>(proto->MainPropertyValue) * item->Count >= level->Exp)
                return true;
        }
    }
    return false;
}

// The souls of the party chosen for the last battle, in the order of their places. Without a
// battle record or a party under that number the list is empty, and the checks that walk over the
// team then find nothing.
std::vector<Shared<BaseSoulData>> LostTeam()
{
    std::vector<Shared<BaseSoulData>> souls;
    const auto& battle = GameInstance::NextBattleInfo();
    const UserData& user = *DataManager::UserData();
    const Shared<PartyData> team = battle ? ValueOr(user.Parties, ToText(battle->SelectedTeam)) : nullptr;
    if (!team)
        return souls;
    for (const int id : team->SoulIDs)
    {
        // Zero marks an empty place. An id that the player no longer has is left out as well, so
        // callers get no null souls and need not test for them.
        if (const auto soul = ValueOr(user.AvailableSouls, id); soul && id != 0)
            souls.push_back(soul);
    }
    return souls;
}
} // namespace

void PopupDefeatedTip::Describe(Members<PopupDefeatedTip>& m)
{
    m.Base<WindowBase>().Field(NAMED(mTipItem)).Field(NAMED(mGuideCharacter)).Optional(NAMED(MaxTipCount));
    m.Action(NAMED(OnClickQuickLink));
}

std::vector<DefeatedTip> PopupDefeatedTip::ApplyingTips(const std::vector<Shared<BaseSoulData>>& team)
{
    std::vector<DefeatedTip> tips;
    const auto offer = [&](bool applies, DefeatedTip tip) {
        if (applies)
            tips.push_back(tip);
    };
    // The order of these calls is the order of the list, and it survives to the screen whenever no
    // more than MaxTipCount tips apply.
    offer(JoinBattleSoul(team), DefeatedTip::JOIN_BATTLE_SOUL);
    offer(UpgradeSoul(), DefeatedTip::UPGRADE_SOUL);
    offer(WearRune(team), DefeatedTip::WEAR_RUNE);
    offer(WearEquip(team), DefeatedTip::WEAR_EQUIP);
    offer(EnchantSoulSkill(team), DefeatedTip::ENCHANT_SOUL_SKILL);
    offer(EnchantEquip(team), DefeatedTip::ENCHANT_EQUIP);
    offer(UseFriend(), DefeatedTip::USE_FRIEND);
    offer(LevelUpSoul(team), DefeatedTip::LEVELUP_SOUL);
    offer(DataManager::HasFreeRuneTicket(), DefeatedTip::GET_NEW_RUNE);
    offer(DataManager::HasFreeSoulTicket(), DefeatedTip::GET_NEW_SOUL);
    return tips;
}

WindowResult<bool> PopupDefeatedTip::Open()
{
    // The window is opened before the tips are known, so that Close has an open window to answer
    // for when no tip applies. The caller then receives a result that is already settled, with the
    // answer false.
    const WindowResult<bool> result = OpenWindow();
    mFollowedLink = false;
    SetTip();
    SetGuideSoul();
    if (mList_Tip.empty())
        Close();
    return result;
}

void PopupDefeatedTip::SetTip()
{
    // The list is kept as a member because each row's click refers to it by index.
    mList_Tip = ApplyingTips(LostTeam());
    if (std::ssize(mList_Tip) > MaxTipCount)
    {
        // The draw takes from the list that it is given, so it gets a copy.
        std::vector<DefeatedTip> pool = mList_Tip;
        GenericListExtensions::RandomValues<DefeatedTip> draw(pool);
        std::vector<DefeatedTip> drawn;
        for (int index = 0; index < MaxTipCount; ++index)
            drawn.push_back(draw.Next());
        mList_Tip = std::move(drawn);
    }

    // The first row is the window's own template and must survive; just the copies made by an
    // earlier opening are destroyed. The template is then hidden, and stays so if there is no tip.
    for (size_t index = 1; index < mRows.size(); ++index)
        mRows[index]->Destroy();
    mRows = {mTipItem};
    mTipItem->SetActive(false);
    for (int index = 0; index < std::ssize(mList_Tip); ++index)
    {
        // The first tip uses the template itself and the later ones use copies placed beside it,
        // so two tips need one copy.
        const Ref<Object> row = index == 0 ? mTipItem : Instantiate(*mTipItem, mTipItem->Parent());
        if (index > 0)
            mRows.push_back(row);
        row->SetActive(true);
        row->FindDeep("Text")->Get<Label>()->SetTextId(StringConstants::DEFEAT_TIP_NAMES.at(mList_Tip[index]));
        const Ref<Button> button = row->FindDeep("Go")->Get<Button>();
        // The template is used again at each opening. Without the clearing, its button would keep
        // the handlers of earlier openings and one click would run them all.
        button->Clicked.Clear();
        button->Clicked.Subscribe(this, [this, index] { OnClickQuickLink(index); });
    }
}

void PopupDefeatedTip::SetGuideSoul()
{
    const auto souls = DataManager::Souls().Values();
    if (souls.empty())
        return;
    const auto soul = GenericEnumerableExtensions::RandomValue(souls);
    InterfaceExtensionMethods::LoadImageAsync(this, mGuideCharacter, BundleNames::Illust_Stand(), soul->sResourceName);
    // The sign is set on the absolute width, so repeated openings do not flip the picture back and
    // forth. With a width of -1, a face direction of 1 leaves -1 and a direction of 0 gives 1.
    const Vec3 scale = mGuideCharacter->Owner().LocalScale();
    mGuideCharacter->Owner().SetLocalScale(
        {soul->IllustFaceDirection >= 1 ? -std::abs(scale.x) : std::abs(scale.x), scale.y, scale.z});
}

void PopupDefeatedTip::OnClickQuickLink(int index)
{
    // Close empties the list, so a click that arrives after it fails this test and does nothing.
    if (index < 0 || index >= std::ssize(mList_Tip))
        return;
    // Set before the scene change, so that a Close from here on answers true.
    mFollowedLink = true;
    if (const auto& battle = GameInstance::NextBattleInfo())
        battle->DefeatedTipType = mList_Tip[index];
    GameInstance::Get()->ChangeSceneAsync("MainScene");
}

void PopupDefeatedTip::Close()
{
    mList_Tip.clear();
    CloseWindow(mFollowedLink);
}
