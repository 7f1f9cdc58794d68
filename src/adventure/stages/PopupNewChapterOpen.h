#pragma once

#include "ui/window/ResultWindow.h"

class Animator;

// Announces that a new area of the map has opened.
class PopupNewChapterOpen : public PopupWindow<>
{
public:
    static void Describe(Members<PopupNewChapterOpen>& m);

    WindowResult<> Open(std::optional<float> timeout = std::nullopt);
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }

private:
    void OnUpdate() override;

    Ref<Animator> mAnimator;
    std::optional<float> mTimeout;
    float mStartTime = 0;
};
