/*
 * Runs the puzzle as a chain of states: ChangeState records a state and calls the action for it,
 * and that action leads on to the next state. After the first layout the loop is refill, match
 * check, destruction, falls and refill again, until a check lists nothing and the board goes idle.
 * A player's swap that matches enters the same loop at the match check. Steps that move blocks
 * hand over through BlockMoveFinished, so the following state starts after the motion has ended.
 * The block map, the cells' empty flags and the destroy list carry the data between steps.
 */
#include "shell/puzzle/BlockRules.h"

#include "core/sound/SoundManager.h"
#include "engine/runtime/Random.h"
#include "shell/puzzle/BlockGame.h"
#include "shell/puzzle/BlockManager.h"
#include "shell/puzzle/BlockPieces.h"

using enum GAME_DIRECTION;

REGISTER_COMPONENT(BlockGameManager);
REGISTER_COMPONENT(BlockActionManager);

namespace
{
constexpr std::string_view kBlockTemplate = "BlockItem";
constexpr GAME_DIRECTION kNeighbours[] = {TOP, RIGHT_TOP, RIGHT_BOTTOM, LEFT_BOTTOM, BOTTOM, LEFT_TOP};
// The goal that a destroyed colour lowers: red and blue share the first.
constexpr int kTopGoal = 4;

// The first layout, by column from the left and row from the bottom; it holds no match.
constexpr int kFirstLayout[7][6] = {{4, 1, 2},       {3, 4, 0, 1}, {3, 2, 0, 4, 1}, {2, 4, 3, 0, 1, 2},
                                    {4, 3, 1, 2, 4}, {4, 0, 1, 2}, {3, 4, 2}};

std::vector<std::pair<CellKey, Ref<ItemBlock>>> Snapshot(const OrderedMap<CellKey, Ref<ItemBlock>>& blocks)
{
    return {blocks.begin(), blocks.end()};
}

BlockManager& Board()
{
    return BlockManager::Instance();
}

BlockUtilManager& Geometry()
{
    return BlockUtilManager::Instance();
}

void PlaySound(EffectSoundType sound)
{
    if (const Ref<SoundManager> manager = SoundManager::Instance())
        manager->PlayUISound(sound);
}

// Gives null when the template cannot be loaded or carries no ItemBlock, so callers test the
// result. Placing the block and entering it in the map are left to the caller.
Ref<ItemBlock> MakeBlock(BLOCK_COLOR color, CellKey key)
{
    const Ref<BlockGame> screen = Geometry().GameScene;
    const Ref<Object> made =
        BlockUtilManager::LoadTemplateOrigTransform(kBlockTemplate, screen ? screen->ItemBlockParent : nullptr);
    const Ref<ItemBlock> block = made ? made->Get<ItemBlock>() : nullptr;
    if (block)
        block->InitData(color, key.Column, key.Row, BLOCK_TYPE::NORMAL);
    return block;
}
} // namespace

// The step runs inside this call, so one ChangeState can nest in another: GAME_START has become
// DROP before the outer call returns. GameState is written before the switch, since a later write
// would cover the newer state.
void BlockGameManager::ChangeState(GAME_STATE state)
{
    // GAME_END holds until Reset. A wait or refill still running may ask for its next state, and
    // the chain stops here.
    if (GameState == GAME_STATE::GAME_END)
        return;
    GameState = state;
    BlockActionManager& actions = BlockActionManager::Instance();
    switch (state)
    {
    case GAME_STATE::IDLE: ScoreStart = true; break;
    case GAME_STATE::INIT_BLOCK: actions.MakeInitItemBlock(); break;
    case GAME_STATE::GAME_START: ChangeState(GAME_STATE::DROP); break;
    case GAME_STATE::DROP: actions.DropBlockItem(); break;
    case GAME_STATE::DESTORY_CHECK: actions.CheckDestoryBlock(); break;
    case GAME_STATE::DESTROY_BLOCK: actions.DestroyItemBlock(); break;
    case GAME_STATE::REARRANGEMENT: actions.ReArrangementBlock(); break;
    default: break;
    }
}

void BlockGameManager::Reset()
{
    GameState = GAME_STATE::NONE;
    ScoreStart = false;
}

void BlockActionManager::BlockMoveFinished(std::function<void()> callback)
{
    mWaitForRest.Stop();
    // The wait may end at once, and its callback start a newer one, which is the one to keep.
    const int wait = ++mWaits;
    RoutineHandle handle = Start(UpdateCheckMoveFinish(std::move(callback)));
    // If wait 1 ends inside Start and its callback begins wait 2, that one has stored its own
    // handle. Back here 1 differs from 2, and the finished handle is dropped.
    if (wait == mWaits)
        mWaitForRest = handle;
}

// Looks before it first suspends, so a board at rest calls back without waiting for a frame. Map
// entries without a block count as resting.
Routine BlockActionManager::UpdateCheckMoveFinish(std::function<void()> callback)
{
    const auto isMoving = [] {
        return std::ranges::any_of(Board().DicItemBlock, [](const auto& entry) {
            return entry.second && entry.second->State() == BLOCK_STATE::MOVE;
        });
    };
    while (isMoving())
        co_await EndOfFrame();
    callback();
}

// Keys start at 1 and the table at 0: cell (2, 3) reads kFirstLayout[1][2], which is colour 0. A
// key outside columns 1 to 7 or rows 1 to 6 throws instead of reading past the table. The blocks
// are placed without a move, so GAME_START needs no wait.
void BlockActionManager::MakeInitItemBlock()
{
    for (const auto& [key, cell] :
         std::vector<std::pair<CellKey, Ref<BgBlock>>>(Board().DicBgBlock.begin(), Board().DicBgBlock.end()))
    {
        if (key.Column < 1 || key.Column > 7 || key.Row < 1 || key.Row > 6)
            throw std::logic_error("The puzzle's first layout has no cell there");
        const Ref<ItemBlock> block =
            MakeBlock(static_cast<BLOCK_COLOR>(kFirstLayout[key.Column - 1][key.Row - 1]), key);
        if (!block)
            continue;
        block->Owner().SetLocalPosition(Geometry().GetBgBlockPosbyMatrix(key));
        Board().AddItemBlock(key, block);
    }
    BlockGameManager::Instance().ChangeState(GAME_STATE::GAME_START);
}

// Swaps two blocks, then starts the match check or swaps them back. With reset true this is the
// way back: no match is tested and the game goes to IDLE, which ends the recursion.
void BlockActionManager::ChangeBlock(CellKey source, CellKey destination, bool reset)
{
    if (!Board().IsHaveItemBlockMatrix(source) || !Board().IsHaveItemBlockMatrix(destination))
        return;
    ChangeItemBlock(source, destination);
    if (reset)
    {
        BlockMoveFinished([] { BlockGameManager::Instance().ChangeState(GAME_STATE::IDLE); });
        return;
    }
    // Tested once the map holds the swapped blocks, while they still travel; the callback keeps
    // the answer until they arrive.
    const bool matched = Geometry().IsChangeDestoryBlock(source, destination);
    BlockMoveFinished([this, matched, source, destination] {
        if (matched)
            BlockGameManager::Instance().ChangeState(GAME_STATE::DESTORY_CHECK);
        else
            ChangeBlock(source, destination, true);
    });
}

// Needs a block at both keys, which ChangeBlock has checked. Both are fetched before the map is
// written, or the second lookup could find the block just put there.
void BlockActionManager::ChangeItemBlock(CellKey source, CellKey destination)
{
    const Ref<ItemBlock> from = Board().GetItemBlockByMatrix(source);
    const Ref<ItemBlock> to = Board().GetItemBlockByMatrix(destination);
    from->MoveBlock({Geometry().GetBgBlockPosbyMatrix(destination)}, ItemBlock::kMoveSpeed);
    to->MoveBlock({Geometry().GetBgBlockPosbyMatrix(source)}, ItemBlock::kMoveSpeed);
    from->SetMatrix(destination);
    to->SetMatrix(source);
    Board().DicItemBlock[source] = to;
    Board().DicItemBlock[destination] = from;
}

// Completes the destroy list before a block is removed, so that one match cannot break up another
// that shares a block with it.
void BlockActionManager::CheckDestoryBlock()
{
    BlockManager& board = Board();
    board.ClearCheckBlock();
    for (const auto& [key, block] : board.DicItemBlock)
        board.AddCheckBlock(key, block);
    board.ClearDestroyBlock();
    for (const auto& [key, block] : board.DicDestroyCheckBlock)
        if (block && Geometry().IsDestoryBlock(key, block->BlockColor()))
            board.AddDestoryBlock(key);
    board.ClearCheckBlock();
    CheckSpecialBlockDestroy();
    BlockGameManager::Instance().ChangeState(board.ListDestroyBlock.empty() ? GAME_STATE::IDLE
                                                                            : GAME_STATE::DESTROY_BLOCK);
}

// Adds the TOP blocks that touch a listed block of another colour. The loop reaches the added
// entries too, but skips them as TOP, so destruction does not spread from one TOP to the next.
void BlockActionManager::CheckSpecialBlockDestroy()
{
    std::vector<CellKey>& listed = Board().ListDestroyBlock;
    // Goes by index because push_back may reallocate the vector and invalidate iterators.
    for (size_t i = 0; i < listed.size(); ++i)
    {
        const Ref<ItemBlock> block = Board().GetItemBlockByMatrix(listed[i]);
        if (!block || block->BlockColor() == BLOCK_COLOR::TOP)
            continue;
        for (const GAME_DIRECTION direction : kNeighbours)
        {
            const CellKey neighbour = Geometry().GetPosbyMatrixDirection(direction, listed[i]);
            const Ref<ItemBlock> special = Board().GetItemBlockByMatrix(neighbour);
            // A TOP beside two listed blocks is added once, so its goal drops by 1 and not by 2.
            if (special && special->BlockColor() == BLOCK_COLOR::TOP && std::ranges::count(listed, neighbour) == 0)
                listed.push_back(neighbour);
        }
    }
}

void BlockActionManager::DestroyItemBlock()
{
    const Ref<BlockGame> screen = Geometry().GameScene;
    for (const CellKey key : std::vector(Board().ListDestroyBlock))
    {
        // Apart from TOP, colours 0 and 1 lower goal 0, colour 2 lowers goal 1 and colour 3 goal
        // 2; max keeps colour 0 from giving -1. The colour is read before the block leaves the
        // map.
        if (const Ref<ItemBlock> block = Board().GetItemBlockByMatrix(key); block && screen)
            screen->SubtractScore(block->BlockColor() == BLOCK_COLOR::TOP
                                      ? kTopGoal
                                      : std::max(static_cast<int>(block->BlockColor()) - 1, 0),
                                  1);
        Board().RemoveItemBlock(key);
    }
    PlaySound(EffectSoundType::BlockDestroy);
    Board().ClearDestroyBlock();
    BlockGameManager::Instance().ChangeState(GAME_STATE::REARRANGEMENT);
}

// Takes the blocks out first and puts them back afterwards. With moves from row 3 to 2 and from
// row 2 to 1 in one column, a single pass could overwrite the block in row 2 before picking it up.
// The source keys must hold blocks.
void BlockActionManager::MoveKeys(const std::vector<std::pair<CellKey, CellKey>>& moves)
{
    std::vector<std::pair<CellKey, Ref<ItemBlock>>> moved;
    for (const auto& [from, to] : moves)
    {
        moved.emplace_back(to, Board().GetItemBlockByMatrix(from));
        Board().DicItemBlock.erase(from);
    }
    for (const auto& [to, block] : moved)
    {
        block->SetMatrix(to);
        Board().AddItemBlock(to, block);
    }
}

void BlockActionManager::ReArrangementBlock()
{
    Board().SortItemBlock();
    ReArrangementMoveDown();
}

// Lets blocks fall straight down. The empty flags change during the walk, so they already show the
// earlier falls when the next block is measured, while the map keeps its old keys until MoveKeys.
// The order of the walk therefore matters, and the map is sorted beforehand.
void BlockActionManager::ReArrangementMoveDown()
{
    std::vector<std::pair<CellKey, CellKey>> moves;
    for (const auto& [key, block] : Snapshot(Board().DicItemBlock))
    {
        const CellKey reached = Geometry().GetMoveMatrixbyDirection(BOTTOM, key);
        if (reached == key)
            continue;
        Board().GetBgBlockByMatrix(key)->SetEmpty(true);
        Board().GetBgBlockByMatrix(reached)->SetEmpty(false);
        moves.emplace_back(key, reached);
        block->MoveBlock({Geometry().GetBgBlockPosbyMatrix(reached)}, ItemBlock::kMoveSpeed);
    }
    MoveKeys(moves);
    BlockMoveFinished([this] { ReArrangementMoveDownOther(); });
}

// Second part of the fall: a block tries down-left, from there down-right, and then straight down.
// A leg that cannot move gives back its start, so p1 equal to key means no step to the left.
void BlockActionManager::ReArrangementMoveDownOther()
{
    Board().SortItemBlock();
    std::vector<std::pair<CellKey, CellKey>> moves;
    for (const auto& [key, block] : Snapshot(Board().DicItemBlock))
    {
        const CellKey p1 = Geometry().GetMoveMatrixbyDirection(LEFT_BOTTOM, key);
        const CellKey p2 = Geometry().GetMoveMatrixbyDirection(RIGHT_BOTTOM, p1);
        const CellKey p3 = Geometry().GetMoveMatrixbyDirection(BOTTOM, p2);
        if (p3 == key)
            continue;
        // Holds just the legs that moved: if p1 equals key and p3 equals p2, the route is the
        // single point p2.
        std::vector<Vec3> route;
        for (const auto& [before, after] : {std::pair{key, p1}, {p1, p2}, {p2, p3}})
            if (after != before)
                route.push_back(Geometry().GetBgBlockPosbyMatrix(after));
        Board().GetBgBlockByMatrix(key)->SetEmpty(true);
        Board().GetBgBlockByMatrix(p3)->SetEmpty(false);
        moves.emplace_back(key, p3);
        block->MoveBlock(std::move(route), ItemBlock::kMoveSpeed);
    }
    MoveKeys(moves);
    BlockMoveFinished([] { BlockGameManager::Instance().ChangeState(GAME_STATE::DROP); });
}

// With no cell to fill, the refill runs through without a pause, and the chain may return here
// before Start does. The count then keeps the newer handle.
void BlockActionManager::DropBlockItem()
{
    mMakeBlock.Stop();
    const int refill = ++mRefills;
    RoutineHandle handle = Start(MakeDropItemBlock());
    if (refill == mRefills)
        mMakeBlock = handle;
}

// The cells are listed before the first block is made, so blocks added during the pauses do not
// alter the plan. A pause follows each cell, the last included: five cells take 5 x 0.2 = 1 second
// before the wait for rest begins.
Routine BlockActionManager::MakeDropItemBlock()
{
    const std::vector<CellKey> planned = Geometry().GetEmptyBlockList();
    for (const CellKey key : planned)
    {
        const auto color = static_cast<BLOCK_COLOR>(Random::Range(1, 5));
        if (const Ref<ItemBlock> block = MakeBlock(color, key))
        {
            if (const std::vector<Vec3>* route = Board().GetMoveListbyMatrix(key))
                block->MoveBlock(*route, ItemBlock::kMoveSpeed);
            Board().AddItemBlock(key, block);
        }
        co_await Seconds(kSpawnSeconds);
    }
    BlockMoveFinished([] { BlockGameManager::Instance().ChangeState(GAME_STATE::DESTORY_CHECK); });
}

void BlockActionManager::StopMakeBlock()
{
    mMakeBlock.Stop();
    mMakeBlock = {};
}

// Cancels the refill and the pending callback, so neither can push the state on. The counters may
// keep their values, as they serve only to tell a newer start from an older one.
void BlockActionManager::Reset()
{
    StopMakeBlock();
    mWaitForRest.Stop();
    mWaitForRest = {};
}
