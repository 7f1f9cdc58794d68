/*
 * Turns a recorded battle into a replay file and stores it under a key, and turns such a key back
 * into the info of a battle to watch. ReplayFiles does the packing, unpacking and addressing; the
 * functions here add the waiting, the logging and the fallback results. A caller learns of a
 * failure from an empty file, a null info or false.
 */
#include "battle/flows/ReplayHelper.h"

#include "battle/flows/BattleManager.h"
#include "battle/model/BattleGroup.h"
#include "battle/model/recording/ReplayStream.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "net/NetworkManager.h"
#include "ui/popups/PopupManager.h"

namespace
{
constexpr int kTextNotLoaded = 3180;
// A recording that takes longer than this to store goes without its key, rather than holding up what follows.
constexpr float kUploadSeconds = 10;
} // namespace

// The wait counts unscaled frame time, so the battle's own speed does not stretch the limit. A
// request that ended in an error and one that ran out of time both reach the abort below.
RoutineOf<bool> ReplayHelper::CoUpload(std::string key, std::string file)
{
    HttpRequest upload = ReplayFiles::Upload(key, std::move(file));
    float waited = 0;
    while (!upload.IsDone() && waited < kUploadSeconds)
    {
        co_await NextFrame();
        waited += Time::UnscaledDelta();
    }
    if (upload.IsSuccess())
        co_return true;
    upload.Abort();
    Log::Warning("The battle's recording was not stored: " + upload.Error());
    co_return false;
}

std::string& ReplayHelper::LastBroadcastKey()
{
    // Made empty on the first call. The reference lets callers write the key as well as read it.
    static std::string sKey;
    return sKey;
}

RoutineOf<Shared<ArenaReplayBattleInfo>> ReplayHelper::CoLoadReplayBattleInfo(std::string key, bool showErrorPopup)
{
    Shared<ArenaReplayBattleInfo> info;
    HttpRequest download = ReplayFiles::PrepareDownload(key);
    // With an empty ReplayURL nothing is sent and nothing is logged, but the info stays null and
    // the popup still opens if asked for.
    if (!ReplayFiles::IsPlainKey(key))
        Log::Warning("A replay key that is no plain name was refused");
    else if (!ReplayFiles::ReplayURL().empty())
    {
        // The callback holds its own shares of both results, so they stay valid for it whatever
        // becomes of this routine's frame.
        auto finished = MakeShared<bool>(false);
        auto body = MakeShared<std::string>();
        co_await NetworkManager::Instance().SendCustomRequest(std::move(download), [=](const HttpRequest& request) {
            *finished = request.IsSuccess();
            if (*finished)
                *body = request.Body();
        });
        if (*finished)
        {
            try
            {
                // A body that can't be decoded ends like a failed download, with a null info.
                info = MakeShared<ArenaReplayBattleInfo>(ReplayFiles::Decode(*body));
            }
            catch (const ReplayFileError& error)
            {
                Log::Warning(error.what());
            }
        }
    }
    if (!info && showErrorPopup)
        co_await PopupManager::Instance()->Open().SetSample(StringConstants::WARNING, kTextNotLoaded).AsyncResult();
    co_return info;
}

std::string ReplayHelper::BuildReplayFile(const ArenaBattleOpponentData& left, const ArenaBattleOpponentData& right,
                                          const BattleGroup& battle)
{
    // The cast gives null both for a battle without a stream and for a stream of another kind.
    const auto recording = std::dynamic_pointer_cast<ReplayStream>(battle.Stream);
    if (!recording)
        return {};
    std::string file;
    try
    {
        // Without a manager the file is still packed, with an empty map name.
        const Ref<BattleManager> manager = BattleManager::Instance();
        file = ReplayFiles::Encode({.PlayerInfo = left.CloneDataForReplay(),
                                    .OpponentInfo = right.CloneDataForReplay(),
                                    .UtcTime = DateTime::UtcNow(),
                                    .Multiplier = battle.DamageMultiplier(),
                                    .MapName = manager ? manager->CurrentBattleSceneName : ""},
                                   recording->GetByteArray());
    }
    catch (const std::exception& error)
    {
        Log::Warning(std::string("The battle's recording could not be packed: ") + error.what());
    }
    // Comes after the bytes were taken, and outside the try so that a failed packing ends the
    // recording too.
    recording->Flush();
    return file;
}

// Without user data the player's name and level keep their defaults; only the nation is filled in.
std::string ReplayHelper::BuildReplayFile(const ArenaBattleOpponentData& opponent, const BattleGroup& battle)
{
    ArenaBattleOpponentData player;
    if (const Shared<UserData>& user = DataManager::UserData())
    {
        player.Name = user->UserName;
        player.level = user->AccountLevel;
    }
    player.Nation = DataManager::AccountNation;
    return BuildReplayFile(player, opponent, battle);
}
