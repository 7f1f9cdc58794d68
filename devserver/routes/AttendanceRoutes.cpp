#include "core/data/GameTables.h"
#include "devserver/Route.h"
#include "devserver/account/Mailbox.h"

namespace DevServer
{
namespace
{
constexpr int kTextAttendanceMail = 1030050;
constexpr int kTextWelcomeMail = 1030051;

struct Attendance
{
    static constexpr const char* kName = "attendance";
    // The days on which the player has come, in all.
    int Days = 0;
    DateTime LastAt;
};
STORED(Attendance, Days, LastAt)

// The calendar starts over after its last day.
int CalendarDay(const Call& call)
{
    const int length = call.Tables.DailyRewards.Count();
    return length == 0 ? 0 : (call.Player().State<Attendance>().Days - 1) % length + 1;
}

// 0 once the welcome gifts are over.
int WelcomeDay(const Call& call)
{
    const int days = call.Player().State<Attendance>().Days;
    return days <= std::ssize(call.Tables.GameSettings.SpecialOpenRewards) ? days : 0;
}

// The gifts go by mail, since the answer to the daily reset carries no items.
void Attend(Call& call, NewDay)
{
    Attendance& attendance = call.Player().State<Attendance>();
    attendance = {.Days = attendance.Days + 1, .LastAt = call.Now};
    OnDeed::Run(call, {"ATTEND_DAY"});

    const auto send = [&](int title, int itemId, int count) {
        call.Player().State<Mailbox>().Deliver({.Title = title, .ItemId = itemId, .Count = count, .SentAt = call.Now});
    };
    if (const auto reward = call.Tables.DailyRewards.Find(CalendarDay(call)))
        send(kTextAttendanceMail, reward->PROTO_ID, reward->COUNT);
    const ProtoData::ProtoGameSettings& settings = call.Tables.GameSettings;
    if (const int day = WelcomeDay(call); day > 0)
        send(kTextWelcomeMail, settings.SpecialOpenRewards.at(day - 1), settings.SpecialOpenRewardCounts.at(day - 1));
}

void ReportAttendance(Call& call, JsonObject& state)
{
    state["attendCount"] = CalendarDay(call);
    state["attendAt"] = Wire::Date(call.Player().State<Attendance>().LastAt);
    state["dayCount"] = WelcomeDay(call);
}

const OnNewDay kAttend(Attend);
const OnState kReportAttendance(ReportAttendance);
} // namespace
} // namespace DevServer
