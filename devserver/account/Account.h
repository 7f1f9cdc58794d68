#pragma once

#include "core/data/enums/ItemEnums.h"
#include "core/data/enums/SoulEnums.h"
#include "devserver/account/AccountRecord.h"

struct GameTables;

namespace DevServer
{
class Dice;

// What the rules need besides an account. It holds for one request.
struct Context
{
    const GameTables& Tables;
    DateTime Now;
    Dice& Random;
};

// An account during one request, with the rules for granting and spending. Whatever cannot be done throws a
// `Refusal` with the fitting error name. It notes what changed, for the answer (see Wire.h).
class Account : public AccountRecord
{
public:
    static constexpr int kBattlePointSeconds = 300;

    Account(const Context& context, AccountRecord record, FeatureStates states = {});

    // A feature's own part of the account, created on first use.
    template <class T>
    T& State()
    {
        return mStates.Get<T>();
    }
    // Null unless this request has asked for it.
    template <class T>
    T* StateIfOpen()
    {
        return mStates.IfOpen<T>();
    }
    const FeatureStates& States() const { return mStates; }
    // The record and the states as the request leaves them, for a later request's account.
    std::pair<AccountRecord, FeatureStates> Leave() &&
    {
        return {std::move(static_cast<AccountRecord&>(*this)), std::move(mStates)};
    }

    int Balance(Currency currency) const;
    void Grant(Currency currency, int amount);
    void Spend(Currency currency, int amount);
    // A reward as the tables state it.
    void Grant(Enumerations::RewardType type, int id, int count);

    int MaxBattlePoints() const;
    int SecondsToNextBattlePoint() const;
    // Raises the level as far as it reaches; a new level fills up the battle points.
    void GrantExp(int exp);

    // The id of a currency's item grants that currency. Equipment comes in the given grade.
    void GrantItem(int protoId, int count, int grade = 0);
    // One new piece of equipment, with options rolled for its grade, or one costume.
    Item& CreateItem(int protoId, int grade = 0);
    ItemOption RollOption(const Item& item) const;
    int CountItem(int protoId) const;
    // From whichever stacks hold that kind.
    void SpendItem(int protoId, int count, const char* errorName = "NotEnoughMaterialCount");
    // An emptied stack is removed, and taken off whoever wears it.
    void SpendStack(uint64_t id, int count);
    // The stack, noted as changed.
    Item& EditItem(uint64_t id);

    // A soul that is owned already becomes card pieces.
    Soul& GrantSoul(int soulId);
    // A soul not owned whose pieces reach those that it takes comes for them, at its starting grade; nullptr when none
    // comes.
    const Soul* CompleteFromPieces(int soulId);
    Soul& OwnedSoul(int soulId);
    // Raises the level as far as the soul's grade allows.
    void GrantSoulExp(Soul& soul, int64_t exp);
    // The properties of one side that the soul's class can have, in table order.
    std::vector<Enumerations::ItemPropertyType> AttributionChoices(const Soul& soul,
                                                                   Enumerations::ESoulAttributionCategory side) const;
    // A fresh pair of attack and defence properties that the soul's class can have.
    Attribution RollAttribution(const Soul& soul);
    void GrantPieces(int soulId, int count);
    void SpendPieces(int soulId, int count);

    // By stack, soul and currency: how many this request has granted. Spending leaves an entry of 0.
    const std::map<uint64_t, int>& ItemGains() const { return mItemGains; }
    const std::map<int, int>& PieceGains() const { return mPieceGains; }
    int Gained(Currency currency) const;
    // A stack of `ItemGains` as it is now; a removed one has the count 0.
    const Item& ChangedItem(uint64_t id) const;
    // Starts a new list of changes, for answers that report several groups of rewards.
    void ForgetChanges();

private:
    void RegenerateBattlePoints();
    Item& NewStack(int protoId);

    Context mContext;
    FeatureStates mStates;
    std::map<uint64_t, int> mItemGains;
    std::map<uint64_t, Item> mRemovedItems;
    std::map<int, int> mPieceGains;
    std::map<Currency, int> mCurrencyGains;
};
} // namespace DevServer
