#pragma once

#include "engine/scene/Object.h"
#include "ui/format/TextOrId.h"

#include <optional>

class InputGroup;
class Label;

// A short message over everything, which fades by itself and takes no input. It comes with <SceneOverlay/>; in a scene
// without one, nothing shows.
class ToastManager : public Component
{
public:
    static void Describe(Members<ToastManager>& m);
    static Ref<ToastManager> Instance() { return sInstance; }

    // Stays for that many seconds of game time, and replaces the toast that is showing.
    static void Show(TextOrId message, float displayTime = 1);
    // Shows or hides it at once, with no timing.
    static void ShowMessage(bool show, std::string message);

    void ShowToast(bool show, std::string message);

private:
    void OnCreate() override;
    Routine CoShowToast(std::string message, float displayTime);
    void Place();

    static inline Ref<ToastManager> sInstance;

    Ref<InputGroup> mCanvasGroup;
    Ref<Label> mToastText;
    std::optional<Vec2> mHomeAnchor;
};
