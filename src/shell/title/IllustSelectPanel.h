#pragma once

#include "ui/window/ResultWindow.h"

// Lets the player choose between toon and fantasy illustrations; it can be left only by choosing.
class IllustSelectPanel : public PanelWindow<>
{
public:
    static void Describe(Members<IllustSelectPanel>& m);
    static Ref<IllustSelectPanel> Instance() { return sInstance; }

    WindowResult<> Open();
    void Close();
    void OnBackButton() override {}

private:
    void OnCreate() override;
    void OnSelectAnime() { Select(true); }
    void OnSelectFantasy() { Select(false); }
    void Select(bool isToon);
    Routine CoShowContent();

    static inline Ref<IllustSelectPanel> sInstance;

    Ref<Object> AnimationRoot;
};
