/*
 * Shows two legal documents in a web view and closes once the player accepts. Opening a document
 * starts CoLoadContract, which first finds a language the server has, through LoadLang and
 * ChooseLanguage, and then opens the page over mTargetRect. The language found stays in `_lang`
 * for later documents, while mLoading holds the one load that may be under way.
 */
#include "shell/title/AgreementPopup.h"

#include "core/app/GameInstance.h"
#include "core/assets/BundleDownload.h"
#include "core/text/LocalizationBase.h"
#include "core/text/StringConstants.h"
#include "engine/io/Http.h"
#include "engine/reflect/Json.h"
#include "engine/ui/Label.h"
#include "shell/platform/ZidAvezedizAver.h"
#include "ui/overlays/ToastManager.h"

REGISTER_COMPONENT(AgreementPopup);

namespace
{

std::string TermsAddress(std::string_view name)
{
    return BundleDownload::Address(GameInstance::Platform()->TermsUrl(), name);
}

// The wanted language if it is listed, else the first; empty when the list is of no use.
std::string ChooseLanguage(const std::string& listJson, const std::string& wanted)
{
    try
    {
        const auto names = Json::Read<std::vector<std::string>>(listJson);
        // With a list of two names and the second one wanted, the second is returned; a wanted
        // name that is missing falls through to the first.
        if (std::ranges::count(names, wanted) > 0)
            return wanted;
        // The first entry comes from the server, so it must name a known language before it goes
        // into an address.
        if (!names.empty() && ParseEnum<SupportedLanguage>(names.front()))
            return names.front();
    }
    catch (const JsonError& error)
    {
        Debug::LogError(error.what());
    }
    return {};
}
} // namespace

void AgreementPopup::Describe(Members<AgreementPopup>& m)
{
    m.Base<WindowBase>().Field(NAMED(Viewer)).Field(NAMED(ViewerTitle)).Field(NAMED(mViewerError));
    m.Field(NAMED(mTargetRect)).Field(NAMED(mWebHandler));
    m.Action(NAMED(OnClickServiceContractView)).Action(NAMED(OnClickPrivacyContractView));
    m.Action(NAMED(OnClickCloseContractViewer)).Action(NAMED(OnClickAllSigned));
}

void AgreementPopup::ShowContract(ContractType type)
{
    ViewerTitle->SetTextId(type == ContractType::Service ? StringConstants::SERVICES : StringConstants::PERSONAL_INFO);
    mViewerError->SetActive(false);
    Viewer->SetActive(true);
    // An earlier load still waiting on the list would otherwise open its own document over the one
    // now chosen.
    mLoading.Stop();
    mLoading = Start(CoLoadContract(type));
}

Routine AgreementPopup::CoLoadContract(ContractType type)
{
    co_await LoadLang();
    if (_lang.empty())
        mViewerError->SetActive(true);
    else
        OpenContractPage(type);
}

Routine AgreementPopup::LoadLang()
{
    // A language found once is kept; after a failure `_lang` is still empty, so the next document
    // asks again.
    if (!_lang.empty())
        co_return;
    const std::string wanted = EnumName(LocalizationBase::Language());
    const HttpRequest list = HttpRequest::Get(TermsAddress("SupportedLanguage.txt"));
    co_await list;
    if (list.IsSuccess())
        _lang = ChooseLanguage(list.Body(), wanted);
}

void AgreementPopup::OpenContractPage(ContractType type)
{
    mWebHandler->OpenWebPage(TermsAddress(fmt::format("{}/{}.html", EnumName(type), _lang)),
                             WebViewMargins::Around(*mTargetRect), this);
}

void AgreementPopup::OnBackButton()
{
    if (Viewer->IsActive())
        OnClickCloseContractViewer();
}

void AgreementPopup::OnClickCloseContractViewer()
{
    // The load is stopped first, or it could open a page after the viewer has been closed.
    mLoading.Stop();
    mWebHandler->CloseWebpage();
    Viewer->SetActive(false);
}

void AgreementPopup::OnClickAllSigned()
{
    CloseWindow();
    ToastManager::Show(StringTable::GetFormatString(StringConstants::TOAST_PUSH_AGREE,
                                                    {{"Date", DateTime::Now().ToString("yyyy. MM. dd")}}));
}
