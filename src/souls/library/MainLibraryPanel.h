/*
 * Declares the library window, whose list, large slot and popups all follow the one selected soul.
 */
#pragma once

#include "core/data/records/SoulProto.h"
#include "core/data/records/StageProto.h"
#include "net/messages/RatingMessages.h"
#include "souls/library/LibraryList.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Button;
class DropDown;
class Label;
class TabGroup;
class Toggle;
class LibrarySoulSlot;
class LibraryDetailPopup;
class LibraryDropInfoPopup;
class LibraryIllustPopup;

// Every soul of the game with its pieces, marks, class tabs and sort keys.
class MainLibraryPanel : public PanelWindow<>
{
public:
    static void Describe(Members<MainLibraryPanel>& m);

    // Without a soul this just opens the list; with one, its detail popup opens on top.
    WindowResult<> Open(SoulProtoRef proto = nullptr);
    WindowResult<> OpenWithProto(SoulProtoRef proto);
    // Both mark checks are static and read only the user's data, so they can be asked without a
    // library window.
    static bool HasNewSoul();
    static bool HasUpgradableSoul();
    Ref<LibraryScrollView> ScrollView() const { return mScrollView; }

    void OnSelectSortTab(int characterType);
    void RefreshSort();
    void OnCellClicked(int index);
    void OnOpenDetailPopup();
    void OnOpenUpgradeSoul();
    void OnOpenDropInfoPopup();
    void OnOpenIllustPopup();
    bool Close();
    void OnBackButton() override { Close(); }

private:
    void OnCreate() override;
    void Prepare();
    void Sort(int characterType);
    void Choose(SoulProtoRef proto);
    void SetLeftInfo();
    Routine CoOpenUpgradeSoul();

    // Null until a soul is chosen or the first sorted cell is taken, so the button handlers test
    // it before use.
    SoulProtoRef mSelectedProto;
    Ref<LibraryScrollView> mScrollView;
    Ref<LibrarySoulSlot> mSelectedSoulSlot;
    Ref<Label> mOwnedCountText;
    Ref<DropDown> mSubOrderDropDown;
    Ref<TabGroup> mCharacterTabGroup;
    Ref<Button> mUpgradeButton;
    Ref<LibraryDetailPopup> mDetailPopup;
    Ref<LibraryDropInfoPopup> mDropInfoPopup;
    Ref<LibraryIllustPopup> illustPopup;
    Ref<Toggle> mOrderToggle;
    Ref<Object> mNewMark;
    Ref<Object> mUpgradeMark;
    // The class tab that RefreshSort applies again when only the sort key or direction changes; 0
    // is the tab Prepare selects.
    int mCharacterType = 0;
};
