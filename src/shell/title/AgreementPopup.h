#pragma once

#include "shell/platform/WebPageHandler.h"
#include "ui/window/ResultWindow.h"

class Label;

// The names are folders of the documents' addresses.
enum class ContractType
{
    Service,
    Personal
};
ENUM_NAMES(ContractType, Service, Personal)

// Shows the terms of service and the privacy policy, and stays until the player accepts them.
class AgreementPopup : public PopupWindow<>, public IWebViewCloseListener
{
public:
    static void Describe(Members<AgreementPopup>& m);

    WindowResult<> Open() { return OpenWindowAnimated(); }
    // Back closes an open document, never the terms themselves.
    void OnBackButton() override;
    void WebViewClosed() override { Viewer->SetActive(false); }

private:
    void OnClickServiceContractView() { ShowContract(ContractType::Service); }
    void OnClickPrivacyContractView() { ShowContract(ContractType::Personal); }
    void OnClickCloseContractViewer();
    void OnClickAllSigned();

    void ShowContract(ContractType type);
    Routine CoLoadContract(ContractType type);
    // Leaves `_lang` empty when it fails.
    Routine LoadLang();
    void OpenContractPage(ContractType type);

    Ref<Object> Viewer;
    Ref<Label> ViewerTitle;
    Ref<Object> mViewerError;
    Ref<UiRect> mTargetRect;
    Ref<WebPageHandler> mWebHandler;

    std::string _lang;
    RoutineHandle mLoading;
};
