/*
 * Turns grants and costs into changes of an account's wallet, item stacks, souls and card pieces,
 * and refuses through `Require` what the rules forbid. Rewards come by type or by item id, and
 * both ways look in one currency table first, so that a currency's item ends up in the wallet and
 * not in a stack. Battle points depend on time: the constructor brings them up to the request's
 * `Now`, and later reads of the balance rely on that. Along the way, maps of changes are filled
 * for the answer, to be read before `ForgetChanges` empties them.
 */
#include "devserver/account/Account.h"

#include "core/data/GameTables.h"
#include "devserver/Dice.h"
#include "devserver/Refusal.h"

namespace DevServer
{
namespace
{
using Enumerations::ItemType;
using Enumerations::RewardType;
using ProtoData::SystemItemProto;

// For tables that lack the level.
constexpr int kDefaultMaxBattlePoints = 60;
// Beyond 32 bits, so that a client that cuts an id short is found out.
constexpr uint64_t kItemIdsPerAccount = 10'000'000'000;

// Ties a currency to the reward type and the item id that stand for it, and to the error name
// thrown when too little of it is held.
struct CurrencyInfo
{
    Currency Kind;
    RewardType Reward;
    int ItemId;
    const char* Shortage;
};

// Order matters, as a search takes the first row that fits: the gem item's id stands in three rows
// and resolves to free gems. Each `Currency` needs a row here, because `Spend` uses the row it
// finds without a null check.
constexpr CurrencyInfo kCurrencies[] = {
    {Currency::Gold, RewardType::GOLD, SystemItemProto::GOLD, "NotEnoughGold"},
    {Currency::Gem, RewardType::GEM, SystemItemProto::GEM, "NotEnoughGem"},
    {Currency::Gem, RewardType::BONUS_GEM, SystemItemProto::GEM, "NotEnoughGem"},
    {Currency::PaidGem, RewardType::PAID_GEM, SystemItemProto::GEM, "NotEnoughGem"},
    {Currency::Mileage, RewardType::MILEAGE, SystemItemProto::MILEAGE, "NotEnoughMaterialCount"},
    {Currency::FriendPoint, RewardType::FRIEND_POINT, SystemItemProto::FRIEND_POINT, "NotEnoughMaterialCount"},
    {Currency::ArenaPoint, RewardType::ARENA_POINT, SystemItemProto::ARENA_POINT, "NotEnoughMaterialCount"},
    {Currency::ClanPoint, RewardType::CLAN_POINT, SystemItemProto::CLAN_POINT, "NotEnoughMaterialCount"},
    {Currency::FriendRaidPoint, RewardType::FRIEND_RAID_POINT, SystemItemProto::FRIENDRAID_POINT,
     "NotEnoughMaterialCount"},
    {Currency::AdReward, RewardType::ADREWARD, SystemItemProto::ADREWARD, "NotEnoughMaterialCount"},
    {Currency::BattlePoint, RewardType::BATTLE_POINT, SystemItemProto::BATTLE_POINT, "LowBattlePoint"},
};

// Searches by whichever member is passed, so one table serves lookups by currency, reward type and
// item id. Null means that the value is no currency, which callers use to go on to ordinary items.
template <class T>
const CurrencyInfo* FindCurrency(T CurrencyInfo::* member, T value)
{
    const auto* found = std::ranges::find(kCurrencies, value, member);
    return found != std::end(kCurrencies) ? found : nullptr;
}

constexpr int kTierFour = 4;
constexpr size_t kTierFourPlaces = 6;

// Adds in 64 bits and cuts the sum to the largest int, so 2,147,483,000 + 1,000 gives
// 2,147,483,647 instead of overflowing. The lower end is not held.
void AddUpToLimit(int& total, int amount)
{
    total = static_cast<int>(std::min<int64_t>(int64_t{total} + amount, std::numeric_limits<int>::max()));
}
} // namespace

Account::Account(const Context& context, AccountRecord record, FeatureStates states)
    : AccountRecord(std::move(record)), mContext(context), mStates(std::move(states))
{
    // Points grown since the last request are added before anything can read or spend them.
    RegenerateBattlePoints();
}

int Account::Balance(Currency currency) const
{
    return ValueOr(Wallet, currency);
}
int Account::Gained(Currency currency) const
{
    return ValueOr(mCurrencyGains, currency);
}

void Account::Grant(Currency currency, int amount)
{
    Require(amount >= 0, "InvalidParameter");
    AddUpToLimit(Wallet[currency], amount);
    AddUpToLimit(Earned[currency], amount);
    AddUpToLimit(mCurrencyGains[currency], amount);
    RegenerateBattlePoints();
}

// Free gems go first and paid ones cover the rest: with 30 free and 100 paid, a cost of 50 takes
// 20 paid, then 30 free.
void Account::Spend(Currency currency, int amount)
{
    Require(amount >= 0, "InvalidParameter");
    if (currency == Currency::Gem && amount > Balance(currency))
    {
        // The paid part is spent before the free balance is touched, so a shortage throws with
        // both balances unchanged.
        Spend(Currency::PaidGem, amount - Balance(currency));
        amount = Balance(currency);
    }
    Require(amount <= Balance(currency), FindCurrency(&CurrencyInfo::Kind, currency)->Shortage);
    // The clock stands still while the store is full, so its old start would at once give back the
    // points spent. The test must come before the subtraction, while the balance still shows a
    // full store.
    if (currency == Currency::BattlePoint && amount > 0 && Balance(currency) >= MaxBattlePoints())
        BattlePointSince = mContext.Now;
    Wallet[currency] -= amount;
}

// The id counts for card pieces, as a soul id, and for items; the other types ignore it. A type
// that fits no branch grants nothing and raises no error.
void Account::Grant(RewardType type, int id, int count)
{
    if (const CurrencyInfo* currency = FindCurrency(&CurrencyInfo::Reward, type))
        Grant(currency->Kind, count);
    else if (type == RewardType::CARD_PIECE)
        GrantPieces(id, count);
    else if (type == RewardType::ARENA_TICKET)
        GrantItem(SystemItemProto::ARENA_TICKET, count);
    else if (type == RewardType::FRIEND_RAID_TICKET)
        GrantItem(SystemItemProto::FRIENDRAID_TICKET, count);
    else if (type == RewardType::ITEM)
        GrantItem(id, count);
}

int Account::MaxBattlePoints() const
{
    const auto& levels = mContext.Tables.AccountStats;
    return levels.ContainsKey(Level) ? levels[Level]->MaxBattlePoint : kDefaultMaxBattlePoints;
}

// A full store shows a whole interval. Otherwise, 130 seconds into the current point, 170 remain.
int Account::SecondsToNextBattlePoint() const
{
    if (Balance(Currency::BattlePoint) >= MaxBattlePoints())
        return kBattlePointSeconds;
    return kBattlePointSeconds - static_cast<int>((mContext.Now - BattlePointSince).TotalSeconds());
}

void Account::RegenerateBattlePoints()
{
    const TimeSpan interval = TimeSpan::FromSeconds(kBattlePointSeconds);
    // Whole intervals only: 750 seconds at 300 a point give 2. The count stays in 64 bits, so that
    // a long absence cannot overflow the comparison with the maximum below.
    const int64_t grown = (mContext.Now - BattlePointSince).Ticks() / interval.Ticks();
    int& points = Wallet[Currency::BattlePoint];
    // A full store's clock starts again as it is spent from (see `Spend`), so that a request that finds it full
    // changes nothing.
    if (BattlePointSince > mContext.Now)
        BattlePointSince = mContext.Now;
    else if (points >= MaxBattlePoints())
        return;
    else if (points + grown >= MaxBattlePoints())
    {
        points = std::max(points, MaxBattlePoints());
        // Time beyond what filled the store is dropped.
        BattlePointSince = mContext.Now;
    }
    else
    {
        points += static_cast<int>(grown);
        // Moves on by the intervals paid out, not to `Now`, so the started one is kept: after 750
        // seconds the clock advances 600 and 150 still count towards the next point.
        BattlePointSince += interval * grown;
    }
}

// `Exp` is the progress within the current level, and a level's row states what leaving it costs.
// If levels 1 and 2 cost 100 and 150, then 270 points from a fresh level 1 lead to level 3 with 20
// left.
void Account::GrantExp(int exp)
{
    const auto& levels = mContext.Tables.AccountStats;
    if (!levels.ContainsKey(Level))
        return;
    AddUpToLimit(Exp, exp);
    while (levels.ContainsKey(Level + 1) && Exp >= levels[Level]->Exp)
    {
        // The cost is that of the level being left; from here on `Level` is the new one, so the
        // maximum and the rewards below are the new level's.
        Exp -= levels[Level++]->Exp;
        // Points can already exceed the new maximum, and `Grant` refuses a negative amount, hence
        // the floor of 0.
        Grant(Currency::BattlePoint, std::max(MaxBattlePoints() - Balance(Currency::BattlePoint), 0));
        // The rewards of the level reached, which its level-up popup shows.
        const auto& reached = *levels[Level];
        for (size_t index = 0; index < reached.RewardId.size() && index < reached.RewardCnt.size(); ++index)
            GrantItem(reached.RewardId[index], reached.RewardCnt[index]);
    }
    // Takes effect where no further level exists: progress then stops at that row's cost.
    Exp = std::min(Exp, levels[Level]->Exp);
}

// Account 7's first stack gets the id 70000000001. The number only rises here, so a removed
// stack's id is not given out again, and no id is 0, which marks an empty slot on a soul. The
// count is left at 0 for the caller to set.
Item& Account::NewStack(int protoId)
{
    const uint64_t id = Id * kItemIdsPerAccount + ++LastItemNumber;
    return Items[id] = {.Id = id, .ProtoId = protoId};
}

void Account::GrantItem(int protoId, int count, int grade)
{
    Require(count >= 0, "InvalidParameter");
    // Comes before the item table is consulted, so a currency's id needs no row there.
    if (const CurrencyInfo* currency = FindCurrency(&CurrencyInfo::ItemId, protoId))
        return Grant(currency->Kind, count);
    // Leaves before a stack could be made that holds nothing.
    if (count == 0)
        return;
    Require(mContext.Tables.Items.ContainsKey(protoId), "InvalidItemProto");

    const ItemType type = mContext.Tables.Items[protoId]->eType;
    if (type == ItemType::EQUIPMENT || type == ItemType::COSTUME)
    {
        // These have a grade, options or a wearer of their own, so they cannot share a stack.
        for (int made = 0; made < count; ++made)
            CreateItem(protoId, grade);
        return;
    }
    // Other kinds join the stack of that kind with the lowest id, if there is one.
    const auto held = std::ranges::find_if(Items, [&](const auto& entry) { return entry.second.ProtoId == protoId; });
    Item& stack = held != Items.end() ? held->second : NewStack(protoId);
    AddUpToLimit(stack.Count, count);
    AddUpToLimit(mItemGains[stack.Id], count);
}

Item& Account::CreateItem(int protoId, int grade)
{
    Require(mContext.Tables.Items.ContainsKey(protoId), "InvalidItemProto");
    Item& item = NewStack(protoId);
    item.Count = mItemGains[item.Id] = 1;
    if (mContext.Tables.Items[protoId]->eType != ItemType::EQUIPMENT)
        return item;

    // Must be set before the rolls, as `RollOption` picks its property table by the item's grade.
    item.Grade = grade;
    item.SubProperty = RollOption(item);
    item.Options.resize(ProtoData::ItemPropertyProto::MAX_COUNT);
    // The grade is also the number of places filled: grade 2 rolls the first two and leaves the
    // rest empty. Rolls are independent, so a property can come twice.
    for (int index = 0; index < std::min<int>(grade, std::ssize(item.Options)); ++index)
        item.Options[index] = RollOption(item);
    // A tier-four piece has two places more: the first of the tier-four pair that its upgrade row names, and the
    // second, which enchanting opens.
    if (mContext.Tables.Items[protoId]->Tier == kTierFour)
    {
        item.Options.resize(kTierFourPlaces);
        for (const auto& row : mContext.Tables.UpgradeEquipmentProtos.Values())
            if (row->UpgradeItem == protoId && !row->Properties.empty())
            {
                item.Options[4] = {static_cast<Enumerations::ItemPropertyType>(row->Properties.front()), 1};
                break;
            }
    }
    return item;
}

// Gives an empty option when the item is not equipment, its grade has no properties, or none of
// them has a chance above 0.
ItemOption Account::RollOption(const Item& item) const
{
    using ProtoData::ItemPropertyProto;
    const auto equipment = mContext.Tables.Items[item.ProtoId].As<ProtoData::EquipmentItemProto>();
    const auto* properties = FindValue(mContext.Tables.ItemProperties, item.Grade);
    if (!equipment || !properties)
        return {};

    std::vector<Enumerations::ItemPropertyType> types;
    std::vector<double> weights;
    for (const auto [type, property] : *properties)
    {
        // Both lists grow together, so an index drawn from the weights fits the types. With
        // chances 30, 0 and 70, index 1 means the third property.
        if (const int weight = property->RollChance(*equipment); weight > 0)
        {
            types.push_back(type);
            weights.push_back(weight);
        }
    }
    if (types.empty())
        return {};
    return {types[mContext.Random.Weighted(weights)],
            mContext.Random.Between(ItemPropertyProto::MIN_LEVEL, ItemPropertyProto::MAX_LEVEL)};
}

int Account::CountItem(int protoId) const
{
    if (const CurrencyInfo* currency = FindCurrency(&CurrencyInfo::ItemId, protoId))
        return Balance(currency->Kind);
    int count = 0;
    // Worn pieces count too.
    for (const auto& [id, item] : Items)
        AddUpToLimit(count, item.ProtoId == protoId ? item.Count : 0);
    return count;
}

void Account::SpendItem(int protoId, int count, const char* errorName)
{
    // A currency reports its own shortage, not `errorName`.
    if (const CurrencyInfo* currency = FindCurrency(&CurrencyInfo::ItemId, protoId))
        return Spend(currency->Kind, count);
    Require(count >= 0, "InvalidParameter");
    while (count > 0)
    {
        const Item* chosen = nullptr;
        // Prefers a stack that nobody wears, and the lowest id among equals. The choice is made
        // anew each round: a cost of 5 from stacks of 3 and 4 takes 3, then 2.
        for (const auto& [id, item] : Items)
            if (item.ProtoId == protoId && (!chosen || (chosen->WornBy != 0 && item.WornBy == 0)))
                chosen = &item;
        // Stacks taken in earlier rounds stay taken when this throws.
        Require(chosen, errorName);
        const int taken = std::min(count, chosen->Count);
        SpendStack(chosen->Id, taken);
        count -= taken;
    }
}

void Account::SpendStack(uint64_t id, int count)
{
    Item& stack = EditItem(id);
    Require(count >= 0, "InvalidParameter");
    Require(count <= stack.Count, "NotEnoughMaterialCount");
    stack.Count -= count;
    if (stack.Count > 0)
        return;
    // The emptied stack moves here, so that `ChangedItem` can still report it with the count 0.
    mRemovedItems.insert(Items.extract(id));
    for (auto& [soulId, soul] : Souls)
        for (const std::span<uint64_t> slots : {std::span<uint64_t>(soul.Equipment), {soul.Runes}, {soul.Costumes}})
            std::ranges::replace(slots, id, uint64_t{0});
}

Item& Account::EditItem(uint64_t id)
{
    Require(Items.contains(id), "InvalidItemId");
    // Adds an entry of 0 if there is none, and keeps an amount granted earlier in the request.
    mItemGains.try_emplace(id);
    return Items.at(id);
}

// Meant for ids from `ItemGains`; an id found in neither map throws `std::out_of_range`.
const Item& Account::ChangedItem(uint64_t id) const
{
    return Items.contains(id) ? Items.at(id) : mRemovedItems.at(id);
}

Soul& Account::GrantSoul(int soulId)
{
    Require(mContext.Tables.Souls.ContainsKey(soulId), "InvalidSkinId");
    const ProtoData::SoulProto& proto = *mContext.Tables.Souls[soulId];
    // A duplicate leaves the owned soul as it is and pays out as many pieces as the soul would
    // cost.
    if (Soul* owned = FindValue(Souls, soulId))
    {
        GrantPieces(soulId, proto.InitialCardPiece());
        return *owned;
    }
    return Souls[soulId] = {.Id = soulId,
                            .Grade = proto.iDefaultGrade,
                            .ObtainedAt = mContext.Now,
                            .Passive = proto.iPassive,
                            .Skills = {proto.iSkillID01, proto.iSkillID02}};
}

const Soul* Account::CompleteFromPieces(int soulId)
{
    const auto proto = mContext.Tables.Souls.Find(soulId);
    if (!proto || Souls.contains(soulId) || ValueOr(Pieces, soulId) < proto->InitialCardPiece())
        return nullptr;
    // With a price of 50, 70 pieces leave 20. Ownership was ruled out above, so `GrantSoul` makes
    // a new soul and does not hand pieces back.
    SpendPieces(soulId, proto->InitialCardPiece());
    return &GrantSoul(soulId);
}

Soul& Account::OwnedSoul(int soulId)
{
    Require(Souls.contains(soulId), "InvalidCharacter");
    return Souls.at(soulId);
}

void Account::GrantSoulExp(Soul& soul, int64_t exp)
{
    const auto& levels = mContext.Tables.Stats;
    if (!levels.ContainsKey(soul.Level))
        return;
    const int maxLevel = mContext.Tables.GameSettings.GetSoulMaxLevel(soul.Grade, soul.GradeStep);
    soul.Exp += exp;
    while (soul.Level < maxLevel && levels.ContainsKey(soul.Level + 1) && soul.Exp >= levels[soul.Level]->Exp)
        soul.Exp -= levels[soul.Level++]->Exp;
    // At the highest level for the grade, leftover experience is dropped. Below it, progress is
    // held at the level's cost, which matters where the table has no next level.
    soul.Exp = soul.Level < maxLevel ? std::min(soul.Exp, levels[soul.Level]->Exp) : 0;
}

namespace
{
// A row for all classes fits any job; a job not listed here gets those rows alone.
bool Rolls(const ProtoData::SoulAttributionProto& row, Enumerations::CharacterType job)
{
    using enum Enumerations::CharacterType;
    switch (job)
    {
    case Knight: return row.IsALL() || row.IsKnight();
    case Assassin: return row.IsALL() || row.IsAssassin();
    case Archer: return row.IsALL() || row.IsArcher();
    case Wizard: return row.IsALL() || row.IsWizard();
    case Shaman: return row.IsALL() || row.IsShaman();
    case Priest: return row.IsALL() || row.IsPriest();
    default: return row.IsALL();
    }
}
} // namespace

std::vector<Enumerations::ItemPropertyType> Account::AttributionChoices(
    const Soul& soul, Enumerations::ESoulAttributionCategory side) const
{
    // The soul's id must be in the soul table, as it is not checked here.
    const auto job = mContext.Tables.Souls[soul.Id]->eClassType;
    std::vector<Enumerations::ItemPropertyType> choices;
    if (const auto rows = mContext.Tables.SoulAttributionProtos.find(side);
        rows != mContext.Tables.SoulAttributionProtos.end())
        for (const auto& row : rows->second.Values())
            if (Rolls(*row, job))
                choices.push_back(row->type);
    return choices;
}

Attribution Account::RollAttribution(const Soul& soul)
{
    const auto side = [&](Enumerations::ESoulAttributionCategory category) {
        const auto choices = AttributionChoices(soul, category);
        // `None` stands for a side without choices, so the dice are not asked to pick from an
        // empty list.
        return choices.empty() ? Enumerations::ItemPropertyType::None : mContext.Random.Pick(choices);
    };
    return {.Attack = side(Enumerations::ESoulAttributionCategory::ATK),
            .Defence = side(Enumerations::ESoulAttributionCategory::DEF)};
}

void Account::GrantPieces(int soulId, int count)
{
    Require(count >= 0, "InvalidParameter");
    AddUpToLimit(Pieces[soulId], count);
    AddUpToLimit(mPieceGains[soulId], count);
}

void Account::SpendPieces(int soulId, int count)
{
    Require(count >= 0, "InvalidParameter");
    Require(count <= ValueOr(Pieces, soulId), "NotEnoughPiece");
    Pieces[soulId] -= count;
    // Notes the soul as changed without lowering what this request granted.
    mPieceGains.try_emplace(soulId);
}

// Drops the notes, not the changes themselves. Removed stacks can no longer be looked up
// afterwards.
void Account::ForgetChanges()
{
    mItemGains.clear();
    mRemovedItems.clear();
    mPieceGains.clear();
    mCurrencyGains.clear();
}
} // namespace DevServer
