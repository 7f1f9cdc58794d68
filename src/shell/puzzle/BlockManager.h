#pragma once

#include "core/containers/ComponentSingleton.h"
#include "engine/runtime/OrderedMap.h"
#include "shell/puzzle/BlockEnums.h"

class BgBlock;
class BlockGame;
class ItemBlock;
class Template;

// The board's registries: cells and blocks by cell key, the blocks to destroy, the refill routes and the columns'
// heights. They belong to one puzzle, which empties them when it closes.
class BlockManager : public ComponentSingleton<BlockManager>
{
public:
    void AddBgBlock(Ref<BgBlock> cell);
    bool IsHaveBgBlockMatrix(CellKey key) const { return DicBgBlock.contains(key); }
    Ref<BgBlock> GetBgBlockByMatrix(CellKey key) const { return ValueOr(DicBgBlock, key); }

    void AddItemBlock(CellKey key, Ref<ItemBlock> block);
    bool IsHaveItemBlockMatrix(CellKey key) const { return DicItemBlock.contains(key); }
    Ref<ItemBlock> GetItemBlockByMatrix(CellKey key) const { return ValueOr(DicItemBlock, key); }
    void RemoveItemBlock(CellKey key);
    // In ascending rows; blocks of one row keep their order.
    void SortItemBlock();
    void ClearItemBlock();
    void AllEmptyBgBlock();

    void AddCheckBlock(CellKey key, Ref<ItemBlock> block) { DicDestroyCheckBlock.emplace(key, std::move(block)); }
    void ClearCheckBlock() { DicDestroyCheckBlock.clear(); }
    void AddDestoryBlock(CellKey key) { ListDestroyBlock.push_back(key); }
    void ClearDestroyBlock() { ListDestroyBlock.clear(); }

    void AddMoveList(CellKey key, std::vector<Vec3> route) { DicMovelist.emplace(key, std::move(route)); }
    const std::vector<Vec3>* GetMoveListbyMatrix(CellKey key) const;
    void ClearMoveList() { DicMovelist.clear(); }

    // Forgets the board, as a new puzzle needs.
    void Reset();

    OrderedMap<CellKey, Ref<BgBlock>> DicBgBlock;
    OrderedMap<CellKey, Ref<ItemBlock>> DicItemBlock;
    OrderedMap<CellKey, Ref<ItemBlock>> DicDestroyCheckBlock;
    std::vector<CellKey> ListDestroyBlock;
    OrderedMap<CellKey, std::vector<Vec3>> DicMovelist;
    OrderedMap<int, int> DicColumnCnt;
    Ref<ItemBlock> ClickBlock;
};

// The board's geometry and the queries that the rules make of it.
class BlockUtilManager : public ComponentSingleton<BlockUtilManager>
{
public:
    static constexpr CellKey kNoCell{0, 0};

    COLUMN_COMPARE GetCompareColumn(int standard, int target) const;
    CellKey GetPosbyMatrixDirection(GAME_DIRECTION direction, CellKey key) const;
    Vec3 GetBgBlockPosbyMatrix(CellKey key) const;
    bool IsEmptyMovePossible(CellKey key) const;
    bool IsEmptyMoveDownPossible(CellKey key) const;
    CellKey GetMoveMatrixbyDirection(GAME_DIRECTION direction, CellKey key) const;
    // The colour of the block in that direction; red, which is 0, where there is none.
    BLOCK_COLOR GetColorByDirection(GAME_DIRECTION direction, CellKey key) const;
    static GAME_DIRECTION GetDirectionbyPos(Vec2 direction);

    bool IsChangeDestoryBlock(CellKey source, CellKey destination) const;
    bool IsDestoryBlock(CellKey key, BLOCK_COLOR color) const;
    bool IsDestroyBlockByDirection(GAME_DIRECTION direction, CellKey key, BLOCK_COLOR color) const;
    // The refill's target cells, in order; their routes are left in the registry.
    std::vector<CellKey> GetEmptyBlockList() const;

    static Ref<Object> GetTemplateBundleOrPath(std::string_view path);
    static Ref<Object> LoadTemplateOrigTransform(std::string_view path, Ref<Object> parent, bool layer = false);

    Ref<BlockGame> GameScene;

private:
    CellKey Step(GAME_DIRECTION direction, CellKey key) const;
};
