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

// The application root as every layer sees it: the stored records, the next battle's description, the scene change,
// play time and a restart. `GameRoot` (shell), on the managers' object, is the one implementation: it brings the game
// up and wires the layers together.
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

    virtual void ChangeScene(std::string_view sceneName) = 0;
    // Behind a loading screen, the default one when `canvas` is null. The active scene is not loaded again.
    virtual RoutineHandle ChangeSceneAsync(std::string sceneName, Ref<LoadingBase> canvas = nullptr) = 0;
    // Returns to the logo at the end of the frame.
    virtual void Restart() = 0;

    void StartPlaytimeChecker();
    void StopPlaytimeChecker() { mPlaytimeChecker.Stop(); }
    bool IsStartedPlaytimeChecker() const { return mIsStartedPlaytimeChecker; }
    virtual void ProcessLocalPush() = 0;

    virtual void SaveCustomData(Enumerations::CustomDataType dataType, std::string jsonMessage) = 0;
    // Reads every slot, whichever is named. The callback gets null after a failure.
    virtual void LoadCustomData(Enumerations::CustomDataType dataType,
                                std::function<void(Shared<CustomerDatas>)> callback) = 0;

    // Whether regaining focus syncs with the server.
    bool FocusCheckEnabled = false;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override { QuitGame(); }

    static inline Ref<GameInstance> sInstance;
    static inline bool sIsInitialized = false;
    static inline bool sIsInSceneTransition = false;
    static inline Shared<BattleInfoBase> sNextBattleInfo;

    Ref<ZidAvezedizAver> mPlatform;
    bool mAreRecordsLoaded = false;
    bool mIsStartedPlaytimeChecker = false;

private:
    Routine CoCountPlaytime();

    Ref<Object> mConsole;
    std::optional<ScreenOrientation> mPrevOrientation;
    RoutineHandle mPlaytimeChecker;
    float mSinceRecordsWritten = 0;
};

// Stands beside the root and does nothing.
class GameMessages : public Component
{
};
