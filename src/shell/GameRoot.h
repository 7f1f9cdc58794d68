#pragma once

#include "core/app/GameInstance.h"

// The application root. It brings the game up, changes scenes behind the loading screen, reacts to pause, focus and
// quit, and restarts the game; it alone wires every layer together.
class GameRoot final : public GameInstance
{
public:
    static void Describe(Members<GameRoot>& m);

    void ChangeScene(std::string_view sceneName) override;
    RoutineHandle ChangeSceneAsync(std::string sceneName, Ref<LoadingBase> canvas = nullptr) override;
    void Restart() override;
    void ProcessLocalPush() override;
    void SaveCustomData(Enumerations::CustomDataType dataType, std::string jsonMessage) override;
    void LoadCustomData(Enumerations::CustomDataType dataType,
                        std::function<void(Shared<CustomerDatas>)> callback) override;

private:
    void OnCreate() override;
    void OnStart() override { Start(CoStart()); }
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    Routine CoStart();
    void SetPlatform();
    Routine CoFinishStart();
    void ApplySaveGames();
    Routine CoEndSceneChange();
    Routine CoChangeScene(std::string sceneName, Ref<LoadingBase> canvas);
    Routine CoRestart();
    Routine CoFocus();
    Routine CoSaveCustomData(Enumerations::CustomDataType dataType, std::string jsonMessage);
    Routine CoLoadCustomData(std::function<void(Shared<CustomerDatas>)> callback);

    RoutineHandle mPlatformInitialization;
    RoutineHandle mCoFocus;
};
