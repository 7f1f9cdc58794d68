/*
 * Raises the tracker's events and sorts battles, purchases and ad rewards into types. OpenApp and
 * Login raise a second event only for a first run or a new account, while CreateClan always raises
 * two. The args constructors work out their type from the goods or ad group they are given.
 */
#include "core/analytics/AppTracker.h"

#include "core/data/records/PromotionProtos.h"
#include "core/data/records/StoreProto.h"
#include "engine/io/KeyValueStore.h"

using namespace Enumerations;

namespace
{
using GachaType = AppTracker::GachaArgs::Type;

constexpr std::string_view kFirstOpenKey = "FirstOpen";
constexpr int kBattlePointAdGroup = 1;

// Packs of 10 and 11 both count as ten, and any size other than 1, 10 or 11 gives None. Free
// payment is looked at only for a single one, so a free pack of 11 souls is still TenSouls.
GachaType GachaTypeOf(const ProtoData::StoreProto& goods)
{
    const bool isSoul = goods.Goods_Type == StoreGoodsType::GACHA_SOUL;
    if (!isSoul && goods.Goods_Type != StoreGoodsType::GACHA_RUNE)
        return GachaType::None;
    if (goods.Goods_Count == 10 || goods.Goods_Count == 11)
        return isSoul ? GachaType::TenSouls : GachaType::TenRunes;
    if (goods.Goods_Count != 1)
        return GachaType::None;
    if (goods.Payment_Type == StorePaymentType::Free)
        return isSoul ? GachaType::FreeSoul : GachaType::FreeRune;
    return isSoul ? GachaType::SingleSoul : GachaType::SingleRune;
}
} // namespace

AppTracker::EventType AppTracker::PVEArgs::ToEventType(Type type)
{
    switch (type)
    {
    case Type::Temple: return EventType::play_temple_count;
    case Type::Tower: return EventType::play_tower_count;
    case Type::Raid: return EventType::play_raid_count;
    // Type::Dispatch ends here too, as dispatches have their own args and event.
    default: return EventType::none;
    }
}

AppTracker::EventType AppTracker::PVPArgs::ToEventType(Type type)
{
    switch (type)
    {
    case Type::Arena: return EventType::play_arena_count;
    case Type::Colosseum: return EventType::play_colosseum_count;
    default: return EventType::none;
    }
}

// The goods must not be null. proto is declared before type in the class, so it is already set
// when GachaTypeOf reads it.
AppTracker::GachaArgs::GachaArgs(Shared<ProtoData::StoreProto> goods)
    : proto(std::move(goods)), type(GachaTypeOf(*proto))
{
}

AppTracker::EventType AppTracker::GachaArgs::ToEventType(Type type)
{
    switch (type)
    {
    case Type::SingleSoul: return EventType::buy_gacha_soul_1;
    case Type::SingleRune: return EventType::buy_gacha_rune_1;
    case Type::TenSouls: return EventType::buy_gacha_soul_10;
    case Type::TenRunes: return EventType::buy_gacha_rune_10;
    case Type::FreeSoul: return EventType::buy_gacha_soul_free;
    case Type::FreeRune: return EventType::buy_gacha_rune_free;
    default: return EventType::none;
    }
}

AppTracker::AdsRewardArgs::AdsRewardArgs(Shared<ProtoData::AdsRewardGroupProto> group)
    : proto(std::move(group)),
      type(proto->ID == kBattlePointAdGroup ? EventType::buy_ads_bp_free : EventType::buy_ads_item_free)
{
}

void AppTracker::OpenApp()
{
    OnOpenApp();
    if (KeyValueStore::Instance().GetInt(kFirstOpenKey) != 0)
        return;
    OnFirstRun();
    // The flag is saved after the listeners have run, so a start cut short before this point
    // announces the first run again next time.
    KeyValueStore::Instance().SetInt(kFirstOpenKey, 1);
}

void AppTracker::Login(const LoginArgs& args)
{
    OnLogin(args);
    if (args.isNewLogin)
        OnFirstLogin(args);
}

void AppTracker::CreateClan()
{
    OnCreateClan();
    // A founder counts as joining too; a caller that added JoinClan would announce the join twice.
    OnJoinClan();
}
