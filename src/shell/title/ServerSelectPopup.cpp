/*
 * Fills a drop-down with server names and returns the index that stands in it on confirmation.
 */
#include "shell/title/ServerSelectPopup.h"

#include "engine/ui/DropDown.h"

REGISTER_COMPONENT(ServerSelectPopup);

void ServerSelectPopup::Describe(Members<ServerSelectPopup>& m)
{
    m.Base<WindowBase>().Field(NAMED(mDropDown)).Action(NAMED(OnConfirmButton));
}

WindowResult<int> ServerSelectPopup::Open(std::vector<std::string> serverNames, int initialIndex)
{
    mDropDown->SetOptions(std::move(serverNames));
    // Set after the options, because the index refers to the new list.
    mDropDown->SetValue(initialIndex);
    return OpenWindow();
}

void ServerSelectPopup::OnConfirmButton()
{
    CloseWindow(mDropDown->Value());
}
