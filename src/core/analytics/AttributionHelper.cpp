/*
 * Subscribes to the tracker's game events and forwards them as attribution events. A handler picks
 * a milestone, `Track` looks up the token for its enumerator name through `TokenOf`, and
 * `TrackEvent` hands that token to the service. A milestone of `none` ends the path early, so a
 * handler can yield it for whatever has no event. Events with revenue go through the overload that
 * takes an amount and a currency.
 */
#include "core/analytics/AttributionHelper.h"

#include "core/log/Debug.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scenes.h"

REGISTER_COMPONENT(AttributionHelper);

namespace
{
using Milestone = AppTracker::EventType;
using Enumerations::LoginPlatformType;

constexpr int kLastTrackedChapter = 7;

void Track(Milestone milestone)
{
    if (milestone != Milestone::none)
        AttributionHelper::TrackEvent(AttributionHelper::TokenOf(EnumName(milestone)));
}

Milestone JoinMilestone(LoginPlatformType platform)
{
    switch (platform)
    {
    case LoginPlatformType::Guest: return Milestone::join_guest;
    case LoginPlatformType::Google: return Milestone::join_google;
    case LoginPlatformType::Facebook: return Milestone::join_fb;
    case LoginPlatformType::Apple: return Milestone::join_apple;
    // Other platforms have no join event of their own; `Track` drops `none`.
    default: return Milestone::none;
    }
}

void TrackFirstLogin(const AppTracker::LoginArgs& args)
{
    // A Google login sends join_first and then join_google, while a guest sends join_guest alone.
    if (args.loginInfo.Type != LoginPlatformType::Guest)
        Track(Milestone::join_first);
    Track(JoinMilestone(args.loginInfo.Type));
}

void TrackChapter(const AppTracker::StageClearArgs& args)
{
    // The chapter enumerators must stay consecutive and in order, since the milestone is computed:
    // chapter 3 gives adv_first_clear_c1 + 2. Chapters 0 and 8 are out of range and send nothing.
    if (args.chapter >= 1 && args.chapter <= kLastTrackedChapter)
        Track(static_cast<Milestone>(static_cast<int>(Milestone::adv_first_clear_c1) + args.chapter - 1));
}
} // namespace

void AttributionHelper::OnCreate()
{
    sInstance = this;
    Scenes::MakeLasting(Owner().Root());

    AppTracker& hub = AppTracker::Instance();
    hub.OnOpenApp.Subscribe(this, [] { Track(Milestone::open_app); });
    hub.OnFirstRun.Subscribe(this, [] { Track(Milestone::first_open); });
    hub.OnFirstLogin.Subscribe(this, TrackFirstLogin);
    hub.OnPlayStage.Subscribe(this, [] { Track(Milestone::adv_play_user); });
    hub.OnStageClear.Subscribe(this, TrackChapter);
    hub.OnPVE.Subscribe(this, [](const AppTracker::PVEArgs& args) { Track(args.ToEventType(args.pveType)); });
    hub.OnPVP.Subscribe(this, [](const AppTracker::PVPArgs& args) { Track(args.ToEventType(args.pvpType)); });
    hub.OnDispatch.Subscribe(this, [] { Track(Milestone::play_dispatch_count); });
    hub.OnCreateClan.Subscribe(this, [] { Track(Milestone::clan_create); });
    hub.OnJoinClan.Subscribe(this, [] { Track(Milestone::clan_join); });
    hub.OnBuyGacha.Subscribe(this, [](const AppTracker::GachaArgs& args) { Track(args.ToEventType(args.type)); });
    hub.OnAdsReward.Subscribe(this, [](const AppTracker::AdsRewardArgs& args) { Track(args.type); });
}

void AttributionHelper::StartService(std::optional<AttributionConfig> config)
{
    // A given config counts only with a manual start; otherwise the service's constructor takes
    // its configuration from the settings.
    if (AttributionService::StartsManually())
        AttributionService::Instance().Start(config.value_or(AttributionConfig::FromSettings()));
    else
        Debug::Log("The attribution service has started by itself");
}

bool AttributionHelper::IsEnabled()
{
    // Asking creates the service if need be, so without a manual start this call itself brings the
    // configuration into being.
    return AttributionService::Instance().Config().has_value();
}

std::string AttributionHelper::TokenOf(std::string_view occasion)
{
    return Settings::Get(std::string("attribution_events.").append(occasion));
}

void AttributionHelper::TrackEvent(std::string token, std::optional<std::string> transactionId)
{
    // The braces fill the event in member order: token, revenue, transaction. The empty revenue
    // sets this apart from an event worth 0.
    AttributionService::Instance().Send({std::move(token), std::nullopt, std::move(transactionId)});
}

void AttributionHelper::TrackEvent(std::string token, double amount, std::string currency,
                                   std::optional<std::string> transactionId)
{
    AttributionService::Instance().Send(
        {std::move(token), AttributionEvent::Money{amount, std::move(currency)}, std::move(transactionId)});
}
