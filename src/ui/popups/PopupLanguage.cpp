/*
 * Lets the player pick a language from tabs and applies each pick at once, storing it in the
 * options and switching the texts. Opening the window counts as a pick of the preselected tab.
 */
#include "ui/popups/PopupLanguage.h"

#include "core/storage/StoredRecords.h"
#include "core/text/LanguageButton.h"
#include "core/text/LocalizationBase.h"
#include "engine/ui/Toggle.h"
#include "ui/controls/TabGroup.h"

REGISTER_COMPONENT(PopupLanguage);

namespace
{
constexpr int kPreselectedTab = 4;
}

void PopupLanguage::Describe(Members<PopupLanguage>& m)
{
    m.Base<WindowBase>().Field(NAMED(mLanguageTabGroup)).Action(NAMED(OnClickedNation)).Action(NAMED(OnClickedOk));
}

WindowResult<> PopupLanguage::Open()
{
    const WindowResult<> result = OpenWindow();
    mLanguageTabGroup->SelectTab(kPreselectedTab);
    // Applies the tab's language explicitly, so that the stored choice matches the highlighted tab
    // from the start.
    OnClickedNation(kPreselectedTab);
    return result;
}

void PopupLanguage::OnClickedNation(int index)
{
    // The tab's position means nothing by itself; the language comes from the LanguageButton that
    // each toggle has to carry.
    const SupportedLanguage language = mLanguageTabGroup->GetToggleAtIndex(index)->Get<LanguageButton>()->Language;
    StoredRecords::Instance().OptionSave.SelectedLanguage = language;
    LocalizationBase::SetLanguage(language);
}
