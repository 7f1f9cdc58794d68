#pragma once

#include "ui/window/ResultWindow.h"

class TabGroup;

// The choice of language at the first start. Only its button closes it.
class PopupLanguage : public PopupWindow<>
{
public:
    static void Describe(Members<PopupLanguage>& m);

    WindowResult<> Open();
    void Close() { CloseWindow(); }
    void OnBackButton() override {}

private:
    void OnClickedNation(int index);
    void OnClickedOk() { Close(); }

    Ref<TabGroup> mLanguageTabGroup;
};
