/*
 * Decides which hints are worth a banner and queues them. Level and chapter hints are queued
 * directly, while the others go through HintDaily, which keeps under each hint's key the time from
 * which it may show again. The conditions read items, recipes, enchant costs and souls from
 * DataManager. Methods that cover several hints just run the single ones in turn, and since each
 * has its own key, one that showed today does not hold back the rest.
 */
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/io/KeyValueStore.h"
#include "ui/overlays/GlobalSlidingCanvas.h"

using ProtoData::SystemItemProto;

namespace
{
constexpr int kTextArenaPointsFull = 1000102;
// Maps the category given to PlayGuideClearChapterT4 to its text id.
constexpr std::pair<std::string_view, int> kTierFourTexts[] = {
    {"helm", 155130},    {"necklace", 155131}, {"boots", 155132}, {"weapon", 155133},
    {"earring", 155134}, {"brace", 155135},    {"ring", 155136}};

constexpr int kClanLevel = 8;
constexpr int kColosseumLevel = 9;
constexpr int kLowestHintedTier = 2;
constexpr int kTierFour = 4;
// Caps the recipe materials that CanCraft looks at, and is also how many materials CanEnchant
// checks at tier four.
constexpr int kMostMaterials = 3;

// CanCraft wants both the item and the recipe to be in the data, but takes the materials from the
// recipe alone.
struct Craft
{
    int ItemID;
    int RecipeID;
};
constexpr Craft kEarring{106016, 10116};
constexpr Craft kRing{104016, 10117};
constexpr Craft kNecklace{105015, 10118};

// An unused material slot asks for nothing.
bool Owns(int protoID, int count)
{
    return protoID == 0 || DataManager::UserData()->GetItemCount(protoID) >= count;
}

bool CanCraft(Craft craft)
{
    // The min keeps first() within the list when a recipe has fewer than three materials. A recipe
    // that needs nothing passes, as all_of is true for an empty range.
    const auto recipe = DataManager::Recipes().Find(craft.RecipeID);
    return recipe && DataManager::Items().Find(craft.ItemID) &&
           std::ranges::all_of(
               std::span(recipe->NeedItems).first(std::min<size_t>(recipe->NeedItems.size(), kMostMaterials)),
               [](const auto& need) { return Owns(need.ID, need.Count); });
}

bool CanEnchant(const ItemData& item)
{
    const int tier = item.Tier();
    // Tiers count from 1 and the limits from 0, so tier 2 reads entry 1. Testing the lowest tier
    // first keeps a tier of 0 from becoming index -1.
    if (tier < kLowestHintedTier || item.EnchantLevel >= DataManager::GameSettings().MaxEnchantLevel.at(tier - 1))
        return false;
    const auto& steps = DataManager::EnchantEquipments();
    // Tier four needs three materials at once, other tiers only the first. A slot whose id is 0
    // passes in Owns.
    for (int index = 0; index < (tier == kTierFour ? kMostMaterials : 1); ++index)
    {
        if (!Owns(steps.GetEnchantItemId(item, index), steps.GetEnchantCount(item, index)))
            return false;
    }
    return DataManager::UserData()->Gold >= steps.GetEnchantGold(item);
}

// True as soon as one owned piece of equipment of these sub types can be enchanted. The names must
// match Sub_Type exactly, case included, and items without a proto are passed over.
bool CanEnchantAny(std::initializer_list<std::string_view> subTypes)
{
    return std::ranges::any_of(DataManager::UserData()->Items, [&](const auto& entry) {
        const auto proto = entry.second->Proto();
        return proto && proto->eType == Enumerations::ItemType::EQUIPMENT &&
               std::ranges::count(subTypes, proto->Sub_Type) > 0 && CanEnchant(*entry.second);
    });
}

// Takes the test as a member pointer, so that the soul hints share one search. Without available
// souls the answer is false.
bool AnySoul(bool (BaseSoulData::*test)() const)
{
    return std::ranges::any_of(DataManager::UserData()->AvailableSouls,
                               [test](const auto& entry) { return std::invoke(test, *entry.second); });
}
} // namespace

void GlobalSlidingCanvas::HintDaily(std::string_view key, int textId, const std::function<bool()>& applies)
{
    KeyValueStore& store = KeyValueStore::Instance();
    const std::optional<DateTime> nextAllowed = DateTime::TryParse(store.GetString(key));
    // The order matters: the conditions use UserData without testing it, so it is tested first,
    // and applies() comes last because it may walk through the whole inventory. A stored value
    // that does not parse sets no limit.
    if (!DataManager::UserData() || (nextAllowed && DateTime::Now() < *nextAllowed) || !applies())
        return;
    QueuePlayGuideMessage(StringTable::GetString(textId));
    // Written only once the hint is queued, so a condition that fails does not use up the day. The
    // limit runs from the moment of showing, not to midnight: a hint shown at 18:00 may return at
    // 18:00 the next day.
    store.SetString(key, DateTime::Now().AddDays(1).ToString());
}

void GlobalSlidingCanvas::CheckPlayGuideLevelup(int accountLevel)
{
    // The level must match exactly: 8 gives the clan hint, 9 the colosseum hint, and 10 nothing.
    if (accountLevel == kClanLevel || accountLevel == kColosseumLevel)
        QueuePlayGuideMessage(StringTable::GetString(accountLevel == kClanLevel
                                                         ? StringConstants::PLAYGUIDE_POSSIBLE_CREATE_CLAN
                                                         : StringConstants::PLAYGUIDE_COLOSSEUM_IS_UNLOCKED));
}

void GlobalSlidingCanvas::PlayGuideClearChapterT2()
{
    QueuePlayGuideMessage(StringTable::GetString(StringConstants::PLAYGUIDE_POSSIBLE_GET_T2));
}

void GlobalSlidingCanvas::PlayGuideClearChapterT3()
{
    QueuePlayGuideMessage(StringTable::GetString(StringConstants::PLAYGUIDE_POSSIBLE_GET_T3));
}

void GlobalSlidingCanvas::PlayGuideClearChapterT4(std::string_view category)
{
    // A category that is not in the table queues nothing.
    for (const auto& [name, textId] : kTierFourTexts)
    {
        if (name == category)
            QueuePlayGuideMessage(StringTable::GetString(textId));
    }
}

void GlobalSlidingCanvas::CheckPlayGuideItem()
{
    CheckPlayGuidePossibleMakeT3Weapon();
    CheckPlayGuidePossibleMakeT3Armor();
    CheckPlayGuidePossibleMakeT3Acc();
}

void GlobalSlidingCanvas::CheckPlayGuidePossibleMakeT3Weapon()
{
    HintDaily("PlayGuidePossibleWeapon", StringConstants::PLAYGUIDE_POSSIBLE_MAKE_GOLDEN_WEAPON,
              [] { return Owns(SystemItemProto::MAGICPOWDER_WEAPON, StringConstants::CLAN_CREATE_SUCCESS); });
}

void GlobalSlidingCanvas::CheckPlayGuidePossibleMakeT3Armor()
{
    // Devices hold this key with its leading blank.
    HintDaily(" PlayGuidePossibleArmor", StringConstants::PLAYGUIDE_POSSIBLE_MAKE_GOLDEN_ARMOR,
              [] { return Owns(SystemItemProto::MAGICPOWDER_DEFENSE, StringConstants::CLAN_CREATE_SUCCESS); });
}

void GlobalSlidingCanvas::CheckPlayGuidePossibleMakeT3Acc()
{
    CheckPlayGuidePossibleMakeT3AccEarring();
    CheckPlayGuidePossibleMakeT3AccRing();
    CheckPlayGuidePossibleMakeT3AccNecklace();
}

void GlobalSlidingCanvas::CheckPlayGuidePossibleMakeT3AccEarring()
{
    HintDaily("PlayGuidePossibleAccEarring", StringConstants::PLAYGUIDE_POSSIBLE_MAKE_GOLDEN_ACC_EARRING,
              [] { return CanCraft(kEarring); });
}

void GlobalSlidingCanvas::CheckPlayGuidePossibleMakeT3AccRing()
{
    HintDaily("PlayGuidePossibleAccRing", StringConstants::PLAYGUIDE_POSSIBLE_MAKE_GOLDEN_ACC_RING,
              [] { return CanCraft(kRing); });
}

void GlobalSlidingCanvas::CheckPlayGuidePossibleMakeT3AccNecklace()
{
    HintDaily("PlayGuidePossibleAccNecklace", StringConstants::PLAYGUIDE_POSSIBLE_MAKE_GOLDEN_ACC_NECKLACE,
              [] { return CanCraft(kNecklace); });
}

void GlobalSlidingCanvas::CheckPlayGuideSoul()
{
    PlayGuideSoulUpgrade();
    PlayGuideSoulSkillLevelup();
}

void GlobalSlidingCanvas::PlayGuideSoulUpgrade()
{
    HintDaily("PlayGuidePossibleSoulUpgrade", StringConstants::PLAYGUIDE_POSSIBLE_UPGRADE_SOUL,
              [] { return AnySoul(&BaseSoulData::IsUpgradable); });
}

void GlobalSlidingCanvas::PlayGuideSoulSkillLevelup()
{
    HintDaily("PlayGuidePossibleSoulSkillLevelup", StringConstants::PLAYGUIDE_POSSIBLE_LEVELUP_SOUL_SKILL,
              [] { return AnySoul(&BaseSoulData::IsSkillUpgradable); });
}

void GlobalSlidingCanvas::PlayGuideSoulLevelup()
{
    // No condition of its own: the caller picks the moment, and HintDaily only limits how often it
    // shows.
    HintDaily("PlayGuideSoulRuneOpened", StringConstants::PLAYGUIDE_RUNE_SLOT_OPENED, [] { return true; });
}

void GlobalSlidingCanvas::PlayGuideEnchantWeapon()
{
    HintDaily("PlayGuidePossibleEnchantWeapon", StringConstants::PLAYGUIDE_POSSIBLE_ENCHANT_WEAPON,
              [] { return CanEnchantAny({"WEAPON"}); });
}

void GlobalSlidingCanvas::PlayGuideEnchantArmor()
{
    // The three sub types share one key, so a day brings one armour hint, whichever piece
    // qualifies.
    HintDaily("PlayGuidePossibleEnchantArmor", StringConstants::PLAYGUIDE_POSSIBLE_ENCHANT_ARMOR,
              [] { return CanEnchantAny({"BOOTS", "HELM", "BRACELET"}); });
}

void GlobalSlidingCanvas::PlayGuideEnchantAcc()
{
    HintDaily("PlayGuidePossibleEnchantAcc", StringConstants::PLAYGUIDE_POSSIBLE_ENCHANT_ACC,
              [] { return CanEnchantAny({"RING", "NECKLESS", "EARRING"}); });
}

void GlobalSlidingCanvas::PlayGuideColosseumPointFulled()
{
    // UserData can be used unchecked here, because HintDaily calls this only after finding it
    // present.
    HintDaily("PlayGuideColosseumPointFulled", kTextArenaPointsFull,
              [] { return DataManager::UserData()->ArenaProducedPoint.IsFull(); });
}
