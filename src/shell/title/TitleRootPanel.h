#pragma once

#include "core/assets/PatchPresenter.h"
#include "core/storage/LoginInfo.h"
#include "ui/window/WindowBase.h"

class AgreementPopup;
class Label;
class LoginTypeSelectPopup;
class OpeningScenePanel;
class ProgressBar;
class SoundClip;
namespace NetworkMessages
{
struct LoginResponse;
struct VersionResponse;
} // namespace NetworkMessages

// The root of the title scene. It leads from the version check through terms, platform login, patch, notices and game
// login to the touch that starts the game.
class TitleRootPanel : public RootPanelBase
{
public:
    // Where a pass of the sequence begins. A step that fails asks for another pass, which skips the steps before it.
    class TitleProcess
    {
    public:
        enum class Step
        {
            VersionAndServerCheck,
            Initial,
            InternetCheck,
            FetchServerList,
            Agreement,
            LoginType,
            SelectServer,
            Patch,
            Login
        };

        void Start() { ShouldRestart = false; }
        void Restart(Step step);
        bool CanRun(Step step) const { return !ShouldRestart && step >= mStartStep; }

        bool ShouldRestart = false;

    private:
        Step mStartStep = Step::Initial;
    };

    static void Describe(Members<TitleRootPanel>& m);

    // An empty text hides the status line.
    void SetStatusText(std::string text);

private:
    using Step = TitleProcess::Step;
    using VersionAnswer = Shared<NetworkMessages::VersionResponse>;

    void OnCreate() override;
    void ShowCopyright();
    void OnAfterAdd() override;
    void OnUpdate() override;

    Routine CoStartTitleProcess();
    Routine CoPrepare();
    Routine CoTellUnwritableFiles();
    // These three give false, or null, when the game cannot be played and the sequence ends on the title.
    RoutineOf<bool> CoRunPass();
    RoutineOf<VersionAnswer> CoCheckVersion();
    RoutineOf<bool> CoShowNotices(VersionAnswer version);
    Routine CoShowAgreement();
    Routine CoSelectLoginType();
    Routine CoDownloadAssetBundle();
    Routine CoDownloadLanguagePictures();
    PatchProgress PatchBar() const;
    Routine CoLoginGameServer();
    Routine CoEnterAccount(Shared<NetworkMessages::LoginResponse> answer);
    Routine CoWaitForTouch();
    void LeaveTitle();

    Ref<ProgressBar> mLoadingBar;
    Ref<Label> mStatusText;
    Ref<Object> mStatusTextRoot;
    Ref<Label> mCopyrightText;
    Ref<Object> mTouchScreenObject;
    Ref<Object> mLogo;
    std::shared_ptr<SoundClip> mStartGame;
    Ref<AgreementPopup> mAgreementPopup;
    Ref<LoginTypeSelectPopup> mLoginTypeSelectPanel;
    // The animated background, where the scene has one.
    Ref<OpeningScenePanel> mOpeningScenePanel;

    TitleProcess mTitleProcess;
    LoginInfo mTempLoginInfo;
    // The platform's proof of this sign-in, which only the login request carries.
    std::string mSignInProof;
};
