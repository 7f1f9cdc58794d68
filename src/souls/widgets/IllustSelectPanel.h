#pragma once

#include "ui/window/ResultWindow.h"

// Lets the player choose the style of the souls' pictures, toon or fantasy; it is left only by choosing.
class IllustSelectPanel : public PanelWindow<>
{
public:
    static constexpr float kShowSeconds = 0.5f;

    static void Describe(Members<IllustSelectPanel>& m);
    static Ref<IllustSelectPanel> Instance() { return sInstance; }

    WindowResult<> Open();
    void OnSelectAnime() { Choose(true); }
    void OnSelectFantasy() { Choose(false); }
    void Close();
    void OnBackButton() override {}

private:
    void OnCreate() override;
    void Choose(bool toon);
    Routine CoShow();

    Ref<Object> AnimationRoot;
    static inline Ref<IllustSelectPanel> sInstance;
};
