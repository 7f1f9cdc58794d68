/*
 * Implements the two kinds of piece on the board: the cells, which register themselves when
 * created, and the blocks, which show a colour, glide along queued positions and turn a drag into
 * a swap. A block is set up by InitData and sent off by MoveBlock, whose routine UpdateMove
 * advances it frame by frame. For a swap, OnPointerDown records the block in BlockManager's
 * ClickBlock, OnDrag measures the distance, and CheckMoveBlock hands the two cells to
 * BlockActionManager.
 */
#include "shell/puzzle/BlockPieces.h"

#include "core/assets/BundleNames.h"
#include "core/sound/SoundManager.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "shell/puzzle/BlockManager.h"
#include "shell/puzzle/BlockRules.h"

REGISTER_COMPONENT(BaseBlock);
REGISTER_COMPONENT(BgBlock);
REGISTER_COMPONENT(ItemBlock);

namespace
{
// Where a new block appears: above the centre column.
constexpr Vec3 kSpawnPosition{0, 1200, 0};
// Board units a second, at speed 1.
constexpr float kUnitsPerSecond = 150;
// A drag shorter than this, in the block's own units, is no swap.
constexpr float kSwapDistance = 30;
} // namespace

void BaseBlock::Describe(Members<BaseBlock>& m)
{
    m.Base<UiComponent>().Optional(NAMED(Column)).Optional(NAMED(Row));
}

void BgBlock::Describe(Members<BgBlock>& m)
{
    m.Base<BaseBlock>();
}

// The cell is filed under its key at once, so column and row must be set before this runs.
void BgBlock::OnCreate()
{
    m_bEmpty = true;
    BlockManager::Instance().AddBgBlock(this);
}

void ItemBlock::Describe(Members<ItemBlock>& m)
{
    m.Base<BaseBlock>().Field(NAMED(ImgBlock)).Field(NAMED(m_listBlockIcon)).Field(NAMED(m_listAniBlockIcon));
    m.Optional(NAMED(debugText));
}

void ItemBlock::InitData(BLOCK_COLOR color, int column, int row, BLOCK_TYPE type)
{
    m_eBlockType = type;
    // Each block starts with 2, but only for a TOP block does RemoveItemBlock count it down.
    blockLife = 2;
    if (debugText)
        debugText->Owner().SetActive(type == BLOCK_TYPE::SPECAIL);
    SetColor(color);
    SetMatrix({column, row});
    Owner().SetLocalPosition(kSpawnPosition);
    m_queueMove.clear();
    m_bMoveStart = false;
    m_eState = BLOCK_STATE::IDLE;
}

void ItemBlock::SetColor(BLOCK_COLOR color)
{
    m_eBlockColor = color;
    const auto& pictures = BundleNames::IsToonIllust ? m_listAniBlockIcon : m_listBlockIcon;
    // A colour without a picture leaves the old sprite in place.
    if (const auto index = static_cast<size_t>(color); index < pictures.size())
        ImgBlock->SetSprite(pictures[index]);
}

void ItemBlock::SetMatrix(CellKey key)
{
    Column = key.Column;
    Row = key.Row;
    RefreshDebugText();
}

void ItemBlock::SetBlockLife(int life)
{
    blockLife = life;
    RefreshDebugText();
}

void ItemBlock::RefreshDebugText()
{
    if (debugText)
        debugText->SetText(std::to_string(blockLife));
}

// New positions are added behind those still queued. Restarting the routine drops the leg under
// way, so the block heads for the next queued position from where it stands.
void ItemBlock::MoveBlock(std::vector<Vec3> positions, float speed)
{
    if (const Ref<SoundManager> sound = SoundManager::Instance())
        sound->PlayUISound(EffectSoundType::BlockMove);
    m_fMoveSpeed = speed;
    m_queueMove.insert(m_queueMove.end(), positions.begin(), positions.end());
    m_bMoveStart = true;
    m_eState = BLOCK_STATE::MOVE;
    mMoveRoutine.Stop();
    mMoveRoutine = Start(UpdateMove());
}

Routine ItemBlock::UpdateMove()
{
    std::optional<std::pair<Vec3, Vec3>> leg;
    float clock = 0;
    float duration = 0;
    while (m_bMoveStart)
    {
        if (leg)
        {
            clock += Time::Delta();
            if (clock >= duration)
            {
                Owner().SetLocalPosition(leg->second);
                leg.reset();
            }
            else
                Owner().SetLocalPosition(leg->first + (leg->second - leg->first) * (clock / duration));
        }
        else if (m_queueMove.empty())
        {
            m_bMoveStart = false;
            m_eState = BLOCK_STATE::IDLE;
        }
        else
        {
            leg = {Owner().LocalPosition(), m_queueMove.front()};
            m_queueMove.pop_front();
            clock = 0;
            // At speed 2, a leg of 300 units takes 300 / 150 / 2 = 1 second. A leg of no length
            // ends in the next frame, before anything is divided by its duration.
            duration = glm::distance(leg->first, leg->second) / kUnitsPerSecond / m_fMoveSpeed;
        }
        co_await EndOfFrame();
    }
}

void ItemBlock::DestroyObj()
{
    Owner().Destroy();
}

// A swipe that leads to NONE or off the board finds no block there, and nothing changes.
void ItemBlock::CheckMoveBlock(CellKey key, Vec2 direction)
{
    const CellKey neighbour =
        BlockUtilManager::Instance().GetPosbyMatrixDirection(BlockUtilManager::GetDirectionbyPos(direction), key);
    const BlockManager& board = BlockManager::Instance();
    if (!board.IsHaveItemBlockMatrix(key) || !board.IsHaveItemBlockMatrix(neighbour))
        return;
    BlockGameManager::Instance().ChangeState(GAME_STATE::BLOCK_CHANGE);
    BlockActionManager::Instance().ChangeBlock(key, neighbour, false);
}

void ItemBlock::OnPointerDown(const PointerEvent& event)
{
    m_vClickStartPos = GetRect().ScreenToLocal(event.PressPosition);
    BlockManager::Instance().ClickBlock = this;
}

void ItemBlock::OnPointerUp(const PointerEvent&)
{
    BlockManager::Instance().ClickBlock = nullptr;
}

void ItemBlock::OnDrag(const PointerEvent& event)
{
    localCursor = GetRect().ScreenToLocal(event.Position);
    BlockManager& board = BlockManager::Instance();
    if (!board.ClickBlock || BlockGameManager::Instance().GameState != GAME_STATE::IDLE)
        return;
    // A drag of exactly 30 units is still too short. Passing this test also means that the vector
    // normalized below is not zero.
    if (glm::distance(m_vClickStartPos, localCursor) <= kSwapDistance)
        return;
    // Clearing ClickBlock limits a press to one swap, however far the drag goes on.
    const Ref<ItemBlock> pressed = std::exchange(board.ClickBlock, nullptr);
    pressed->CheckMoveBlock(pressed->Key(), glm::normalize(localCursor - m_vClickStartPos));
}
