/*
 * Runs the settings window, where a tab index picks the one page that is open, and implements its
 * language page. Opening the window selects the first tab and opens its page; later clicks on tabs
 * go through RefreshTab. The language page sets up its toggles from the available languages
 * whenever it opens, and a choice goes to the saved options and to the text system together.
 */
#include "shell/settings/GameSettingPopup.h"

#include "core/app/GameInstance.h"
#include "core/assets/BundleManager.h"
#include "core/assets/BundleNames.h"
#include "core/text/LanguageButton.h"
#include "core/text/LocalizationBase.h"
#include "core/text/LocalizationUtility.h"
#include "core/text/StringTable.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "net/NetworkManager.h"
#include "shell/platform/ZidAvezedizAver.h"
#include "ui/controls/TabGroup.h"

#include <fmt/format.h>

REGISTER_COMPONENT(GameSettingTabBase);
REGISTER_COMPONENT(GameSettingTabLanguage);
REGISTER_COMPONENT(GameSettingPopup);

namespace
{
// This platform chooses the language itself.
constexpr std::string_view kFixedLanguagePlatform = "QuellanPlatform";

// False without a platform object, so the language tab stays visible then.
bool IsPlatform(std::string_view name)
{
    const Ref<ZidAvezedizAver> platform = GameInstance::Platform();
    return platform && platform->GetNameForDebug() == name;
}
} // namespace

void GameSettingTabBase::Describe(Members<GameSettingTabBase>& m)
{
    m.Base<DialogBase>();
}

void GameSettingTabLanguage::Describe(Members<GameSettingTabLanguage>& m)
{
    m.Base<GameSettingTabBase>().Field(NAMED(mLanguageTabGroup));
    m.Action(NAMED(OnTabSelected)).Action(NAMED(OnToggleDebugString));
}

// The selection is made silently, so showing the current language does not choose it again. If no
// toggle carries that language, index 0 is selected.
void GameSettingTabLanguage::Open()
{
    GameSettingTabBase::Open();
    int selected = 0;
    for (int i = 0; i < mLanguageTabGroup->ToggleCount(); ++i)
    {
        const Ref<Toggle> toggle = mLanguageTabGroup->GetToggleAtIndex(i);
        const SupportedLanguage language = toggle->Get<LanguageButton>()->Language;
        const bool available = LocalizationUtility::IsAvailable(language);
        toggle->Owner().SetActive(available);
        toggle->Interactable = available;
        if (language == LocalizationBase::Language())
            selected = i;
    }
    mLanguageTabGroup->SelectTabWithoutCallback(selected);
}

void GameSettingTabLanguage::OnTabSelected(int index)
{
    const SupportedLanguage language = mLanguageTabGroup->GetToggleAtIndex(index)->Get<LanguageButton>()->Language;
    GameInstance::OptionSave().SelectedLanguage = language;
    LocalizationBase::SetLanguage(language);
    // Its pictures with text arrive in the background; English ones stand in until then.
    if (NetworkManager::ServerInfo)
        BundleManager::OpenLanguagePictures(NetworkManager::ServerInfo->Cdn);
}

void GameSettingTabLanguage::ToggleDebugString()
{
    // Flipped first and copied afterwards, so that the saved flag equals the live one.
    StringTable::ToggleDebugString();
    GameInstance::OptionSave().IsDebuggingString = StringTable::Debug_String;
}

void GameSettingPopup::Describe(Members<GameSettingPopup>& m)
{
    m.Base<WindowBase>().Field(NAMED(mSettingTabGroup)).Optional(NAMED(mVersionText)).Field(NAMED(mLanguageTab));
    m.Field(NAMED(mTabPages)).Action(NAMED(OnTabClicked)).Action(NAMED(Close));
}

void GameSettingPopup::OnCreate()
{
    PopupWindow<>::OnCreate();
    if (IsPlatform(kFixedLanguagePlatform))
        mLanguageTab->SetActive(false);
}

WindowResult<> GameSettingPopup::Open()
{
    const WindowResult<> result = OpenWindow();
    // The silent selection opens no page, hence the direct call to RefreshTab.
    mSettingTabGroup->SelectTabWithoutCallback(0);
    RefreshTab(0);
    if (mVersionText)
        mVersionText->SetText(
            fmt::format("Ver. {} {}", GameInstance::GameVersion, GameInstance::DevelopmentBuild() ? "Dev" : ""));
    return result;
}

// Pages must be listed in the order of the tabs. The chosen page is opened even if it was open
// before, which loads its values again; an index outside the list closes them all.
void GameSettingPopup::RefreshTab(int index)
{
    for (int i = 0; i < static_cast<int>(mTabPages.size()); ++i)
        if (i == index)
            mTabPages[i]->Open();
        else
            mTabPages[i]->Close();
}
