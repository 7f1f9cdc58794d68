/*
 * Runs a story conversation as a coroutine and reports through the window's result whether it was
 * skipped. Open shows the window and starts CoWaitForConversation, which for each row sets the
 * speaker and then waits in CoWaitForText until the line is typed and dismissed. The button
 * handlers steer that coroutine through shared fields: mCurrentLength says how far the typing has
 * come and mIsClicked says that the player wants the next line. IntroGreeting is a separate
 * routine with its own label, which the caller has to run.
 */
#include "adventure/story/PopupStory.h"

#include "battle/story/StoryScreens.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "core/text/StringTable.h"
#include "engine/platform/Input.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Toggle.h"
#include "ui/images/ImageLoading.h"
#include "ui/overlays/GlobalSlidingCanvas.h"
#include "ui/parts/ObjectRows.h"
#include "ui/parts/SafeCalls.h"
#include "ui/popups/PopupLayer.h"

REGISTER_COMPONENT(PopupStory);

namespace
{
// The value itself is of no interest: initialising it hands the opener to StoryScreens, so that
// battle code can start a story without knowing this class.
const bool kRegistered = StoryScreens::StoryOpener.Fill([](int group) { return PopupStory::Instance()->Open(group); });

using Enumerations::StoryPositionType;

// A row with this resource path has a speaker but no picture.
constexpr std::string_view kNoIllustration = "0";
constexpr Color kBackgroundTint{0.8f, 0.8f, 0.8f, 1};
constexpr float kLetterSeconds = 0.08f;
constexpr float kAutoLetterSeconds = 0.04f;
constexpr float kAutoLineSeconds = 1;

constexpr int kGreetingString = 91467;
constexpr float kGreetingLetterSeconds = 0.03f;
constexpr int kHurriedLetters = 5;
constexpr float kGreetingSeconds = 1.5f;

// The rest is there but invisible, so that words do not jump to the next line as they grow.
std::string TypedUpTo(const std::string& line, int length)
{
    // For "Hello" and a length of 2 this gives "He", then "llo" inside a colour tag whose alpha is
    // 00. The label lays out the full line from the first letter on.
    return Strings::Substring(line, 0, length) + "<color=#ffffff00>" + Strings::Substring(line, length) + "</color>";
}

bool IsAnythingHeld()
{
    const Input& input = Input::Instance();
    return input.IsPointerHeld() || input.IsKeyHeld(Key::Space) || input.IsKeyHeld(Key::Enter);
}
} // namespace

Ref<PopupStory> PopupStory::Instance()
{
    return sInstance ? sInstance : MadeOnPopupLayer<PopupStory>("PopupStory");
}

void PopupStory::Describe(Members<PopupStory>& m)
{
    m.Base<WindowBase>().Field(NAMED(mRaw_BG)).Field(NAMED(mRaw_Left)).Field(NAMED(mRaw_Center));
    m.Field(NAMED(mRaw_Right)).Field(NAMED(mText_Name)).Field(NAMED(mText_Contents));
    m.Optional(NAMED(mObjGreeting)).Optional(NAMED(mTextGreeting)).Field(NAMED(mToggle_Auto)).Field(NAMED(mObj_Skip));
    m.Optional(NAMED(mObj_Next));
    m.Action(NAMED(OnClickSkip)).Action(NAMED(OnClickFinished)).Action(NAMED(OnValueChangedAuto));
}

void PopupStory::OnCreate()
{
    ResultWindow::OnCreate();
    sInstance = this;
    // The flag is shared by all who answer, so it is only ever raised here; plain assignment would
    // wipe out another window's yes.
    GlobalSlidingCanvas::StoryPolled.Subscribe(this, [this](bool& isShowing) { isShowing |= IsCanvasActive(); });
}

WindowResult<bool> PopupStory::Open(int group)
{
    const auto& rows = DataManager::Stories().GetStoryListWithGroupID(group);
    // The first row stands for the whole group: it supplies the background here and the season and
    // chapter for the skip log.
    mCurrentProto = rows.at(0);
    // A conversation still running would otherwise go on typing into the same labels as the new
    // one.
    StopAllRoutines();
    WindowResult<bool> result = OpenWindow();
    AnalyticsHelper::LogCustomEvent("Nplay_story_user");
    mObj_Skip->SetActive(true);
    InterfaceExtensionMethods::LoadImageAsync(this, mRaw_BG, BundleNames::Interface_BG,
                                              mCurrentProto->MapResourcePath + "_b", kBackgroundTint);
    mToggle_Auto->SetOn(GameInstance::GameSave().AutoStoryMode);
    Start(CoWaitForConversation(rows));
    return result;
}

// The rows are taken by value because the coroutine outlives the call that starts it.
Routine PopupStory::CoWaitForConversation(ProtoData::StoryProtoDataSet::Rows rows)
{
    for (const Shared<ProtoData::StoryProto>& row : rows)
    {
        // Cleared for each line, or the tap that ended the last one would dismiss this one too.
        mIsClicked = false;
        ShowSpeaker(*row);
        co_await CoWaitForText(row->Content);
    }
    CloseWindow(false);
}

void PopupStory::ShowSpeaker(const ProtoData::StoryProto& row)
{
    mText_Name->SetTextId(row.Name);
    const std::pair<StoryPositionType, Ref<RawImage>> places[] = {{StoryPositionType::Left, mRaw_Left},
                                                                  {StoryPositionType::Center, mRaw_Center},
                                                                  {StoryPositionType::Right, mRaw_Right}};
    for (const auto& [position, place] : places)
    {
        // At most one place stays visible, the one matching the row's position.
        place->Owner().SetActive(position == row.Position && row.ResourcePath != kNoIllustration);
        if (!place->Owner().IsActive())
            continue;
        InterfaceExtensionMethods::LoadImageAsync(this, place, BundleNames::Illust_Stand(), row.ResourcePath,
                                                  place->GetColor());
        // A scale of -1 mirrors the picture, so that the speaker faces the other way.
        place->Owner().SetLocalScale({row.IsReverse() ? -1 : 1, 1, 1});
    }
}

Routine PopupStory::CoWaitForText(int textId)
{
    mContents = StringTable::GetString(textId);
    InterfaceUtility::SetActive({mObj_Next}, false);
    // The counter is a field because OnClickFinished moves it while the loop sleeps. A tap at
    // letter 5 of 20 sets it to 20; the loop wakes, steps to 21 and ends. The bound includes the
    // length itself, so that the last pass shows the whole line.
    for (mCurrentLength = 0; mCurrentLength <= Strings::Length(mContents); ++mCurrentLength)
    {
        mText_Contents->SetText(TypedUpTo(mContents, mCurrentLength));
        co_await Seconds(mIsAutoConversation ? kAutoLetterSeconds : kLetterSeconds);
    }
    // The line is whole: a touch goes on.
    InterfaceUtility::SetActive({mObj_Next}, !mIsAutoConversation);
    // Switching to automatic play while a finished line waits also releases it.
    co_await Until([this] { return mIsClicked || mIsAutoConversation; });
    InterfaceUtility::SetActive({mObj_Next}, false);
    // Automatic play leaves a moment to read the line; a line dismissed by a tap goes on at once.
    if (!mIsClicked)
        co_await Seconds(kAutoLineSeconds);
}

// The first tap completes a line that is still typing, and the next one dismisses it. A tap also
// ends automatic play.
void PopupStory::OnClickFinished()
{
    mToggle_Auto->SetOn(false);
    const int length = Strings::Length(mContents);
    // Must be read before the counter is raised below, or every tap would count as a dismissal.
    mIsClicked = mCurrentLength >= length;
    mCurrentLength = std::max(mCurrentLength, length);
    mText_Contents->SetText(mContents);
}

void PopupStory::OnValueChangedAuto(bool on)
{
    mIsAutoConversation = GameInstance::GameSave().AutoStoryMode = on;
}

void PopupStory::OnClickSkip()
{
    AnalyticsHelper::LogStory(mCurrentProto->SeasonID, mCurrentProto->Chapter, mCurrentProto->ChapterOrder, true);
    // Stopped before closing, so that the conversation cannot later close the window with the
    // answer for a finished story.
    StopAllRoutines();
    CloseWindow(true);
}

Routine PopupStory::IntroGreeting()
{
    InterfaceUtility::SetActive({mObjGreeting}, true);
    const std::string greeting = StringTable::GetString(kGreetingString);
    // Holding a key or the pointer types five letters a step and is asked anew each time. A
    // greeting of 12 letters held throughout shows 0, 5 and 10 letters, then leaves the loop at
    // 15; the line after the loop shows the rest.
    for (int shown = 0; shown <= Strings::Length(greeting); shown += IsAnythingHeld() ? kHurriedLetters : 1)
    {
        InterfaceExtensionMethods::Text(mTextGreeting, Strings::Substring(greeting, 0, shown));
        co_await Seconds(kGreetingLetterSeconds);
    }
    InterfaceExtensionMethods::Text(mTextGreeting, greeting);
    co_await Seconds(kGreetingSeconds);
    InterfaceUtility::SetActive({mObjGreeting}, false);
}
