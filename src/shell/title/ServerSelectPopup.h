#pragma once

#include "ui/window/ResultWindow.h"

class DropDown;

// Picks one of a list of servers; its answer is the index.
class ServerSelectPopup : public PopupWindow<int>
{
public:
    static void Describe(Members<ServerSelectPopup>& m);

    WindowResult<int> Open(std::vector<std::string> serverNames, int initialIndex);
    void OnBackButton() override {}

private:
    void OnConfirmButton();

    Ref<DropDown> mDropDown;
};
