#pragma once

#include "shell/loading/LoadingCanvas.h"

class Image;
struct Sprite;
class Label;
class ProgressBar;

// The ordinary loading screen: a random illustration, its tip and a bar.
class DefaultLoading : public LoadingBase
{
public:
    static void Describe(Members<DefaultLoading>& m);

    void ShowLoadingCanvas() override;
    void HideLoadingCavnas() override;

private:
    void OnCreate() override;
    Routine CoWaitAsyncOperation(Shared<SceneLoad> operation, float min, float max) override;

    Ref<Image> LoadingImg;
    std::shared_ptr<Sprite> mTemplatePicture;
    Ref<Label> LoadingText;
    Ref<ProgressBar> mProgressLoadingBar;
    // A template may introduce a character; this screen keeps those parts hidden.
    std::vector<Ref<Object>> mCharacterElements;
};
