#pragma once

#include "core/containers/ComponentSingleton.h"
#include "engine/runtime/DateTime.h"

struct DispatchData;

// Plain numbers, since a dispatch's notification is `FinishDispatch` plus the dispatch's id.
namespace LocalPushID
{
inline constexpr int OpenArenaBox = 101;
inline constexpr int OpenColloseumBox = 201;
inline constexpr int FinishDispatch = 301;
inline constexpr int RestoreBP = 401;
inline constexpr int Out24Hours = 501;
inline constexpr int Out72Hours = 601;
} // namespace LocalPushID

// Schedules what the phone shows while the game is away. The due dates, all in UTC, are kept in the key-value store,
// and the schedule is rebuilt from them whenever the game goes to the background.
class LocalPushHelper : public ComponentSingleton<LocalPushHelper>
{
public:
    // Nothing needs doing before the first notification.
    void InitLocalPushUse() {}
    void RegisterLocalPush();

    // An empty title stands for the game's name.
    void SendLocalPush(int64_t delaySeconds, int id, std::string message, std::string title = {});
    void CancelLocalPush(int id);
    void CancelAllLocalPush();

    bool IsLocalPushExist(int id) const;
    void SavePushData(int id, DateTime dueDate);
    void DeleteLocalPush(int id);
    void DeleteAllLocalPush();

    void ParseDispatchIDs();
    // A dispatch that is already remembered keeps its first date.
    void AddDispatchID(int dispatchId, DateTime dueDate);
    // Stores the list.
    void RefreshDispatchIDs();
    // Forgets the dispatches that the server no longer lists.
    void RefreshDispatchIDs(const std::vector<Shared<DispatchData>>& running);
    void RegisterDispatchPush();
    void CancelDispatchPush(int dispatchId) { CancelLocalPush(LocalPushID::FinishDispatch + dispatchId); }
    void CancelAllDispatchPush();
    void DeleteAllDispatchPushInfo() { RefreshDispatchIDs({}); }

    std::vector<int> DispatchIDs;

private:
    void OnCreate() override;
    void RegisterBoxPush(int id, int textId, bool isWanted);
    void RegisterBattlePointPush();
    void RegisterReminder(int id, int hours, int textId);
    void ForgetDispatch(int dispatchId);
};
