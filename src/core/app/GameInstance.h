#pragma once

#include "core/data/enums/AccountEnums.h"
#include "core/log/Debug.h"
#include "core/storage/StoredRecords.h"
#include "engine/scene/Object.h"

struct BattleInfoBase;
struct CustomerDatas;
class LoadingBase;
class ZidAvezedizAver;
enum class ScreenOrientation;

// The application root. It brings the game up, changes scenes, carries the next battle's description, counts play
// time, reacts to pause, focus and quit, and restarts the game. It alone in core/ reaches up to the layers above.
class GameInstance : public Component
{
public:
    static constexpr std::string_view ProductName = "Lanternfall";
    static constexpr std::string_view GameVersion = "2.1.9";

    static void Describe(Members<GameInstance>& m);
    static Ref<GameInstance> Get() { return sInstance; }
    static Ref<ZidAvezedizAver> Platform();

    static GameSaveData& GameSave() { return StoredRecords::Instance().GameSave; }
    static OptionSaveData& OptionSave() { return StoredRecords::Instance().OptionSave; }
    static TutorialSaveData& TutorialSave() { return StoredRecords::Instance().TutorialSave; }
    static void SaveLocalSaveGames();

    // The stored options are applied; the logo waits for it.
    static bool IsInitialized() { return sIsInitialized; }
    static bool IsInSceneTransition() { return sIsInSceneTransition; }
    static const Shared<BattleInfoBase>& NextBattleInfo() { return sNextBattleInfo; }
    static void SetBattleInfo(Shared<BattleInfoBase> info) { sNextBattleInfo = std::move(info); }

    static bool DevelopmentBuild() { return Debug::DevelopmentBuild(); }
    static bool IsDebugMode() { return Debug::IsDebugMode(); }
    static std::string BuildVersion() { return std::string(GameVersion); }
    static void EnableConsoleGUI(bool enable);
    static void QuitGame();

    static inline Event<> OnOrientationChange;
    static inline bool IsShowCheatButtons = true;

    void ChangeScene(std::string_view sceneName);
    // Behind a loading screen, the default one when `canvas` is null. The active scene is not loaded again.
    RoutineHandle ChangeSceneAsync(std::string sceneName, Ref<LoadingBase> canvas = nullptr);
    // Returns to the logo at the end of the frame.
    void Restart();

    void StartPlaytimeChecker();
    void StopPlaytimeChecker() { mPlaytimeChecker.Stop(); }
    bool IsStartedPlaytimeChecker() const { return mIsStartedPlaytimeChecker; }
    void ProcessLocalPush();

    void SaveCustomData(Enumerations::CustomDataType dataType, std::string jsonMessage);
    // Reads every slot, whichever is named. The callback gets null after a failure.
    void LoadCustomData(Enumerations::CustomDataType dataType, std::function<void(Shared<CustomerDatas>)> callback);

    // Whether regaining focus syncs with the server.
    bool FocusCheckEnabled = false;

private:
    void OnCreate() override;
    void OnStart() override { Start(CoStart()); }
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override { QuitGame(); }

    Routine CoStart();
    void SetPlatform();
    Routine CoFinishStart();
    void ApplySaveGames();
    Routine CoEndSceneChange();
    Routine CoChangeScene(std::string sceneName, Ref<LoadingBase> canvas);
    Routine CoRestart();
    Routine CoCountPlaytime();
    Routine CoFocus();
    Routine CoSaveCustomData(Enumerations::CustomDataType dataType, std::string jsonMessage);
    Routine CoLoadCustomData(std::function<void(Shared<CustomerDatas>)> callback);

    static inline Ref<GameInstance> sInstance;
    static inline bool sIsInitialized = false;
    static inline bool sIsInSceneTransition = false;
    static inline Shared<BattleInfoBase> sNextBattleInfo;

    Ref<Object> mConsole;
    Ref<ZidAvezedizAver> mPlatform;
    RoutineHandle mPlatformInitialization;
    std::optional<ScreenOrientation> mPrevOrientation;
    RoutineHandle mCoFocus;
    RoutineHandle mPlaytimeChecker;
    bool mAreRecordsLoaded = false;
    bool mIsStartedPlaytimeChecker = false;
};

// Stands beside the root and does nothing.
class GameMessages : public Component
{
};
