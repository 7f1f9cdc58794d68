/*
 * Registers a popup and describes the parts it is bound to: a list of country rows, each of which
 * describes its own name, flag and rank.
 */
#include "arena/PopupArenaWorldDisplay.h"

#include "arena/PopupArenaLoading.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/overlays/ToastManager.h"
#include "ui/rules/ArenaGrades.h"

REGISTER_COMPONENT(PopupArenaWorldDisplay);

void PopupArenaWorldDisplay::CountryInfo::Describe(Members<CountryInfo>& m)
{
    m.Field(NAMED(mText_Name)).Field(NAMED(mImage_Nation)).Field(NAMED(mText_Rank));
}

void PopupArenaWorldDisplay::Describe(Members<PopupArenaWorldDisplay>& m)
{
    m.Base<WindowBase>().Field(NAMED(mCountryInfo)).Action(NAMED(Close));
}
