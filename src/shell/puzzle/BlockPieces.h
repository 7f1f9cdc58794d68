#pragma once

#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiComponent.h"
#include "shell/puzzle/BlockEnums.h"

#include <deque>

class Image;
class Label;
struct Sprite;

// What cells and blocks share: the cell that they stand for.
class BaseBlock : public UiComponent
{
public:
    static void Describe(Members<BaseBlock>& m);

    CellKey Key() const { return {Column, Row}; }

    int Column = 0;
    int Row = 0;
};

// A cell of the board. It registers itself when it is made.
class BgBlock : public BaseBlock
{
public:
    static void Describe(Members<BgBlock>& m);

    bool IsEmpty() const { return m_bEmpty; }
    void SetEmpty(bool empty) { m_bEmpty = empty; }

private:
    void OnCreate() override;

    bool m_bEmpty = true;
};

// A coloured block in a cell. The player drags it toward a neighbour to swap the two.
class ItemBlock : public BaseBlock, public PressHandler, public DragHandler
{
public:
    static constexpr float kMoveSpeed = 10;

    static void Describe(Members<ItemBlock>& m);

    void InitData(BLOCK_COLOR color, int column, int row, BLOCK_TYPE type);
    void SetColor(BLOCK_COLOR color);
    void SetMatrix(CellKey key);
    void MoveBlock(std::vector<Vec3> positions, float speed);
    void DestroyObj();
    // The player's swap toward the neighbour in that direction, if it holds a block.
    void CheckMoveBlock(CellKey key, Vec2 direction);

    BLOCK_COLOR BlockColor() const { return m_eBlockColor; }
    BLOCK_TYPE BlockType() const { return m_eBlockType; }
    void SetBlockType(BLOCK_TYPE type) { m_eBlockType = type; }
    int BlockLife() const { return blockLife; }
    void SetBlockLife(int life);
    BLOCK_STATE State() const { return m_eState; }
    void ChangeState(BLOCK_STATE state) { m_eState = state; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    Routine UpdateMove();
    void RefreshDebugText();

    BLOCK_COLOR m_eBlockColor = BLOCK_COLOR::RED;
    BLOCK_TYPE m_eBlockType = BLOCK_TYPE::NORMAL;
    int blockLife = 2;
    BLOCK_STATE m_eState = BLOCK_STATE::IDLE;

    std::deque<Vec3> m_queueMove;
    bool m_bMoveStart = false;
    float m_fMoveSpeed = kMoveSpeed;
    RoutineHandle mMoveRoutine;

    Vec2 m_vClickStartPos{0};
    Vec2 localCursor{0};

    Ref<Image> ImgBlock;
    std::vector<std::shared_ptr<Sprite>> m_listBlockIcon;
    std::vector<std::shared_ptr<Sprite>> m_listAniBlockIcon;
    Ref<Label> debugText;
};
