/*
 * Turns stored due dates into local notifications. Game events save, delete or list the dates as
 * they change, and RegisterLocalPush later rebuilds the schedule by converting them into delays
 * from the present moment. Single notifications keep their date under their own id; dispatches
 * have a key each, plus a stored list that mirrors DispatchIDs. ParseDispatchIDs must fill
 * DispatchIDs before the list is next written, or the stored ids are overwritten by what is in
 * memory.
 */
#include "shell/platform/LocalPushHelper.h"

#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/DispatchData.h"
#include "core/state/Reminders.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/io/KeyValueStore.h"
#include "engine/runtime/Strings.h"
#include "engine/scene/Scenes.h"
#include "net/messages/Merges.h"
#include "shell/platform/PlatformKits.h"

namespace
{
using namespace LocalPushID;

constexpr std::string_view kDispatchListKey = "DispatchID";
constexpr std::string_view kDatePattern = "yyyy-MM-dd HH:mm:ss";
constexpr int kSecondsPerBattlePoint = 60;
constexpr int kSecondsPerHour = 3600;

KeyValueStore& Store()
{
    return KeyValueStore::Instance();
}

std::string DispatchKey(int dispatchId)
{
    return fmt::format("Dispatch{}", dispatchId);
}

// None when the stored date has passed, or cannot be read.
std::optional<int64_t> SecondsUntilDue(const std::string& key)
{
    const std::optional<DateTime> due = DateTime::TryParse(Store().GetString(key));
    const DateTime now = DateTime::UtcNow();
    // A date that equals the present moment counts as passed, so a delay is only given for a date
    // still ahead. Fractions of a second are dropped below: 90.7 becomes 90.
    if (!due || now >= *due)
        return std::nullopt;
    return static_cast<int64_t>((*due - now).TotalSeconds());
}
} // namespace

void LocalPushHelper::OnCreate()
{
    Scenes::MakeLasting(Owner());
    Merges::BattlePointsFilled().Subscribe(this, [this] { DeleteLocalPush(RestoreBP); });
    Reminders::DueDateChanged().Subscribe(this, [this](int id, std::optional<DateTime> due) {
        if (due)
            SavePushData(id, *due);
        else
        {
            CancelLocalPush(id);
            DeleteLocalPush(id);
        }
    });
    Reminders::DispatchesListed().Subscribe(this, [this](const std::vector<Shared<DispatchData>>& running) {
        // This clears the schedule but not the stored dates; dispatches that are still running are
        // scheduled again by the next RegisterDispatchPush.
        CancelAllDispatchPush();
        RefreshDispatchIDs(running);
        // Due a full duration after the list that first shows it; a dispatch listed again keeps that date.
        for (const auto& dispatch : running)
            AddDispatchID(dispatch->ID, DateTime::UtcNow() + TimeSpan::FromMinutes(dispatch->RewardTime));
    });
}

void LocalPushHelper::RegisterLocalPush()
{
    const OptionSaveData& options = GameInstance::OptionSave();
    // Switching notifications off leaves the stored dates alone, so those still ahead return at
    // the first call after they are switched on again.
    if (!options.RemotePushEnabled)
        return CancelAllLocalPush();

    RegisterBoxPush(OpenArenaBox, StringConstants::LOCALPUSH_OPEN_ARENA_BOX, options.ArenaPushEnabled);
    RegisterBoxPush(OpenColloseumBox, StringConstants::LOCALPUSH_OPEN_COLLOSEUM_BOX, true);
    options.DispatchPushEnabled ? RegisterDispatchPush() : CancelAllDispatchPush();
    // Cancelled before the checks that may end the work early, so that an outdated notification
    // does not survive when there is no user data or the points are already full.
    CancelLocalPush(RestoreBP);
    if (!DataManager::UserData())
        return;
    RegisterBattlePointPush();
    RegisterReminder(Out24Hours, 24, StringConstants::LOCALPUSH_LOGOUT_24HOURS);
    RegisterReminder(Out72Hours, 72, StringConstants::LOCALPUSH_LOGOUT_72HOURS);
}

void LocalPushHelper::RegisterBoxPush(int id, int textId, bool isWanted)
{
    if (!IsLocalPushExist(id))
        return;
    CancelLocalPush(id);
    // A date that has passed is deleted, while one that is merely unwanted stays stored and can be
    // scheduled once the option is on.
    const std::optional<int64_t> delay = SecondsUntilDue(std::to_string(id));
    if (!delay)
        DeleteLocalPush(id);
    else if (isWanted)
        SendLocalPush(*delay, id, StringTable::GetString(textId));
}

void LocalPushHelper::RegisterBattlePointPush()
{
    const IntervalPoint& points = DataManager::UserData()->BattlePoint;
    if (points.IsFull())
        return;
    // The remaining time covers the next point, and the points after it take a minute each. With 7
    // of 10 points and 20 seconds left, two further points make 20 + 2 * 60 = 140 seconds.
    const int64_t furtherPoints = points.Max - points.Current - 1;
    SendLocalPush(static_cast<int64_t>(points.RemainTimeSec) + furtherPoints * kSecondsPerBattlePoint, RestoreBP,
                  StringTable::GetString(StringConstants::LOCALPUSH_RESTORE_BP));
}

void LocalPushHelper::RegisterReminder(int id, int hours, int textId)
{
    // The delay counts from this call, so each registration moves the reminder back: 24 hours is
    // again 86400 seconds from now. The user data is read without a check, which RegisterLocalPush
    // makes beforehand.
    CancelLocalPush(id);
    SendLocalPush(hours * kSecondsPerHour, id,
                  StringTable::GetFormatString(textId, {{"nickname", DataManager::UserData()->UserName}}));
}

void LocalPushHelper::SendLocalPush(int64_t delaySeconds, int id, std::string message, std::string title)
{
    PlatformKits::Current().Notifications->Schedule(
        {.ID = id,
         .DelaySeconds = delaySeconds,
         .Title = title.empty() ? std::string(GameInstance::ProductName) : std::move(title),
         .Message = std::move(message),
         .Ticker = "Ticker",
         .LargeIcon = "app_icon"});
}

void LocalPushHelper::CancelLocalPush(int id)
{
    PlatformKits::Current().Notifications->Cancel(id);
}

void LocalPushHelper::CancelAllLocalPush()
{
    PlatformKits::Current().Notifications->CancelAll();
}

bool LocalPushHelper::IsLocalPushExist(int id) const
{
    return Store().HasKey(std::to_string(id));
}

void LocalPushHelper::SavePushData(int id, DateTime dueDate)
{
    // The notification for the old date must go, since only the date is stored here and the new
    // one is not scheduled until the next RegisterLocalPush.
    if (IsLocalPushExist(id))
        CancelLocalPush(id);
    Store().SetString(std::to_string(id), dueDate.ToString(kDatePattern));
}

void LocalPushHelper::DeleteLocalPush(int id)
{
    CancelLocalPush(id);
    Store().DeleteKey(std::to_string(id));
}

void LocalPushHelper::DeleteAllLocalPush()
{
    CancelAllLocalPush();
    for (const int id : {OpenArenaBox, OpenColloseumBox, RestoreBP, Out24Hours, Out72Hours})
        Store().DeleteKey(std::to_string(id));
    // An empty list of running dispatches causes the remembered ones to be forgotten, together
    // with their dates and notifications.
    DeleteAllDispatchPushInfo();
}

void LocalPushHelper::ParseDispatchIDs()
{
    DispatchIDs.clear();
    for (const std::string& part : Strings::Split(Store().GetString(kDispatchListKey), ':'))
    {
        // Parts that are not numbers are skipped, so "12:x:15" gives 12 and 15.
        if (const std::optional<int> id = Strings::TryParse<int>(part))
            DispatchIDs.push_back(*id);
    }
}

void LocalPushHelper::AddDispatchID(int dispatchId, DateTime dueDate)
{
    if (std::ranges::count(DispatchIDs, dispatchId) > 0)
        return;
    DispatchIDs.push_back(dispatchId);
    RefreshDispatchIDs();
    Store().SetString(DispatchKey(dispatchId), dueDate.ToString(kDatePattern));
}

void LocalPushHelper::RefreshDispatchIDs()
{
    // An empty list is stored as a missing key; the ids 3 and 7 are stored as "3:7".
    if (DispatchIDs.empty())
        Store().DeleteKey(kDispatchListKey);
    else
        Store().SetString(kDispatchListKey, fmt::format("{}", fmt::join(DispatchIDs, ":")));
}

void LocalPushHelper::RefreshDispatchIDs(const std::vector<Shared<DispatchData>>& running)
{
    // The loop runs over a copy because ForgetDispatch erases from DispatchIDs, which would
    // invalidate the iterators. It does not store the shortened list either, so that is done once
    // after the loop.
    for (const int id : std::vector(DispatchIDs))
    {
        if (std::ranges::none_of(running, [id](const auto& dispatch) { return dispatch->ID == id; }))
            ForgetDispatch(id);
    }
    RefreshDispatchIDs();
}

void LocalPushHelper::RegisterDispatchPush()
{
    const std::string message = StringTable::GetString(StringConstants::LOCALPUSH_FINISHED_DISPATCH);
    for (const int id : std::vector(DispatchIDs))
    {
        // Dispatch 5 is scheduled as notification 301 + 5 = 306. A date that is stored but passed
        // or unreadable makes the dispatch forgotten, whereas an id without a stored date stays in
        // the list.
        if (const std::optional<int64_t> delay = SecondsUntilDue(DispatchKey(id)))
            SendLocalPush(*delay, FinishDispatch + id, message);
        else if (Store().HasKey(DispatchKey(id)))
            ForgetDispatch(id);
    }
    RefreshDispatchIDs();
}

void LocalPushHelper::CancelAllDispatchPush()
{
    // Cancelling leaves DispatchIDs unchanged, so no copy is needed here.
    for (const int id : DispatchIDs)
        CancelDispatchPush(id);
}

void LocalPushHelper::ForgetDispatch(int dispatchId)
{
    // Callers must store the list afterwards with RefreshDispatchIDs, or the id returns at the
    // next ParseDispatchIDs.
    std::erase(DispatchIDs, dispatchId);
    Store().DeleteKey(DispatchKey(dispatchId));
    CancelDispatchPush(dispatchId);
}
