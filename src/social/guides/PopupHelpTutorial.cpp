/*
 * Shows short picture guides one page at a time, opened by other code through
 * StoryScreens::HelpOpener. Open() takes the pages of a help type from a fixed table and shows the
 * first; the prev and next handlers step from mCurrentIndex through ShowPage(), which alone writes
 * that index. The opener goes through Instance(), so OnCreate() must have run before a guide is
 * asked for.
 */
#include "social/guides/PopupHelpTutorial.h"

#include "battle/story/StoryScreens.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "ui/images/ImageLoading.h"

REGISTER_COMPONENT(PopupHelpTutorial);

namespace
{
using Enumerations::HelpTutorialType;

const bool kRegistered =
    StoryScreens::HelpOpener.Fill([](HelpTutorialType type) { return PopupHelpTutorial::Instance()->Open(type); });
using Page = PopupHelpTutorial::Page;

const OrderedMap<HelpTutorialType, std::vector<Page>> kPages = {
    {HelpTutorialType::FirstOpenMakeItem, {{"craft", 90064, 0}}},
    {HelpTutorialType::FirstOpenDismantle,
     {{"dismantle0_0", 3271, 1}, {"dismantle0_1", 3272, 1}, {"dismantle1", 90066, 0}}},
    {HelpTutorialType::FirstOpenDispatch, {{"dispatch1", 90065, 0}}},
    {HelpTutorialType::FirstOpenInfinityTower, {{"tower1", 90062, 0}}},
    {HelpTutorialType::FirstOpenSoulTabRune, {{"rune1", 90071, 0}, {"rune2", 90072, 0}}},
};
} // namespace

void PopupHelpTutorial::Describe(Members<PopupHelpTutorial>& m)
{
    m.Base<WindowBase>().Field(NAMED(mRaw_Resource)).Field(NAMED(mText_Contents)).Field(NAMED(mText_Contents1));
    m.Field(NAMED(mContents)).Field(NAMED(mObj_Prev)).Field(NAMED(mObj_Next));
    m.Action(NAMED(OnClickPrev)).Action(NAMED(OnClickNext));
}

void PopupHelpTutorial::OnCreate()
{
    ResultWindow::OnCreate();
    sInstance = this;
}

WindowResult<> PopupHelpTutorial::Open(HelpTutorialType type)
{
    WindowResult<> result = OpenWindow();
    InterfaceExtensionMethods::StartUIAnimation(*this, *Get<Animator>(), false);
    // at() throws for a type with no entry, so the type is looked for first. mPages only views the
    // vector inside kPages, which lives as long as the program.
    if (kPages.contains(type))
        mPages = kPages.at(type);
    ShowPage(0);
    return result;
}

void PopupHelpTutorial::ShowPage(int index)
{
    // Prev on page 0 asks for -1 and next on the last page asks for the count; both are ignored
    // here.
    if (index < 0 || index >= std::ssize(mPages))
        return;
    mCurrentIndex = index;
    const Page& page = mPages[index];
    InterfaceExtensionMethods::LoadImageAsync(this, mRaw_Resource, BundleNames::Story, page.Picture);
    for (int layout = 0; layout < std::ssize(mContents); ++layout)
        mContents[layout]->SetActive(layout == page.Layout);
    (page.Layout == 0 ? mText_Contents : mText_Contents1)->SetTextId(page.CaptionId);
    // With three pages, index 0 shows only next, index 1 both and index 2 only prev; a single page
    // shows neither.
    mObj_Prev->SetActive(index > 0);
    mObj_Next->SetActive(index + 1 < std::ssize(mPages));
}

void PopupHelpTutorial::Close()
{
    GameInstance::SaveLocalSaveGames();
    // Pictures load asynchronously, so the old one would still be up at the next opening until the
    // new one arrives.
    mRaw_Resource->SetTexture(nullptr);
    CloseWindow();
}
