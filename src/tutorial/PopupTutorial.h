#pragma once

#include "core/data/enums/NavigationEnums.h"
#include "ui/window/ResultWindow.h"

#include <functional>

class Label;
class RawImage;
class UiRect;

// The guide character with a line of advice, an arrow at what it is about, and a yes or no.
class PopupTutorial : public PopupWindow<bool>
{
public:
    using Callback = std::function<void(bool)>;

    static Ref<PopupTutorial> Instance() { return sInstance; }
    static void Describe(Members<PopupTutorial>& m);

    WindowResult<bool> Open(int textId, Callback action = {});
    // The guide of a kind of event. No kind has a guide of its own yet, so this answers no at once and shows nothing.
    static WindowResult<bool> OpenTutorial(Enumerations::TutorialType type, Ref<UiRect> target, Callback action = {});
    void ShowArrow(UiRect& target);
    // Where the arrow must stand to point at the centre of the target.
    Vec2 GetPosition(UiRect& target) const;
    // Opens the screen that a guide is about.
    static void GotoPanel(Enumerations::TutorialType type);

    void OnBackButton() override { Close(false); }

private:
    void OnCreate() override;
    void OnClickYes();
    void OnClickNo() { Close(false); }
    void Close(bool answer);

    static inline Ref<PopupTutorial> sInstance;

    Ref<Object> mObj_Background;
    Ref<UiRect> mPopupRoot;
    Ref<UiRect> mImage_Arrow;
    Ref<RawImage> mGuideCharacter;
    Ref<Label> mText_Contents;
    Callback mOnCompleteCallback;
};
