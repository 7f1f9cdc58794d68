/*
 * Declares the soul detail popup, its header and the base class of its pages. The popup holds the
 * prototype and drives the pages through the virtual Open and Close, so a page gets its soul anew
 * at each opening.
 */
#pragma once

#include "core/data/records/SoulProto.h"
#include "core/data/records/StageProto.h"
#include "net/messages/RatingMessages.h"
#include "souls/library/LibrarySoulSlot.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Button;
class Image;
class Label;
class RawImage;
class TabGroup;

// A page of the detail popup.
class LibraryDetailDialogBase : public DialogBase
{
public:
    static void Describe(Members<LibraryDetailDialogBase>& m);
    // An override should call this base version, as the review board does; otherwise isOpened
    // stays false and UpdateCanvasOnceMore would hide the page.
    virtual void Open(SoulProtoRef proto);
    virtual void Close();
    void UpdateCanvasOnceMore() { SetActiveCanvas(isOpened); }

protected:
    bool isOpened = false;
};

// The soul's header: illustration, element, class, grade and name.
class LibrarySoulInfo : public UiComponent
{
public:
    static void Describe(Members<LibrarySoulInfo>& m);
    void Setup(SoulProtoRef proto);

private:
    SoulProtoRef mSoulProto;
    Ref<RawImage> mIllustImage;
    Ref<Image> mAttribugeBG;
    Ref<Image> mClassTypeIcon;
    // May be unset; Setup then skips the grade picture.
    Ref<Image> mGradeText;
    std::vector<Ref<Object>> mObj_Stars;
    Ref<Label> mNameText;
};

// A soul in depth, owned or not, on pages.
class LibraryDetailPopup : public PopupWindow<>
{
public:
    enum class DetailTabType
    {
        Info,
        Board,
        Synergy,
        Costume,
    };
    static void Describe(Members<LibraryDetailPopup>& m);
    WindowResult<> Open(SoulProtoRef proto);
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }
    void OnValueChangedTab(int index);
    void OnOpenUpgradeSoul();
    void OnOpenSummonSoul();
    // Index last given to OnValueChangedTab, starting at 0.
    int CurrentIndex = 0;

private:
    SoulProtoRef mProto;
    Ref<LibrarySoulInfo> mSoulInfo;
    // A page's position here is the tab index that opens it.
    std::vector<Ref<LibraryDetailDialogBase>> mDetailBase;
    Ref<TabGroup> mTabGroup;
    Ref<Button> mUpgradeButton;
    Ref<Button> mSummonButton;
};
