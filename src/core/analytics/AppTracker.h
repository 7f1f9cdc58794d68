/*
 * Declares the events that listeners subscribe to, the arguments they carry and the methods by
 * which features raise them. A feature fills an args struct and calls a method such as PlayPVE,
 * which passes it on to the matching event. A listener that needs an EventType gets it from the
 * struct's ToEventType or, for ad rewards, from its stored type. Most methods only forward;
 * OpenApp, Login and CreateClan can raise more than one event.
 */
#pragma once

#include "core/containers/Singleton.h"
#include "core/data/enums/ContentEnums.h"
#include "core/storage/LoginInfo.h"
#include "engine/runtime/Event.h"

namespace ProtoData
{
struct AdsRewardGroupProto;
struct DispatchProto;
struct StoreProto;
} // namespace ProtoData

// The hub on which features announce the player's milestones.
class AppTracker : public Singleton<AppTracker>
{
public:
    // The names are listed again in ENUM_NAMES at the end, so a new member has to be added in both
    // places.
    enum class EventType
    {
        none,
        open_app,
        first_open,
        join_first,
        join_google,
        join_apple,
        join_fb,
        join_guest,
        adv_first_clear_c1,
        adv_first_clear_c2,
        adv_first_clear_c3,
        adv_first_clear_c4,
        adv_first_clear_c5,
        adv_first_clear_c6,
        adv_first_clear_c7,
        adv_play_user,
        // Leaves 16 to 26 unused: adv_play_user is 15, and the members after this one count on
        // from 27 up to 42. A member added within the gap leaves the later values as they are.
        play_arena_count = 27,
        play_colosseum_count,
        play_temple_count,
        play_tower_count,
        play_raid_count,
        play_dispatch_count,
        clan_create,
        clan_join,
        buy_gacha_soul_1,
        buy_gacha_soul_10,
        buy_gacha_soul_free,
        buy_gacha_rune_1,
        buy_gacha_rune_10,
        buy_gacha_rune_free,
        buy_ads_bp_free,
        buy_ads_item_free
    };

    struct LoginArgs
    {
        // The account was created by this login.
        bool isNewLogin = false;
        LoginInfo loginInfo;
    };

    struct StageClearArgs
    {
        Enumerations::StageDifficulty difficulty{};
        int chapter = 0;
    };

    struct PVEArgs
    {
        enum class Type
        {
            Temple,
            Tower,
            // ToEventType gives none for this one; DispatchArgs carries dispatches with their
            // record.
            Dispatch,
            Raid
        };

        Type pveType{};

        static EventType ToEventType(Type type);
    };

    struct PVPArgs
    {
        enum class Type
        {
            Arena,
            Colosseum
        };

        Type pvpType{};

        static EventType ToEventType(Type type);
    };

    struct DispatchArgs
    {
        Shared<ProtoData::DispatchProto> proto;
    };

    struct GachaArgs
    {
        enum class Type
        {
            // For goods that are no soul or rune gacha, or that come in another count; ToEventType
            // turns it into none.
            None,
            SingleSoul,
            SingleRune,
            TenSouls,
            TenRunes,
            FreeSoul,
            FreeRune
        };

        explicit GachaArgs(Shared<ProtoData::StoreProto> goods);

        const Shared<ProtoData::StoreProto> proto;
        // Worked out once in the constructor; a later change to the goods does not alter it.
        const Type type;

        static EventType ToEventType(Type type);
    };

    struct AdsRewardArgs
    {
        explicit AdsRewardArgs(Shared<ProtoData::AdsRewardGroupProto> group);

        const Shared<ProtoData::AdsRewardGroupProto> proto;
        // Already an EventType, so this struct needs no ToEventType.
        const EventType type;
    };

    // Args arrive by reference and belong to the caller, so a listener that needs them later has
    // to copy them.
    Event<> OnOpenApp;
    Event<> OnFirstRun;
    Event<const LoginArgs&> OnLogin;
    // Raised after OnLogin with the same args, so a new account reaches listeners of both events.
    Event<const LoginArgs&> OnFirstLogin;
    Event<> OnPlayStage;
    Event<const StageClearArgs&> OnStageClear;
    Event<const PVEArgs&> OnPVE;
    Event<const PVPArgs&> OnPVP;
    Event<const DispatchArgs&> OnDispatch;
    Event<> OnCreateClan;
    // Raised for a founder as well, right after OnCreateClan.
    Event<> OnJoinClan;
    Event<const GachaArgs&> OnBuyGacha;
    Event<const AdsRewardArgs&> OnAdsReward;

    void OpenApp();
    void Login(const LoginArgs& args);
    void PlayStage() { OnPlayStage(); }
    void StageClear(const StageClearArgs& args) { OnStageClear(args); }
    void PlayPVE(const PVEArgs& args) { OnPVE(args); }
    void PlayPVP(const PVPArgs& args) { OnPVP(args); }
    void Dispatch(const DispatchArgs& args) { OnDispatch(args); }
    void CreateClan();
    void JoinClan() { OnJoinClan(); }
    void BuyGacha(const GachaArgs& args) { OnBuyGacha(args); }
    void GetAdsReward(const AdsRewardArgs& args) { OnAdsReward(args); }

private:
    // Lets the base class create the one instance through the private constructor.
    friend Singleton;
    AppTracker() = default;
};
ENUM_NAMES(AppTracker::EventType, none, open_app, first_open, join_first, join_google, join_apple, join_fb, join_guest,
           adv_first_clear_c1, adv_first_clear_c2, adv_first_clear_c3, adv_first_clear_c4, adv_first_clear_c5,
           adv_first_clear_c6, adv_first_clear_c7, adv_play_user, play_arena_count, play_colosseum_count,
           play_temple_count, play_tower_count, play_raid_count, play_dispatch_count, clan_create, clan_join,
           buy_gacha_soul_1, buy_gacha_soul_10, buy_gacha_soul_free, buy_gacha_rune_1, buy_gacha_rune_10,
           buy_gacha_rune_free, buy_ads_bp_free, buy_ads_item_free)
