/*
 * Keeps the puzzle's hexagonal board in registries keyed by cell and answers the questions that
 * moving, matching and refilling ask of it. The BgBlocks must be registered first, since the
 * column heights counted there decide which cells are neighbours. Step turns a direction into a
 * neighbouring cell, and the matching and refill queries build on it through
 * GetPosbyMatrixDirection. A cell's empty flag is kept apart from the block registry, so adding
 * and removing a block updates both. GetEmptyBlockList changes state although it is const: it
 * claims the cells it fills and stores their routes for GetMoveListbyMatrix to hand out.
 */
#include "shell/puzzle/BlockManager.h"

#include "core/log/Debug.h"
#include "engine/io/Assets.h"
#include "engine/scene/Template.h"
#include "shell/puzzle/BlockGame.h"
#include "shell/puzzle/BlockPieces.h"

#include <stdexcept>

using enum GAME_DIRECTION;

namespace
{
constexpr CellKey kEntryCell{4, 1};
constexpr int kCentreColumn = 4;
// Below a sharp-edged swipe the x of a direction counts as straight up or down.
constexpr float kVerticalSector = 0.5f;
} // namespace

void BlockManager::AddBgBlock(Ref<BgBlock> cell)
{
    const CellKey key = cell->Key();
    // Thrown before the count changes, so a column's height stays equal to the number of its
    // cells.
    if (DicBgBlock.contains(key))
        throw std::logic_error(fmt::format("Two cells of the puzzle at {}, {}", key.Column, key.Row));
    ++DicColumnCnt[key.Column];
    DicBgBlock.emplace(key, std::move(cell));
}

void BlockManager::AddItemBlock(CellKey key, Ref<ItemBlock> block)
{
    // A key already taken keeps its block: the new one is not stored and the cell's flag stays as
    // it was.
    if (!DicItemBlock.emplace(key, std::move(block)).second)
        return;
    if (const Ref<BgBlock> cell = GetBgBlockByMatrix(key))
        cell->SetEmpty(false);
}

// Takes one hit on a cell. A TOP block with life 2 drops to 1 and stays, so its cell remains
// occupied; the next call removes it. Other colours go at the first call, whatever their life.
void BlockManager::RemoveItemBlock(CellKey key)
{
    const Ref<ItemBlock> block = GetItemBlockByMatrix(key);
    if (!IsHaveItemBlockMatrix(key))
        return;
    if (block && block->BlockColor() == BLOCK_COLOR::TOP && block->BlockLife() >= 2)
    {
        block->SetBlockLife(block->BlockLife() - 1);
        return;
    }
    if (const Ref<BgBlock> cell = GetBgBlockByMatrix(key))
        cell->SetEmpty(true);
    if (block)
        block->DestroyObj();
    DicItemBlock.erase(key);
}

// The entries are copied out, sorted by row and put back, because the map hands them out in the
// order of insertion.
void BlockManager::SortItemBlock()
{
    std::vector<std::pair<CellKey, Ref<ItemBlock>>> entries(DicItemBlock.begin(), DicItemBlock.end());
    std::ranges::stable_sort(entries, {}, [](const auto& entry) { return entry.first.Row; });
    DicItemBlock.clear();
    for (auto& [key, block] : entries)
        DicItemBlock.emplace(key, std::move(block));
}

// The cells keep their empty flags here; AllEmptyBgBlock resets those.
void BlockManager::ClearItemBlock()
{
    for (const auto& [key, block] : DicItemBlock)
        if (block)
            block->DestroyObj();
    DicItemBlock.clear();
}

void BlockManager::AllEmptyBgBlock()
{
    for (const auto& [key, cell] : DicBgBlock)
        if (cell)
            cell->SetEmpty(true);
}

// Null when no route is stored. The pointer leads into the registry, so it must not be kept across
// ClearMoveList, which GetEmptyBlockList calls first.
const std::vector<Vec3>* BlockManager::GetMoveListbyMatrix(CellKey key) const
{
    const auto found = DicMovelist.find(key);
    return found == DicMovelist.end() ? nullptr : &found->second;
}

// Drops the references without destroying the objects, unlike ClearItemBlock.
void BlockManager::Reset()
{
    DicBgBlock.clear();
    DicItemBlock.clear();
    DicDestroyCheckBlock.clear();
    ListDestroyBlock.clear();
    DicMovelist.clear();
    DicColumnCnt.clear();
    ClickBlock = nullptr;
}

COLUMN_COMPARE BlockUtilManager::GetCompareColumn(int standard, int target) const
{
    const auto& counts = BlockManager::Instance().DicColumnCnt;
    const int mine = ValueOr(counts, standard);
    const int theirs = ValueOr(counts, target);
    return mine > theirs ? COLUMN_COMPARE::BIG : mine < theirs ? COLUMN_COMPARE::SMALL : COLUMN_COMPARE::SAME;
}

// A slanted step keeps the row number unless it goes up into a taller column or down into a
// shorter one. With column 4 taller than column 3, RIGHT_TOP from (3, 2) gives (4, 3) and
// RIGHT_BOTTOM gives (4, 2). The result may lie off the board.
CellKey BlockUtilManager::Step(GAME_DIRECTION direction, CellKey key) const
{
    const auto [c, r] = key;
    const auto taller = [this](int column, int than) { return GetCompareColumn(column, than) == COLUMN_COMPARE::BIG; };
    switch (direction)
    {
    case TOP: return {c, r + 1};
    case BOTTOM: return {c, r - 1};
    case RIGHT_TOP: return taller(c + 1, c) ? CellKey{c + 1, r + 1} : CellKey{c + 1, r};
    case RIGHT_BOTTOM: return taller(c, c + 1) ? CellKey{c + 1, r - 1} : CellKey{c + 1, r};
    case LEFT_BOTTOM: return taller(c, c - 1) ? CellKey{c - 1, r - 1} : CellKey{c - 1, r};
    case LEFT_TOP: return taller(c - 1, c) ? CellKey{c - 1, r + 1} : CellKey{c - 1, r};
    default: return kNoCell;
    }
}

CellKey BlockUtilManager::GetPosbyMatrixDirection(GAME_DIRECTION direction, CellKey key) const
{
    // The cells two steps away, as their two steps.
    static const std::map<GAME_DIRECTION, std::pair<GAME_DIRECTION, GAME_DIRECTION>> kTwoSteps{
        {LEFT_TOP_TOP, {LEFT_TOP, TOP}},
        {RIGHT_TOP_TOP, {RIGHT_TOP, TOP}},
        {LEFT_BOTTOM_BOTTOM, {LEFT_BOTTOM, BOTTOM}},
        {RIGHT_BOTTOM_BOTTOM, {RIGHT_BOTTOM, BOTTOM}},
        {TOP_TOP, {TOP, TOP}},
        {BOTTOM_BOTTOM, {BOTTOM, BOTTOM}},
        {LEFT_TOP_LEFT_TOP, {LEFT_TOP, LEFT_TOP}},
        {LEFT_BOTTOM_LEFT_BOTTOM, {LEFT_BOTTOM, LEFT_BOTTOM}},
        {RIGHT_TOP_RIGHT_TOP, {RIGHT_TOP, RIGHT_TOP}},
        {RIGHT_BOTTOM_RIGHT_BOTTOM, {RIGHT_BOTTOM, RIGHT_BOTTOM}},
        {LEFT_TOP_LEFT_BOTTOM, {LEFT_TOP, LEFT_BOTTOM}},
        {LEFT_BOTTOM_LEFT_TOP, {LEFT_BOTTOM, LEFT_TOP}},
        {RIGHT_TOP_RIGHT_BOTTOM, {RIGHT_TOP, RIGHT_BOTTOM}},
        {RIGHT_BOTTOM_RIGHT_TOP, {RIGHT_BOTTOM, RIGHT_TOP}}};
    // With column 4 taller than its neighbours, RIGHT_TOP_RIGHT_BOTTOM from (3, 2) goes by (4, 3)
    // to (5, 2).
    if (const auto steps = kTwoSteps.find(direction); steps != kTwoSteps.end())
        return Step(steps->second.second, Step(steps->second.first, key));
    return Step(direction, key);
}

Vec3 BlockUtilManager::GetBgBlockPosbyMatrix(CellKey key) const
{
    const Ref<BgBlock> cell = BlockManager::Instance().GetBgBlockByMatrix(key);
    if (!cell)
        return Vec3(0);
    const Vec3 offset = GameScene ? GameScene->GetPosByColumn(key.Column) : Vec3(0);
    return cell->Owner().LocalPosition() + offset;
}

// A cell off the board counts as not empty, which is what ends the searches at the edges.
bool BlockUtilManager::IsEmptyMovePossible(CellKey key) const
{
    const Ref<BgBlock> cell = BlockManager::Instance().GetBgBlockByMatrix(key);
    return cell && cell->IsEmpty();
}

bool BlockUtilManager::IsEmptyMoveDownPossible(CellKey key) const
{
    return std::ranges::any_of(std::array{LEFT_BOTTOM, RIGHT_BOTTOM, BOTTOM}, [&](GAME_DIRECTION below) {
        return IsEmptyMovePossible(GetPosbyMatrixDirection(below, key));
    });
}

// Slides from the cell in one direction as far as empty cells go, and returns the start itself
// when the first step is blocked.
CellKey BlockUtilManager::GetMoveMatrixbyDirection(GAME_DIRECTION direction, CellKey key) const
{
    for (;;)
    {
        const CellKey next = GetPosbyMatrixDirection(direction, key);
        // The centre column fills only from above.
        if (direction != BOTTOM && next.Column == kCentreColumn && key.Column != kCentreColumn)
            return key;
        if (!IsEmptyMovePossible(next))
            return key;
        key = next;
    }
}

BLOCK_COLOR BlockUtilManager::GetColorByDirection(GAME_DIRECTION direction, CellKey key) const
{
    const Ref<ItemBlock> block = BlockManager::Instance().GetItemBlockByMatrix(GetPosbyMatrixDirection(direction, key));
    return block ? block->BlockColor() : BLOCK_COLOR::RED;
}

// Expects a unit vector with y upward: an x under 0.5 is then within 30 degrees of the vertical.
// (0.3, 0.95) gives TOP and (0.8, -0.6) gives RIGHT_BOTTOM. A level swipe lies between two
// neighbours and gives NONE, which leads to kNoCell.
GAME_DIRECTION BlockUtilManager::GetDirectionbyPos(Vec2 direction)
{
    const float x = direction.x;
    const float y = direction.y;
    if (y > 0 && std::abs(x) < kVerticalSector)
        return TOP;
    if (y < 0 && std::abs(x) < kVerticalSector)
        return BOTTOM;
    if (y == 0)
        return NONE;
    if (x <= 0)
        return y < 0 ? LEFT_BOTTOM : LEFT_TOP;
    return y < 0 ? RIGHT_BOTTOM : RIGHT_TOP;
}

bool BlockUtilManager::IsChangeDestoryBlock(CellKey source, CellKey destination) const
{
    const auto matches = [this](CellKey key) {
        const Ref<ItemBlock> block = BlockManager::Instance().GetItemBlockByMatrix(key);
        return block && IsDestoryBlock(key, block->BlockColor());
    };
    return matches(source) || matches(destination);
}

// The colour comes from the caller and the cell's own block is not read, so a colour can be tried
// before it is placed. TOP blocks never form a match.
bool BlockUtilManager::IsDestoryBlock(CellKey key, BLOCK_COLOR color) const
{
    if (color == BLOCK_COLOR::TOP)
        return false;
    for (const GAME_DIRECTION direction : {TOP, RIGHT_TOP, RIGHT_BOTTOM, LEFT_BOTTOM, BOTTOM, LEFT_TOP})
        if (GetColorByDirection(direction, key) == color && IsDestroyBlockByDirection(direction, key, color))
            return true;
    return false;
}

// Takes it as given that the neighbour in this direction has the colour; IsDestoryBlock tests that
// before it calls.
bool BlockUtilManager::IsDestroyBlockByDirection(GAME_DIRECTION direction, CellKey key, BLOCK_COLOR color) const
{
    // For a neighbour of the same colour: the cells that make a line of three with the two, then each side cell
    // that would make a diamond of four with either of its completions.
    struct Shape
    {
        GAME_DIRECTION Line[2];
        GAME_DIRECTION Side1;
        std::vector<GAME_DIRECTION> Side1Completions;
        GAME_DIRECTION Side2;
        std::vector<GAME_DIRECTION> Side2Completions;
    };
    static const std::map<GAME_DIRECTION, Shape> kShapes{
        {TOP, {{BOTTOM, TOP_TOP}, LEFT_TOP, {LEFT_TOP_TOP, LEFT_BOTTOM}, RIGHT_TOP, {RIGHT_TOP_TOP, RIGHT_BOTTOM}}},
        {RIGHT_TOP, {{LEFT_BOTTOM, RIGHT_TOP_RIGHT_TOP}, TOP, {RIGHT_TOP_TOP, LEFT_TOP}, BOTTOM, {RIGHT_BOTTOM}}},
        {RIGHT_BOTTOM,
         {{LEFT_TOP, RIGHT_BOTTOM_RIGHT_BOTTOM},
          BOTTOM,
          {LEFT_BOTTOM, RIGHT_BOTTOM_BOTTOM},
          RIGHT_TOP,
          {TOP, RIGHT_TOP_RIGHT_BOTTOM}}},
        {LEFT_BOTTOM,
         {{RIGHT_TOP, LEFT_BOTTOM_LEFT_BOTTOM},
          LEFT_TOP,
          {LEFT_TOP_LEFT_BOTTOM, TOP},
          BOTTOM,
          {RIGHT_BOTTOM, LEFT_BOTTOM_BOTTOM}}},
        {BOTTOM,
         {{TOP, BOTTOM_BOTTOM},
          LEFT_BOTTOM,
          {LEFT_TOP, LEFT_BOTTOM_BOTTOM},
          RIGHT_BOTTOM,
          {RIGHT_TOP, RIGHT_BOTTOM_BOTTOM}}},
        {LEFT_TOP,
         {{RIGHT_BOTTOM, LEFT_TOP_LEFT_TOP},
          TOP,
          {RIGHT_TOP, LEFT_TOP_TOP},
          LEFT_BOTTOM,
          {BOTTOM, LEFT_TOP_LEFT_BOTTOM}}}};
    const auto shape = kShapes.find(direction);
    if (shape == kShapes.end())
        return false;
    const auto has = [&](GAME_DIRECTION toward) { return GetColorByDirection(toward, key) == color; };
    const auto anyOf = [&](const auto& directions) { return std::ranges::any_of(directions, has); };
    const Shape& s = shape->second;
    // For TOP at (4, 3), the line is completed by (4, 2) or (4, 5).
    if (anyOf(s.Line))
        return true;
    // With column 4 taller than column 3, TOP at (4, 3) pairs with (4, 4); (3, 3) and then (3, 4)
    // or (3, 2) complete the diamond.
    if (has(s.Side1))
        return anyOf(s.Side1Completions);
    if (has(s.Side2))
        return anyOf(s.Side2Completions);
    return false;
}

// Plans the refill from the bottom up. The entry starts at (4, 1) and climbs the centre column
// once nothing below it is empty; until then each pass sends one block down through it. On an
// empty board whose columns get shorter away from the centre, the first targets are (4, 1), (3, 1)
// and (5, 1).
std::vector<CellKey> BlockUtilManager::GetEmptyBlockList() const
{
    BlockManager& board = BlockManager::Instance();
    board.ClearMoveList();
    std::vector<CellKey> planned;
    const auto plan = [&](CellKey target, std::vector<Vec3> route) {
        // The cell is claimed before a block arrives, so the next pass picks another target and
        // the loop comes to an end.
        board.GetBgBlockByMatrix(target)->SetEmpty(false);
        if (std::ranges::count(planned, target) == 0)
            planned.push_back(target);
        board.AddMoveList(target, std::move(route));
    };
    const auto isEmpty = [this](CellKey key) { return IsEmptyMovePossible(key); };
    const auto below = [this](GAME_DIRECTION direction, CellKey key) {
        return GetPosbyMatrixDirection(direction, key);
    };

    CellKey entry = kEntryCell;
    for (;;)
    {
        std::vector<Vec3> route;
        if (IsEmptyMoveDownPossible(entry))
        {
            route.push_back(GetBgBlockPosbyMatrix(entry));
            const bool leftEmpty = isEmpty(below(LEFT_BOTTOM, entry));
            if (!leftEmpty && !isEmpty(below(RIGHT_BOTTOM, entry)))
            {
                if (isEmpty(entry))
                    plan(entry, route);
                return planned;
            }
            // Each side keeps to its own side first when it must slant.
            const std::array order = leftEmpty ? std::array{BOTTOM, LEFT_BOTTOM, RIGHT_BOTTOM}
                                               : std::array{BOTTOM, RIGHT_BOTTOM, LEFT_BOTTOM};
            CellKey current = below(leftEmpty ? LEFT_BOTTOM : RIGHT_BOTTOM, entry);
            route.push_back(GetBgBlockPosbyMatrix(current));
            while (IsEmptyMoveDownPossible(current))
            {
                // The loop's condition guarantees that one of the three is empty, so the iterator
                // can be dereferenced.
                const auto next = std::ranges::find_if(order, [&](auto d) { return isEmpty(below(d, current)); });
                current = below(*next, current);
                route.push_back(GetBgBlockPosbyMatrix(current));
            }
            plan(current, std::move(route));
            continue;
        }
        if (isEmpty(entry))
            plan(entry, {GetBgBlockPosbyMatrix(entry)});
        entry = below(TOP, entry);
        if (!board.IsHaveBgBlockMatrix(entry))
            return planned;
    }
}

Ref<Object> BlockUtilManager::GetTemplateBundleOrPath(std::string_view path)
{
    const std::shared_ptr<Template> stored = Assets::BuiltIn().Load<Template>(path);
    return stored ? stored->Instantiate() : nullptr;
}

// The last argument has no effect. A missing template is logged and gives null, whereas
// GetTemplateBundleOrPath gives null without logging.
Ref<Object> BlockUtilManager::LoadTemplateOrigTransform(std::string_view path, Ref<Object> parent, bool)
{
    const std::shared_ptr<Template> stored = Assets::BuiltIn().Load<Template>(path);
    if (!stored)
    {
        Debug::LogError(std::string(path) + " Load Failed!!");
        return nullptr;
    }
    return stored->Instantiate(std::move(parent));
}
