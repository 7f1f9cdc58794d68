#pragma once

#include "core/data/enums/StatEnums.h"
#include "devserver/Stored.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace DevServer
{
enum class Currency
{
    Gold,
    // Free gems; spending draws on the paid ones once these run out.
    Gem,
    PaidGem,
    Mileage,
    FriendPoint,
    ArenaPoint,
    ClanPoint,
    FriendRaidPoint,
    AdReward,
    BattlePoint,
};

struct ItemOption
{
    Enumerations::ItemPropertyType Type{};
    int Level = 0;
    bool Locked = false;

    bool operator==(const ItemOption&) const = default;
};
STORED(ItemOption, Type, Level, Locked)

// A stack of items; equipment and costumes come one to a stack.
struct Item
{
    uint64_t Id = 0;
    int ProtoId = 0;
    int Count = 0;
    int Grade = 0;
    int EnchantLevel = 0;
    int WornBy = 0;
    ItemOption SubProperty;
    std::vector<ItemOption> Options;
    std::optional<DateTime> ExpiresAt;

    bool operator==(const Item&) const = default;
};
STORED(Item, Id, ProtoId, Count, Grade, EnchantLevel, WornBy, SubProperty, Options, ExpiresAt)

// The stacks of an account, by id. It notes whether anything could have changed them since `Untouch`, so that a
// request that only read them need not compare them with the copy that it read: any way to a stack other than through
// the map as const counts as a change.
class ItemMap : private std::map<uint64_t, Item>
{
    using Base = std::map<uint64_t, Item>;

public:
    using Base::const_iterator;
    using Base::iterator;
    using Base::key_type;
    using Base::mapped_type;
    using Base::value_type;

    using Base::contains;
    using Base::count;
    using Base::empty;
    using Base::size;

    const_iterator begin() const { return Base::begin(); }
    const_iterator end() const { return Base::end(); }
    const_iterator find(uint64_t id) const { return Base::find(id); }
    const Item& at(uint64_t id) const { return Base::at(id); }

    iterator begin() { return Touch().begin(); }
    iterator end() { return Touch().end(); }
    iterator find(uint64_t id) { return Touch().find(id); }
    Item& at(uint64_t id) { return Touch().at(id); }
    Item& operator[](uint64_t id) { return Touch()[id]; }
    template <class... Arguments>
    auto emplace(Arguments&&... arguments)
    {
        return Touch().emplace(std::forward<Arguments>(arguments)...);
    }
    template <class... Arguments>
    auto insert(Arguments&&... arguments)
    {
        return Touch().insert(std::forward<Arguments>(arguments)...);
    }
    template <class Where>
    auto erase(Where where)
    {
        return Touch().erase(where);
    }
    auto extract(uint64_t id) { return Touch().extract(id); }
    void clear() { Touch().clear(); }

    bool Touched() const { return mTouched; }
    void Untouch() { mTouched = false; }

    bool operator==(const ItemMap& other) const
    {
        return static_cast<const Base&>(*this) == static_cast<const Base&>(other);
    }

private:
    Base& Touch()
    {
        mTouched = true;
        return *this;
    }

    bool mTouched = false;
};

struct Attribution
{
    Enumerations::ItemPropertyType Attack{};
    Enumerations::ItemPropertyType Defence{};

    bool operator==(const Attribution&) const = default;
};
STORED(Attribution, Attack, Defence)

// An owned soul. Slots count from 0 here, whatever the wire calls them.
struct Soul
{
    int Id = 0;
    int Level = 1;
    int64_t Exp = 0;
    int Grade = 1;
    int GradeStep = 0;
    DateTime ObtainedAt;
    int Passive = 0;
    std::array<int, 2> Skills{};
    std::array<uint64_t, 5> Equipment{};
    std::array<uint64_t, 5> Runes{};
    std::array<uint64_t, 4> Costumes{};
    std::array<std::optional<Attribution>, 6> Attributions;
    std::array<int, 6> AttributionChanges{};

    bool operator==(const Soul&) const = default;
};
STORED(Soul, Id, Level, Exp, Grade, GradeStep, ObtainedAt, Passive, Skills, Equipment, Runes, Costumes, Attributions,
       AttributionChanges)

// Progress on an open stage.
struct Stage
{
    bool Cleared = false;
    // One bit per star.
    int Stars = 0;
    int PlaysToday = 0;
    int SweepsToday = 0;
    int PiecesToday = 0;

    bool operator==(const Stage&) const = default;
};
STORED(Stage, Cleared, Stars, PlaysToday, SweepsToday, PiecesToday)

// Soul ids; 0 is an empty place.
using Team = std::array<int, 5>;

// What every feature shares of an account. A feature keeps the rest in its own `Account::State`.
struct AccountRecord
{
    uint64_t Id = 0;
    std::string Name;
    int Nation = 0;
    DateTime CreatedAt;
    int Level = 1;
    int Exp = 0;
    std::map<Currency, int> Wallet;
    // Everything ever granted of each currency, spent or not.
    std::map<Currency, int> Earned;
    // When the battle point now growing began to.
    DateTime BattlePointSince;
    std::map<int, Soul> Souls;
    std::map<int, int> Pieces;
    ItemMap Items;
    uint64_t LastItemNumber = 0;
    std::map<int, Team> Teams;
    // Soul ids by class; the first is the leader of all.
    std::array<int, 7> Leaders{};
    std::map<int, Stage> Stages;
    int LastPlayedStage = 0;
    std::set<int> TutorialsDone;
    bool ReadStory = false;
    int NameChanges = 0;
    int InventoryExpansions = 0;
    DateTime NextDayAt;
    DateTime NextWeekAt;
    DateTime NextMonthAt;

    // A request's record is compared with the one it read, to tell whether it changed, as member by member this is far
    // quicker than comparing it with its stored form.
    bool operator==(const AccountRecord&) const = default;
    // The same, but for stacks that this record has left untouched since `Items.Untouch`, which are taken as equal.
    bool SameAs(const AccountRecord& stored) const;
};
STORED(AccountRecord, Id, Name, Nation, CreatedAt, Level, Exp, Wallet, Earned, BattlePointSince, Souls, Pieces, Items,
       LastItemNumber, Teams, Leaders, Stages, LastPlayedStage, TutorialsDone, ReadStory, NameChanges,
       InventoryExpansions, NextDayAt, NextWeekAt, NextMonthAt)

inline bool AccountRecord::SameAs(const AccountRecord& stored) const
{
    bool same = true;
    boost::mp11::mp_for_each<Stored::MembersOf<AccountRecord>>([&](auto member) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(this->*member.pointer)>, ItemMap>)
            same = same && (!Items.Touched() || Items == stored.Items);
        else
            same = same && this->*member.pointer == stored.*member.pointer;
    });
    return same;
}
} // namespace DevServer
