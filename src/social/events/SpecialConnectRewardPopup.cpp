/*
 * Shows the gifts of the seven-day run, one slot per day, and marks those already received. Open
 * hands each slot its position, and the slot works out its day, reward and state from the game
 * settings and SevenDayRewardCount. The saved LastSpecialAttendReward is shared by the slots and
 * keeps the newest day's animation from playing twice.
 */
#include "social/events/SpecialConnectRewardPopup.h"

#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "core/state/ItemRepresentationExtension.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/images/ImageLoading.h"
#include "ui/widgets/Grayscale.h"
#include "ui/widgets/ItemSlot.h"

REGISTER_COMPONENT(SpecialConnectRewardDaySlot);
REGISTER_COMPONENT(SpecialConnectRewardPopup);

void SpecialConnectRewardDaySlot::Describe(Members<SpecialConnectRewardDaySlot>& m)
{
    m.Field(NAMED(mDayText)).Field(NAMED(mPresentText)).Field(NAMED(mRewardedMarker)).Field(NAMED(mRewardItemSlot));
    m.Optional(NAMED(mSoulID)).Field(NAMED(mSoulImage)).Field(NAMED(mRewardNameText));
}

void SpecialConnectRewardDaySlot::SetDayData(int index)
{
    const ProtoData::ProtoGameSettings& settings = DataManager::GameSettings();
    // Both settings lists need an entry for this index, so they must be at least as long as the
    // row of slots.
    const auto item = DataManager::Items()[settings.SpecialOpenRewards.at(index)];
    mRewardItemSlot->Setup(
        ItemRepresentationExtension::GetItemRepresentation(*item, settings.SpecialOpenRewardCounts.at(index)));
    mRewardNameText->SetTextId(item->iName);

    const int day = index + 1;
    const int run = DataManager::UserData()->SevenDayRewardCount;
    // With a count of 3, days 1 to 3 are marked and day 4 is not. A count of 0 marks every day.
    const bool isReceived = day <= run || run == 0;
    mRewardedMarker->SetActive(isReceived);
    if (const Ref<Grayscale> grey = mSoulImage->Get<Grayscale>())
        grey->SetEnabled(isReceived);

    // A reference into the save record, so the assignments below change the record itself.
    int& lastAnimated = StoredRecords::Instance().GameSave.LastSpecialAttendReward;
    if (run == 0)
        lastAnimated = 0;
    // The exchange runs just for the slot of the current day; it stores that day and yields the
    // one before. At day 3 with 2 stored, the animation plays and 3 is kept, so opening the popup
    // again plays nothing.
    if (day == run && std::exchange(lastAnimated, day) != day)
        Start(CoAppear());

    mDayText->SetText(StringTable::GetFormatString(StringConstants::TIME_DAYS, {{"Day", day}}));
    const std::string giver = StringTable::GetString(DataManager::Souls()[mSoulID]->iName);
    mPresentText->SetText(StringTable::GetFormatString(StringConstants::GIFTOF, {{"Name", giver}}));
    // The picture goes by day, padded to two digits, so day 3 loads ImgAccessRewardSoul_03; the
    // giver's name goes by mSoulID.
    InterfaceExtensionMethods::LoadImageAsync(this, mSoulImage, BundleNames::Illust_Access(),
                                              Format("ImgAccessRewardSoul_{0:D2}", day));
}

Routine SpecialConnectRewardDaySlot::CoAppear()
{
    const Ref<Animator> animator = Get<Animator>();
    animator->SetEnabled(true);
    // Rebinding returns the animation to its start. The animator is enabled just for the run and
    // switched off once it has finished.
    animator->Rebind();
    co_await Until([animator] { return animator->IsFinished(); });
    animator->SetEnabled(false);
}

void SpecialConnectRewardPopup::Describe(Members<SpecialConnectRewardPopup>& m)
{
    m.Base<WindowBase>().Field(NAMED(mDontShowButton)).Field(NAMED(mRewardSlots)).Action(NAMED(OnSkipTodayButton));
}

WindowResult<> SpecialConnectRewardPopup::Open(bool)
{
    const WindowResult<> result = OpenWindow();
    mDontShowButton->SetActive(false);
    // A slot's place in this list decides its day, so the order set in the layout matters.
    for (int index = 0; index < std::ssize(mRewardSlots); ++index)
        mRewardSlots[index]->SetDayData(index);
    return result;
}

void SpecialConnectRewardPopup::Close()
{
    StoredRecords::Instance().GameSave.ShowSpecialAccessReward = false;
    CloseWindow();
}
