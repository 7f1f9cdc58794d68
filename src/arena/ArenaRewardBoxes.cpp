/*
 * Keeps a row of reward boxes, draws each by its state, and talks to the server to start or
 * receive one. A box stores its id, start time and lock, and GetStatus works the state out from
 * these whenever it is asked, so time alone can finish a box. Refresh redraws when that state
 * differs from the one last drawn. The row fills its places from a list, locks the places that
 * must wait, and unlocks them after a receive that leaves no box running or ready.
 * ArenaStaticResource, found among the parents, supplies box pictures and slot backgrounds.
 */
#include "arena/ArenaRewardBoxes.h"

#include "arena/ArenaRewardBoxInfo.h"
#include "engine/runtime/Strings.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/state/Reminders.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ColosseumMessages.h"
#include "ui/images/CardPicture.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/PlayerChecks.h"

REGISTER_COMPONENT(ArenaStaticResource);
REGISTER_COMPONENT(ArenaRewardBox);
REGISTER_COMPONENT(ArenaRewardBoxGroup);

using Enumerations::StageType;
using OptionalParts::Show;
using Status = EArenaRewardBoxStatus;

namespace
{
constexpr int kTextStartFailedTitle = 108;
constexpr int kTextStartFailed = 585;
// The position here is the index into BoxImages, so both must keep the same order. The names are
// compared letter for letter with the item's icon name.
constexpr const char* kBoxNames[] = {"Icon_bronze_box", "Icon_sliver_box", "Icon_gold_box", "Icon_platinum_box",
                                     "Icon_diamond_box"};

// Types other than COLOSSEUM fall to the arena's reminder; CoReceiveBox has ruled out types
// without boxes before it asks.
int ReminderOf(StageType type)
{
    return type == StageType::COLOSSEUM ? Reminders::ColosseumBox : Reminders::ArenaBox;
}
} // namespace

void ArenaStaticResource::Describe(Members<ArenaStaticResource>& m)
{
    m.Base<Component>().Optional(NAMED(BoxImages)).Optional(NAMED(ArenaRewardBoxSlots));
    m.Optional(NAMED(DropSoulIcon));
}

size_t ArenaStaticResource::BoxImageIndex(std::string_view iconName)
{
    for (size_t index = 0; index < std::size(kBoxNames); ++index)
    {
        if (iconName == kBoxNames[index])
            return index;
    }
    // An unknown name gets the first picture, the same answer as for "Icon_bronze_box";
    // "Icon_gold_box" gives 2.
    return 0;
}

std::shared_ptr<Sprite> ArenaStaticResource::GetBoxImageByName(std::string_view iconName) const
{
    const size_t index = BoxImageIndex(iconName);
    // Null when the list holds fewer pictures than the index needs, which sends ShowBoxImage to
    // the item's own bundle icon.
    return index < BoxImages.size() ? BoxImages[index] : nullptr;
}

void ArenaStaticResource::ShowBoxImage(Image& image, const ProtoData::ItemProto& box, const Object& within)
{
    const auto resources = within.GetInParents<ArenaStaticResource>();
    if (const auto sprite = resources ? resources->GetBoxImageByName(box.sIconName) : nullptr)
        image.SetSprite(sprite);
    else
        CardPicture::LoadIcon(image, box.BundleName, box.sIconName);
}

// A box.

void ArenaRewardBox::Describe(Members<ArenaRewardBox>& m)
{
    m.Base<Component>().Field(NAMED(mBoxIcon)).Field(NAMED(mEmptyText)).Field(NAMED(mLockText));
    m.Field(NAMED(mGetRewardText)).Field(NAMED(mOpenBoxText)).Field(NAMED(mRemainTimeObj)).Field(NAMED(mRemainTime));
    m.Field(NAMED(mGemObjParent)).Field(NAMED(mGemAmount)).Field(NAMED(mRewardTime)).Field(NAMED(mObjOpenBg));
    m.Field(NAMED(mImmOpenObj)).Field(NAMED(mGemIcon)).Action(NAMED(OnClickBox));
}

void ArenaRewardBox::OnStart()
{
    ShowBackground(0);
}

void ArenaRewardBox::Setup(int slot, int protoId, int openSeconds, DateTime startDate, StageType stageType)
{
    mSlot = slot;
    mProtoId = protoId;
    mStartDate = startDate;
    // The place is first drawn as empty and mShown says so. Refresh then sees a change for a real
    // box and draws it even if the place held one in the same state before.
    mShown = Status::EMPTY;
    mStageType = stageType;
    mProto = nullptr;
    Show(mObjOpenBg, false);
    Show(mEmptyText, true);
    if (protoId == 0)
        return;
    mProto = std::dynamic_pointer_cast<ProtoData::UsableItemProto>(DataManager::Items().Find(protoId));
    // A box that no usable item names stays as cleared.
    if (!mProto)
    {
        // The id goes back to 0 so that a status other than EMPTY also means that mProto is set.
        // The popup and the pictures rely on this.
        mProtoId = 0;
        return;
    }
    // Has to come before Refresh, which writes the time and the price from mTimes.
    mTimes = ArenaRules::BoxTimesOf(DataManager::Items(), protoId, openSeconds);
    Refresh();
    UpdateRemainTime();
}

ArenaRewardBox::Status ArenaRewardBox::GetStatus() const
{
    // The order of the tests matters: an empty place stays EMPTY even when locked, and a lock
    // hides whether the box was started. The least DateTime marks a box that is not started.
    if (mProtoId == 0)
        return Status::EMPTY;
    if (mLocked)
        return Status::LOCK;
    if (mStartDate == DateTime::Min())
        return Status::RECVED;
    return IsExpired() ? Status::CAN_OPEN : Status::PROCESSING;
}

DateTime ArenaRewardBox::ExpireDate() const
{
    // A box not started yet counts from now, so its end moves along with the clock until a start
    // time is set.
    const DateTime start = mStartDate == DateTime::Min() ? DateTime::UtcNow() : mStartDate;
    return start.AddSeconds(mTimes.OpenSeconds);
}

bool ArenaRewardBox::IsExpired() const
{
    return mStartDate != DateTime::Min() && ExpireDate() < DateTime::UtcNow();
}

TimeSpan ArenaRewardBox::RemainTime() const
{
    switch (GetStatus())
    {
    case Status::LOCK:
    case Status::RECVED: return TimeSpan::FromSeconds(mTimes.OpenSeconds);
    case Status::PROCESSING: return ExpireDate() - DateTime::UtcNow();
    // Empty and finished boxes have no time left, so they give zero.
    default: return {};
    }
}

std::string ArenaRewardBox::RemainTimeStr() const
{
    // The end may pass between the status check and the subtraction, so a small negative rest is
    // raised to 0. The hours are not cut at a day: 3725 seconds read 01:02:05 and 90000 read
    // 25:00:00.
    const auto seconds = std::max<int64_t>(0, static_cast<int64_t>(RemainTime().TotalSeconds()));
    return Format("{0:D2}:{1:D2}:{2:D2}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

int ArenaRewardBox::RequireGem() const
{
    // A box not started is priced without a remaining time; a started one is priced by the seconds
    // left until its end.
    if (mStartDate == DateTime::Min())
        return ArenaRules::GemPrice(mTimes, std::nullopt);
    return ArenaRules::GemPrice(mTimes, (ExpireDate() - DateTime::UtcNow()).TotalSeconds());
}

void ArenaRewardBox::ShowPicture(bool shown)
{
    const bool hasBox = shown && mProto != nullptr;
    Show(mBoxIcon, hasBox);
    if (hasBox)
        ArenaStaticResource::ShowBoxImage(*mBoxIcon, *mProto, Owner());
}

void ArenaRewardBox::HideStateParts()
{
    for (const Ref<Object>& part :
         {mOpenBoxText, mImmOpenObj, mGemIcon, mLockText, mGetRewardText, mRemainTimeObj, mGemObjParent, mEmptyText})
        Show(part, false);
    Show(mGemAmount, false);
    Show(mRewardTime, false);
}

void ArenaRewardBox::ShowBackground(size_t index)
{
    const auto resources = Owner().GetInParents<ArenaStaticResource>();
    const Ref<Image> background = Owner().Get<Image>();
    // Without a parent resource, an Image on this object or a sprite at that index, the background
    // stays as it is.
    if (resources && background && index < resources->ArenaRewardBoxSlots.size() &&
        resources->ArenaRewardBoxSlots[index])
        background->SetSprite(resources->ArenaRewardBoxSlots[index]);
}

// An arena box keeps its background and shows the marks over it; a colosseum box changes its background by state.
void ArenaRewardBox::Refresh()
{
    const Status status = GetStatus();
    // OnUpdate calls this again and again, so an unchanged state costs nothing more. Setup and
    // Clear must reset mShown along with the parts they change, or a needed redraw would be
    // skipped here.
    if (mShown == status)
        return;
    mShown = status;
    ShowPicture(status != Status::EMPTY);
    // Everything goes dark first, so each case below names just the parts it wants and nothing of
    // the previous state lingers.
    HideStateParts();
    const bool arena = mStageType == StageType::ARENA;
    Show(mObjOpenBg, arena);
    const auto showTime = [this] {
        Show(mRewardTime, true);
        mRewardTime->SetText(RemainTimeStr());
    };
    const auto showPrice = [this] {
        Show(mGemIcon, true);
        Show(mGemAmount, true);
        mGemAmount->SetText(ToText(RequireGem()));
    };
    // Index into ArenaRewardBoxSlots: 0 for empty or locked, 1 for waiting to be started, 2 for
    // running, 3 for ready. The arena leaves it unused.
    size_t background = 0;
    switch (status)
    {
    case Status::EMPTY:
        if (arena)
        {
            Show(mObjOpenBg, false);
            Show(mEmptyText, true);
        }
        else
            mRemainTime->SetText("");
        break;
    case Status::LOCK:
        Show(arena ? mImmOpenObj : mLockText, true);
        showTime();
        break;
    case Status::RECVED:
        background = 1;
        Show(arena ? mImmOpenObj : mOpenBoxText, true);
        if (!arena)
            showTime();
        break;
    case Status::PROCESSING:
        background = 2;
        Show(arena ? mGemObjParent : mImmOpenObj, true);
        Show(mRemainTimeObj, true);
        Show(mRemainTime, true);
        showPrice();
        // Set when the box turns to running, not on later updates, because Refresh returns early
        // while the state stays the same.
        Reminders::SetDue(ReminderOf(mStageType), ExpireDate());
        break;
    case Status::CAN_OPEN:
        background = 3;
        Show(mGetRewardText, true);
        break;
    }
    if (!arena)
        ShowBackground(background);
}

void ArenaRewardBox::UpdateRemainTime()
{
    // The running time and the price change without a change of state, so they are written here
    // and not left to Refresh.
    if (GetStatus() != Status::PROCESSING)
        return;
    mRemainTime->SetText(RemainTimeStr());
    mGemAmount->SetText(ToText(RequireGem()));
}

void ArenaRewardBox::OnUpdate()
{
    UpdateRemainTime();
    // No call announces that a box has run out; this check is what turns a running box into one
    // that can be received.
    Refresh();
}

void ArenaRewardBox::Clear()
{
    // The id alone makes the status EMPTY. The lock is left as it was, and the old start time does
    // no harm because Setup writes a new one.
    mProtoId = 0;
    mProto = nullptr;
    HideStateParts();
    ShowPicture(false);
    mGemAmount->SetText("");
    mRemainTime->SetText("");
    mShown = Status::EMPTY;
    Show(mEmptyText, true);
}

void ArenaRewardBox::Lock()
{
    // A finished box stays open to the player and is never locked. An empty place does take the
    // lock, though it still counts as EMPTY, so a box set up there later appears locked.
    if (GetStatus() == Status::CAN_OPEN)
        return;
    mLocked = true;
    Refresh();
}

void ArenaRewardBox::Unlock(StageType stageType)
{
    mLocked = false;
    mStageType = stageType;
    Refresh();
}

void ArenaRewardBox::OnClickBox()
{
    // The box leaves the decision to the row that encloses it; outside a row a click does nothing.
    if (const Ref<ArenaRewardBoxGroup> row = Owner().GetInParents<ArenaRewardBoxGroup>())
        row->OnClick(this);
}

// The row.

void ArenaRewardBoxGroup::Describe(Members<ArenaRewardBoxGroup>& m)
{
    m.Base<Component>().Field(NAMED(mArenaRewardBoxes)).Field(NAMED(mArenaRewardBoxInfo));
}

void ArenaRewardBoxGroup::Open(StageType stageType, const std::vector<Listed>& boxes)
{
    // A place keeps its lock: only a receive that leaves nothing opening frees the row.
    for (const Ref<ArenaRewardBox>& box : mArenaRewardBoxes)
        box->Clear();
    mStageType = stageType;
    SetUp(boxes);
}

void ArenaRewardBoxGroup::SetUp(const std::vector<Listed>& boxes)
{
    bool processing = false;
    for (const Listed& listed : boxes)
    {
        // Slots count from 1, so slot 1 is the place at index 0. A slot outside the row is
        // skipped.
        if (listed.Slot < 1 || listed.Slot > std::ssize(mArenaRewardBoxes))
            continue;
        ArenaRewardBox& box = *mArenaRewardBoxes[listed.Slot - 1];
        box.Setup(listed.Slot, listed.ProtoID, listed.RemainSeconds, listed.StartTime, mStageType);
        processing = processing || box.GetStatus() == Status::PROCESSING;
    }
    // Finished boxes go first: if there is one, the places that are not finished are locked.
    // Otherwise a running box locks the rest, and with neither no lock is added. With slot 1
    // running and slot 2 waiting, slot 2 is locked.
    const Status kept = Any(Status::CAN_OPEN) ? Status::CAN_OPEN : Status::PROCESSING;
    if (kept == Status::CAN_OPEN || processing)
    {
        for (const Ref<ArenaRewardBox>& box : mArenaRewardBoxes)
        {
            if (box->GetStatus() != kept)
                box->Lock();
        }
    }
}

bool ArenaRewardBoxGroup::Any(Status status) const
{
    // Statuses are worked out at the moment of the call, so the answer can change with time alone.
    return std::ranges::any_of(mArenaRewardBoxes, [&](const auto& box) { return box->GetStatus() == status; });
}

bool ArenaRewardBoxGroup::IsArenaRewardBoxEmpty() const
{
    return Any(Status::EMPTY);
}

bool ArenaRewardBoxGroup::HasProcessingBox() const
{
    return Any(Status::PROCESSING);
}

bool ArenaRewardBoxGroup::CanOpenBox() const
{
    return Any(Status::CAN_OPEN);
}

void ArenaRewardBoxGroup::OnClick(Ref<ArenaRewardBox> box)
{
    switch (box->GetStatus())
    {
    case Status::EMPTY: return;
    // A finished box is received at once and costs 0 gems. Waiting, running and locked ones open
    // the popup instead.
    case Status::CAN_OPEN: Start(CoReceiveBox(std::move(box), 0)); return;
    default: mArenaRewardBoxInfo->Open(std::move(box));
    }
}

Routine ArenaRewardBoxGroup::CoLoadArenaRewardBoxInformation()
{
    auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::ArenaRewardBoxListRequest{}, {.Background = true});
    co_await request;
    // A failed request leaves the row as it was. On success, places that the answer does not list
    // keep what they show, since SetUp touches listed slots before it locks.
    if (!request.IsSucceeded())
        co_return;
    std::vector<Listed> boxes;
    for (const auto& [key, box] : request.Result().BoxDict)
        boxes.push_back(box);
    SetUp(boxes);
}

namespace
{
// The start and end requests of the row's own family.
NetworkRequest<NetworkMessages::RewardBoxOpenResponse> SendStart(StageType type, int slot)
{
    // Types other than COLOSSEUM would go out as arena requests here and in SendEnd, so callers
    // ask HasBoxes first.
    if (type == StageType::COLOSSEUM)
        return NetworkManager::Instance().SendRequest(NetworkMessages::ColosseumRewardBoxOpenRequest{{.Slot = slot}});
    return NetworkManager::Instance().SendRequest(NetworkMessages::ArenaRewardBoxOpenRequest{.Slot = slot});
}

NetworkRequest<NetworkMessages::RewardBoxEndResponse> SendEnd(StageType type, int slot, int useGem)
{
    if (type == StageType::COLOSSEUM)
        return NetworkManager::Instance().SendRequest(
            NetworkMessages::ColosseumRewardBoxEndRequest{{.Slot = slot, .UseGem = useGem}});
    return NetworkManager::Instance().SendRequest(
        NetworkMessages::ArenaRewardBoxEndRequest{.Slot = slot, .UseGem = useGem});
}

bool HasBoxes(StageType type)
{
    return type == StageType::ARENA || type == StageType::COLOSSEUM;
}
} // namespace

Routine ArenaRewardBoxGroup::CoStartOpenBox(Ref<ArenaRewardBox> box)
{
    if (!HasBoxes(mStageType))
        co_return;
    auto request = SendStart(mStageType, box->Slot());
    co_await request;
    if (!request.IsSucceeded())
    {
        co_await PopupManager::Instance()->Open().SetSample(kTextStartFailedTitle, kTextStartFailed).AsyncResult();
        co_return;
    }
    if (mStageType == StageType::ARENA)
        AnalyticsHelper::LogCustomEvent("Nplay_arenabox_open_user");
    // The start time comes from the server's answer, not from the local clock.
    box->UpdateTime(request.Result().StartTime);
    // Follows the new time, so that the started box keeps its turn while the other places wait for
    // it.
    LockTheOthers(*box);
}

Routine ArenaRewardBoxGroup::CoReceiveBox(Ref<ArenaRewardBox> box, int useGem)
{
    if (!HasBoxes(mStageType))
        co_return;
    auto request = SendEnd(mStageType, box->Slot(), useGem);
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    if (mStageType == StageType::ARENA)
    {
        if (useGem > 0)
            AnalyticsHelper::LogCustomEvent("Nbuy_arenabox_open_user");
        AnalyticsHelper::LogCustomEvent("Nbuy_arenabox_get_user");
    }
    // The box may have been opened early for gems, so the reminder for its end must not stay
    // behind.
    Reminders::Forget(ReminderOf(mStageType));
    const NetworkMessages::RewardBoxEndResponse& answer = request.Result();
    // The answer holds whole stacks; the popup shows what the box added to each.
    std::vector<ItemRepresentation> rewards;
    for (const Shared<ItemData>& item : answer.Rewards)
    {
        // The old count is read before Apply takes the answer in, since the gain is measured
        // against it. With 12 held and 15 in the answer, 3 are shown; an item not held before
        // counts from 0.
        const Shared<ItemData> before = ValueOr(DataManager::UserData()->Items, item->ID);
        const int gained = item->Count - (before ? before->Count : 0);
        // An item whose stack did not grow is left out, and with nothing gained no popup opens.
        if (gained > 0)
            rewards.push_back(ItemRepresentation::Owned(item->ID, gained));
    }
    answer.Apply(mStageType);
    // Cleared before the check below, or this box could itself count as running or ready and keep
    // the row locked.
    box->Clear();
    if (!rewards.empty())
        co_await PopupManager::Instance()->OpenReward().SetRewardItem(std::move(rewards)).AsyncResult();
    // Asked after the reward popup has given its result. Another finished box still holds the
    // locks until it is received too.
    if (!HasProcessingBox() && !CanOpenBox())
        UnlockAllBox();
}

void ArenaRewardBoxGroup::LockTheOthers(const ArenaRewardBox& box)
{
    for (const Ref<ArenaRewardBox>& other : mArenaRewardBoxes)
    {
        // Compared by address, so the box passed in must be one of the row's own.
        if (other.Get() != &box)
            other->Lock();
    }
}

void ArenaRewardBoxGroup::UnlockAllBox()
{
    for (const Ref<ArenaRewardBox>& box : mArenaRewardBoxes)
        box->Unlock(mStageType);
}

void ArenaRewardBoxGroup::TutoClickBox()
{
    // Opens the popup even for a finished box, where OnClick would receive it at once. An empty
    // first place does nothing.
    if (!mArenaRewardBoxes.empty() && mArenaRewardBoxes.front()->GetStatus() != Status::EMPTY)
        mArenaRewardBoxInfo->Open(mArenaRewardBoxes.front());
}

Routine ArenaRewardBoxGroup::TutoOpenGemBox()
{
    // The popup must have been opened with a box before this, as TutoClickBox does, because the
    // routine reads the box kept there.
    co_await mArenaRewardBoxInfo->TutoOpenBoxByGem();
}

Routine ArenaRewardBoxGroup::OpenFirstBoxForTutorial()
{
    // Waits for the server's answer, and for the failure popup if the start is refused, before the
    // tutorial goes on.
    if (!mArenaRewardBoxes.empty())
        co_await CoStartOpenBox(mArenaRewardBoxes.front());
}
