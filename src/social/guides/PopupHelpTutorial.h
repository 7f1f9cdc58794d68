/*
 * Declares the picture guide window, whose state is a view of the current guide's pages and the
 * index of the one on screen.
 */
#pragma once

#include "core/data/enums/NavigationEnums.h"
#include "ui/window/ResultWindow.h"

#include <span>

class Label;
class RawImage;

// A few pictures with captions that explain one feature.
class PopupHelpTutorial : public PopupWindow<>
{
public:
    struct Page
    {
        const char* Picture;
        int CaptionId;
        // Index into mContents; 0 puts the caption in mText_Contents, other values in
        // mText_Contents1.
        int Layout;
    };

    static Ref<PopupHelpTutorial> Instance() { return sInstance; }
    static void Describe(Members<PopupHelpTutorial>& m);

    WindowResult<> Open(Enumerations::HelpTutorialType type);
    void Close();
    void OnBackButton() override { Close(); }

private:
    void OnCreate() override;
    void OnClickPrev() { ShowPage(mCurrentIndex - 1); }
    void OnClickNext() { ShowPage(mCurrentIndex + 1); }
    void ShowPage(int index);

    static inline Ref<PopupHelpTutorial> sInstance;

    Ref<RawImage> mRaw_Resource;
    Ref<Label> mText_Contents;
    Ref<Label> mText_Contents1;
    // The caption layouts, by number.
    std::vector<Ref<Object>> mContents;
    Ref<Object> mObj_Prev;
    Ref<Object> mObj_Next;

    // Does not own the pages: whatever it views must outlive the window's use of it.
    std::span<const Page> mPages;
    int mCurrentIndex = 0;
};
