#pragma once

#include "core/containers/ComponentSingleton.h"
#include "shell/puzzle/BlockEnums.h"

// The state of one game of the puzzle. Each change runs its step at once, and steps chain into further changes.
class BlockGameManager : public ComponentSingleton<BlockGameManager>
{
public:
    void ChangeState(GAME_STATE state);
    void Reset();

    GAME_STATE GameState = GAME_STATE::NONE;
    // Points count only once the board has first come to rest.
    bool ScoreStart = false;
};

// What moves blocks: the first layout, swaps, matches and their destruction, the falls and the refill.
class BlockActionManager : public ComponentSingleton<BlockActionManager>
{
public:
    static constexpr float kSpawnSeconds = 0.2f;

    // Waits until no block moves, then calls back; a newer wait cancels an older one.
    void BlockMoveFinished(std::function<void()> callback);
    void MakeInitItemBlock();
    void ChangeBlock(CellKey source, CellKey destination, bool reset);
    void ChangeItemBlock(CellKey source, CellKey destination);
    void CheckDestoryBlock();
    void CheckSpecialBlockDestroy();
    void DestroyItemBlock();
    void ReArrangementBlock();
    void ReArrangementMoveDown();
    void ReArrangementMoveDownOther();
    void DropBlockItem();
    void StopMakeBlock();
    void Reset();

private:
    Routine UpdateCheckMoveFinish(std::function<void()> callback);
    Routine MakeDropItemBlock();
    // Moves the noted blocks to their new keys once a walk of the map has ended.
    void MoveKeys(const std::vector<std::pair<CellKey, CellKey>>& moves);

    RoutineHandle mMakeBlock;
    RoutineHandle mWaitForRest;
    int mRefills = 0;
    int mWaits = 0;
};
