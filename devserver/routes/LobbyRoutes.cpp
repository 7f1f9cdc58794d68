/*
 * Serves the lobby's banners, its drop limits and a sample coupon, and tells a syncing client
 * whether mail is waiting. A redeemed coupon grants nothing directly: its gems go into the
 * player's Mailbox, so the next sync reports them and the mail routes hand them out. The codes
 * used are kept with the player, which makes each code good for one use per account.
 */
#include "core/data/records/ItemProto.h"
#include "devserver/Route.h"
#include "devserver/account/Mailbox.h"
#include "engine/runtime/Strings.h"

namespace DevServer
{
namespace
{
// As the wire numbers what a tap on a banner opens.
enum BannerLink
{
    kWebPage = 1,
    kPackageTab = 2,
    kEvent = 3,
    kEventSummon = 4,
};

// Sent as a number; the mail routes turn it into the title "$1030052", since the coupon mail sets
// no TitleKey.
constexpr int kTextCouponMail = 1030052;

// The one code that the development server knows, and what it gives.
constexpr std::string_view kSampleCoupon = "LANTERNFALL";
constexpr int kSampleCouponGems = 100;

struct Coupons
{
    static constexpr const char* kName = "coupons";

    // Codes in the upper-case form that Coupon compares, so one spelling stands for them all.
    std::vector<std::string> Used;
};
STORED(Coupons, Used)

JsonObject Banners(Call& call)
{
    // Far enough either way for a device whose clock is off.
    const TimeSpan margin = TimeSpan::FromDays(30);
    // Only the web page banner passes a url; the others leave link_url empty.
    const auto banner = [&](const char* picture, BannerLink link, std::string url = {}) {
        return JsonObject{{"img_name", picture},
                          {"type", static_cast<int>(link)},
                          {"link_id", 0},
                          {"link_url", url},
                          {"allow_start", Wire::Date(call.Now - margin)},
                          {"allow_end", Wire::Date(call.Now + margin)}};
    };
    return {{"packageBanner",
             JsonObject{{"1", banner("lobby_festival.png", kEventSummon)},
                        {"2", banner("lobby_market.png", kPackageTab)},
                        {"3", banner("lobby_gazette.png", kWebPage, call.BaseUrl + "/asset/pages/community.html")},
                        {"4", banner("lobby_lanterns.png", kEvent)}}}};
}

JsonObject DropLimits(Call&)
{
    return {{"dropLimit", JsonObject()}};
}

// The gift goes by mail; the answer's list of items stays empty.
JsonObject Coupon(Call& call)
{
    // Upper-casing comes before both checks, so "lanternfall" and "LanternFall" count as the same
    // code and cannot be redeemed separately.
    const std::string code = Strings::ToUpper(call.Body["serial"].Text());
    Require(code == kSampleCoupon, "InvalidSerialCode");
    std::vector<std::string>& used = call.Player().State<Coupons>().Used;
    Require(std::ranges::count(used, code) == 0, "AlreadyUseSerialCode");
    used.push_back(code);
    call.Player().State<Mailbox>().Deliver({.Title = kTextCouponMail,
                                            .ItemId = ProtoData::SystemItemProto::GEM,
                                            .Count = kSampleCouponGems,
                                            .SentAt = call.Now});
    return {{"items", JsonArray()}};
}

void ReportMail(Call& call, JsonObject& sync)
{
    // True as long as one mail remains unclaimed, however often the client has listed it.
    sync["hasNewMail"] = !call.Player().State<Mailbox>().Waiting.empty();
}

const Route kBanners("/event/event_banner_info", Banners);
const Route kDropLimits("/user/adventureDropLimit", DropLimits);
const Route kCoupon("/coupon/get_reward", Coupon);
const OnSync kReportMail(ReportMail);
} // namespace
} // namespace DevServer
