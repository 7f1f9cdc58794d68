/*
 * Marks the monthly passes the player holds, shows the time each has left and opens a tooltip with
 * its buffs under the pointer. VipContentsManager chooses the visible marks at the start and after
 * each change of products, and each VipContents works out its own end time from the player's store
 * records.
 */
#include "store/passes/VipContents.h"

#include "core/state/DataManager.h"
#include "net/NetworkManager.h"
#include "net/messages/StoreMessages.h"
#include "store/passes/MonthTooltip.h"
#include "ui/parts/OptionalParts.h"

using Pass = UserData::MonthBuyType;

REGISTER_COMPONENT(VipContents);
REGISTER_COMPONENT(VipContentsManager);

namespace
{
struct TimeUnit
{
    int64_t Seconds;
    const char* Pattern;
};
// Ordered from the largest unit down, as UpdateTimetext takes the first that fits.
constexpr TimeUnit kUnits[] = {{86'400, "D - {0}"}, {3'600, "H - {0}"}, {60, "M - {0}"}};

// Empty unless the player holds that single pass.
std::optional<DateTime> EndOf(Pass pass)
{
    const auto& records = DataManager::UserData()->StoreProducts;
    for (const auto& package : DataManager::Packages().Values())
    {
        // A package only counts when its user type matches and the player has a record of it; the
        // first such package gives the end.
        if (package->mUserType == static_cast<int>(pass) && records.contains(package->ID))
            return records.at(package->ID).InitDateTime;
    }
    return {};
}
} // namespace

void VipContents::Describe(Members<VipContents>& m)
{
    m.Field(NAMED(mMonthType)).Field(NAMED(MonthInfo)).Field(NAMED(mText));
}

std::optional<DateTime> VipContents::EndTime() const
{
    if (mMonthType == Pass::Null)
        return {};
    // An absent time is the lesser, so this is empty unless both are held.
    return mMonthType == Pass::Both ? std::min(EndOf(Pass::Normal), EndOf(Pass::Premium)) : EndOf(mMonthType);
}

void VipContents::UpdateTimetext()
{
    const std::optional<DateTime> end = EndTime();
    if (!end)
        return;
    const int64_t remaining = end->UnixSeconds() - NetworkManager::NowSecond();
    for (const TimeUnit& unit : kUnits)
    {
        // The comparison is strict and the division drops the rest: 90,000 seconds give "D - 1",
        // but exactly 86,400 give "H - 24".
        if (remaining > unit.Seconds)
            return mText->SetText(Format(unit.Pattern, remaining / unit.Seconds));
    }
    // With 60 seconds or less, or an end already past, no unit fits and the mark hides itself.
    Owner().SetActive(false);
}

void VipContents::OnPointerEnter(const PointerEvent&)
{
    MonthInfo->Owner().SetActive(true);
    MonthInfo->Setup(mMonthType);
}

void VipContents::OnPointerExit(const PointerEvent&)
{
    MonthInfo->Owner().SetActive(false);
}

void VipContentsManager::Describe(Members<VipContentsManager>& m)
{
    m.Field(NAMED(mListObjVip)).Field(NAMED(MonthInfo));
}

void VipContentsManager::OnStart()
{
    // The event reports only later changes, so the direct call below sets the first state.
    NetworkMessages::PurchaseEvents::Instance().ProductsChanged.Subscribe(this, [this] { SettingVip(); });
    SettingVip();
}

void VipContentsManager::SettingVip()
{
    const Pass held = DataManager::UserData()->GetMontyType();
    // Holding both passes shows each mark, holding one shows just its own, and Null hides them
    // all.
    for (const auto& [pass, mark] : mListObjVip)
        OptionalParts::Show(mark, held == Pass::Both || (held != Pass::Null && pass == held));
    MonthInfo->Owner().SetActive(false);
}
