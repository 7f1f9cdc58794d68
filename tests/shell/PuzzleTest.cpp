/*
 * Plays the block puzzle on its board of hexagonal columns, from the geometry of neighbours to
 * swaps, refills, goals and stones. The fixture opens a new puzzle for each test and reaches the
 * board, the geometry and the game state through shared manager instances. Swaps are made by real
 * drags, after a search of the board for a pair that does or does not match. Because a move plays
 * out over several frames, the tests wait for the state to return to idle before they read the
 * board.
 */
#include "engine/platform/Screen.h"
#include "engine/ui/UiRect.h"
#include "shell/puzzle/BlockGame.h"
#include "shell/puzzle/BlockManager.h"
#include "shell/puzzle/BlockPieces.h"
#include "shell/puzzle/BlockRules.h"
#include "tests/support/game/ScreenFixture.h"

using enum GAME_DIRECTION;

namespace
{
// The six directions in which cells touch. The enumeration has further values, such as
// LEFT_BOTTOM_BOTTOM, which do not lead to a touching cell.
constexpr GAME_DIRECTION kNeighbours[] = {TOP, RIGHT_TOP, RIGHT_BOTTOM, LEFT_BOTTOM, BOTTOM, LEFT_TOP};

GAME_DIRECTION Opposite(GAME_DIRECTION direction)
{
    switch (direction)
    {
    case TOP: return BOTTOM;
    case BOTTOM: return TOP;
    case RIGHT_TOP: return LEFT_BOTTOM;
    case LEFT_BOTTOM: return RIGHT_TOP;
    case RIGHT_BOTTOM: return LEFT_TOP;
    // Serves LEFT_TOP, and would also catch values outside the six neighbours, so callers pass
    // those six alone.
    default: return RIGHT_BOTTOM;
    }
}

class Puzzle : public ScreenFixture
{
protected:
    Puzzle() { OpenPuzzle(); }

    void OpenPuzzle()
    {
        // Within this fixture the name Screen means this member, which is why the engine's class
        // is written with a leading :: further down.
        Screen = Make<BlockGame>("blockGame");
        Player.RunFrames(2);
    }

    static BlockManager& Board() { return BlockManager::Instance(); }
    static BlockUtilManager& Geometry() { return BlockUtilManager::Instance(); }
    static GAME_STATE State() { return BlockGameManager::Instance().GameState; }
    static BLOCK_COLOR ColorAt(CellKey key) { return Board().GetItemBlockByMatrix(key)->BlockColor(); }

    // Whether swapping the two blocks would make a match, leaving the board as it was.
    static bool SwapMatches(CellKey a, CellKey b)
    {
        // Only the two entries in the dictionary trade places; the blocks themselves do not move.
        // Both cells must hold a block, since indexing a missing key would add an entry to the
        // board.
        auto& blocks = Board().DicItemBlock;
        std::swap(blocks[a], blocks[b]);
        const bool matches = Geometry().IsChangeDestoryBlock(a, b);
        std::swap(blocks[a], blocks[b]);
        return matches;
    }

    // The first pair of neighbouring blocks whose swap does, or does not, make a match.
    static std::pair<CellKey, CellKey> FindSwap(bool matching)
    {
        for (const auto& [key, block] : Board().DicItemBlock)
            for (const GAME_DIRECTION direction : kNeighbours)
            {
                const CellKey other = Geometry().GetPosbyMatrixDirection(direction, key);
                // The test for a block comes first, as the neighbour may lie off the board. It
                // also keeps the swap check from adding a key to the dictionary while this loop
                // walks it.
                if (Board().IsHaveItemBlockMatrix(other) && SwapMatches(key, other) == matching)
                    return {key, other};
            }
        throw std::runtime_error("No such swap on the board");
    }

    static Vec2 PointOf(CellKey key)
    {
        const Vec2 point = Board().GetItemBlockByMatrix(key)->GetRect().ScreenRect().Center();
        // The rectangle's y and the pointer's y run in opposite directions, so the value is taken
        // from the screen's height: on a screen 720 high, 100 becomes 620.
        return {point.x, static_cast<float>(::Screen::Instance().Height()) - point.y};
    }

    void DragBlock(CellKey from, CellKey to) { Player.Drag(PointOf(from), PointOf(to)); }

    static int EmptyCells()
    {
        return static_cast<int>(std::ranges::count_if(
            Board().DicBgBlock, [](const auto& cell) { return !Board().IsHaveItemBlockMatrix(cell.first); }));
    }

    Ref<BlockGame> Screen;
};
} // namespace

TEST_F(Puzzle, NeighboursFollowTheHexagonalColumns)
{
    struct Case
    {
        GAME_DIRECTION Direction;
        CellKey From;
        CellKey To;
    };
    // Column 4 is the centre, and the columns get shorter on both sides of it. A step down and
    // away from the centre lowers the row, {4, 1} to {5, 0}, while a step down towards it keeps
    // the row, {3, 1} to {4, 1}. Row 0 lies off the board, and MAX, which is no direction, gives
    // {0, 0}.
    for (const auto& [direction, from, to] :
         {Case{LEFT_BOTTOM, {4, 1}, {3, 0}}, Case{RIGHT_BOTTOM, {4, 1}, {5, 0}}, Case{RIGHT_TOP, {3, 1}, {4, 2}},
          Case{RIGHT_BOTTOM, {3, 1}, {4, 1}}, Case{LEFT_BOTTOM_BOTTOM, {5, 3}, {4, 2}},
          Case{LEFT_BOTTOM_BOTTOM, {3, 3}, {2, 1}}, Case{MAX, {3, 3}, {0, 0}}})
    {
        const CellKey found = Geometry().GetPosbyMatrixDirection(direction, from);
        EXPECT_EQ(found, to) << from.Column << "," << from.Row << " gave " << found.Column << "," << found.Row;
    }
    for (const auto& [key, cell] : Board().DicBgBlock)
        for (const GAME_DIRECTION direction : kNeighbours)
        {
            const CellKey neighbour = Geometry().GetPosbyMatrixDirection(direction, key);
            // A step and its opposite must lead back to the start. Neighbours off the board are
            // left out.
            if (Board().IsHaveBgBlockMatrix(neighbour))
                EXPECT_EQ(Geometry().GetPosbyMatrixDirection(Opposite(direction), neighbour), key);
        }
}

TEST_F(Puzzle, TheFirstLayoutFillsTheBoardWithoutAMatch)
{
    EXPECT_EQ(State(), GAME_STATE::IDLE);
    // The seven columns hold 3, 4, 5, 6, 5, 4 and 3 blocks, which makes 30.
    EXPECT_EQ(Board().DicItemBlock.size(), 30);
    for (const auto& [key, block] : Board().DicItemBlock)
    {
        EXPECT_NE(block->BlockColor(), BLOCK_COLOR::TOP);
        EXPECT_FALSE(Geometry().IsDestoryBlock(key, block->BlockColor()));
    }
    Shot("puzzle");
}

TEST_F(Puzzle, ADragThatMatchesDestroysAndTheBoardRefills)
{
    const auto [from, to] = FindSwap(true);
    const int goalsBefore = Screen->GoalCount(0) + Screen->GoalCount(1) + Screen->GoalCount(2) + Screen->GoalCount(3);
    DragBlock(from, to);
    // Makes sure that the drag has started something; otherwise the wait below would end at once
    // on an untouched board.
    EXPECT_NE(State(), GAME_STATE::IDLE);
    Player.WaitUntil([] { return State() == GAME_STATE::IDLE; }, "the board to rest");
    EXPECT_EQ(EmptyCells(), 0);
    EXPECT_EQ(Board().DicItemBlock.size(), 30);
    EXPECT_LT(Screen->GoalCount(0) + Screen->GoalCount(1) + Screen->GoalCount(2) + Screen->GoalCount(3), goalsBefore);
    for (const auto& [key, block] : Board().DicItemBlock)
    {
        // Refilling moves blocks between cells, so the dictionary's key, the block's own key and
        // its place on the screen must agree again.
        EXPECT_EQ(block->Key(), key);
        EXPECT_EQ(Vec2(block->Owner().LocalPosition()), Vec2(Geometry().GetBgBlockPosbyMatrix(key)));
    }
    Shot("puzzle-refilled");
}

TEST_F(Puzzle, ASwapThatMatchesNothingIsTakenBack)
{
    const auto [from, to] = FindSwap(false);
    const BLOCK_COLOR fromColor = ColorAt(from);
    const BLOCK_COLOR toColor = ColorAt(to);
    const Ref<ItemBlock> pressed = Board().GetItemBlockByMatrix(from);
    Player.Press(PointOf(from));
    EXPECT_EQ(Board().ClickBlock, pressed);
    // One press tries one swap.
    Player.MoveTo(PointOf(to));
    // Reaching the neighbour has already used up the press, before the button is released.
    EXPECT_FALSE(Board().ClickBlock);
    Player.Release();
    Player.WaitUntil([] { return State() == GAME_STATE::IDLE; }, "the board to rest");
    EXPECT_EQ(ColorAt(from), fromColor);
    EXPECT_EQ(ColorAt(to), toColor);
    // Equal colours could also come from another block of the same colour, so the block itself is
    // compared.
    EXPECT_EQ(Board().GetItemBlockByMatrix(from), pressed);
    EXPECT_EQ(Vec2(pressed->Owner().LocalPosition()), Vec2(Geometry().GetBgBlockPosbyMatrix(from)));
}

TEST_F(Puzzle, TheRefillPlansAnEmptyBoardFromTheCentreOutward)
{
    for (const auto& [key, cell] : Board().DicBgBlock)
        cell->SetEmpty(true);
    const std::vector<CellKey> planned = Geometry().GetEmptyBlockList();
    // The order goes by the row plus the column's distance from 4. {4, 1} comes first with 1, then
    // {3, 1}, {5, 1} and {4, 2} with 2, and so on up to 6. Within one sum the left columns come
    // first, then the right ones, both from the outside in, and the centre column last.
    const std::vector<CellKey> expected{{4, 1}, {3, 1}, {5, 1}, {4, 2}, {2, 1}, {3, 2}, {6, 1}, {5, 2}, {4, 3}, {1, 1},
                                        {2, 2}, {3, 3}, {7, 1}, {6, 2}, {5, 3}, {4, 4}, {1, 2}, {2, 3}, {3, 4}, {7, 2},
                                        {6, 3}, {5, 4}, {4, 5}, {1, 3}, {2, 4}, {3, 5}, {7, 3}, {6, 4}, {5, 5}, {4, 6}};
    EXPECT_EQ(planned, expected);
    const std::vector<Vec3>* route = Board().GetMoveListbyMatrix({1, 1});
    ASSERT_TRUE(route);
    std::vector<Vec3> cells;
    // The route enters at the centre column and runs down the slope to its goal. These four cells
    // share the sum 4 in the order above: 4+0, 3+1, 2+2 and 1+3.
    for (const CellKey key : {CellKey{4, 4}, {3, 3}, {2, 2}, {1, 1}})
        cells.push_back(Geometry().GetBgBlockPosbyMatrix(key));
    EXPECT_EQ(*route, cells);
}

TEST_F(Puzzle, GoalsStopAtZeroAndASecondPuzzleStartsAfresh)
{
    // A goal starts at 12, so the last eight of these twenty steps fall on a goal already at zero.
    for (int i = 0; i < 20; ++i)
        Screen->SubtractScore(0, 1);
    EXPECT_EQ(Screen->GoalCount(0), 0);
    for (int goal = 1; goal < 4; ++goal)
        for (int i = 0; i < 12; ++i)
            Screen->SubtractScore(goal, 1);
    EXPECT_FALSE(Player.IsVisible("blockGame/Goals"));
    EXPECT_TRUE(Player.IsVisible(Driver::Text("Goal Complete")));
    // A goal that the screen does not show.
    Screen->SubtractScore(4, 1);

    // The managers outlive the screen. Without clearing them, the second puzzle would find the
    // first one's cells, state and goals; the counts below must be those of a new game.
    Screen->Owner().Destroy();
    Player.RunFrames(2);
    OpenPuzzle();
    EXPECT_EQ(Board().DicBgBlock.size(), 30);
    EXPECT_EQ(State(), GAME_STATE::IDLE);
    EXPECT_EQ(Screen->GoalCount(0), 12);
}

TEST_F(Puzzle, ARedBlockAtTheEdgeMatchesAloneAndAStoneTakesTwoHits)
{
    // Cells without a block read as red, so red at the top of the centre column is a line with the sky.
    const int goal = Screen->GoalCount(0);
    Board().GetItemBlockByMatrix({4, 6})->SetColor(BLOCK_COLOR::RED);
    // Entering this state by hand runs the match check without a swap.
    BlockGameManager::Instance().ChangeState(GAME_STATE::DESTORY_CHECK);
    Player.WaitUntil([] { return State() == GAME_STATE::IDLE; }, "the board to rest");
    EXPECT_LT(Screen->GoalCount(0), goal);
    EXPECT_EQ(EmptyCells(), 0);

    const CellKey stone{4, 5};
    // The colour TOP makes the block a stone, which forms no match of its own and is hit when a
    // block beside it is destroyed.
    Board().GetItemBlockByMatrix(stone)->SetColor(BLOCK_COLOR::TOP);
    EXPECT_FALSE(Geometry().IsDestoryBlock(stone, BLOCK_COLOR::TOP));
    Board().ListDestroyBlock = {{4, 6}};
    BlockActionManager::Instance().CheckSpecialBlockDestroy();
    // The stone at {4, 5} lies directly under the destroyed {4, 6}, so it is added behind it.
    EXPECT_EQ(Board().ListDestroyBlock, (std::vector<CellKey>{{4, 6}, stone}));
    Board().ClearDestroyBlock();
    // The first removal takes one life and leaves the stone standing with 1. The second takes the
    // block away and marks its cell empty, which is what the refill goes by.
    Board().RemoveItemBlock(stone);
    ASSERT_TRUE(Board().IsHaveItemBlockMatrix(stone));
    EXPECT_EQ(Board().GetItemBlockByMatrix(stone)->BlockLife(), 1);
    Board().RemoveItemBlock(stone);
    EXPECT_FALSE(Board().IsHaveItemBlockMatrix(stone));
    EXPECT_TRUE(Board().GetBgBlockByMatrix(stone)->IsEmpty());
}
