/*
 * Runs the puzzle's screen: the column positions, the goal counters, the score label and the exit
 * button. OnCreate publishes the board through BlockUtilManager's GameScene, and OnStart then
 * moves the game's state to INIT_BLOCK. AddScore and SubtractScore turn the game's progress into
 * text, while the moves and matches themselves are left to the shared managers. OnDestroy resets
 * those managers, because they are singletons rather than members of the board.
 */
#include "shell/puzzle/BlockGame.h"

#include "core/assets/BundleNames.h"
#include "core/text/StringTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/puzzle/BlockManager.h"
#include "shell/puzzle/BlockRules.h"

#include <fmt/format.h>

REGISTER_COMPONENT(BlockGame);

namespace
{
// The board's columns: where each one's top cell is.
constexpr Vec3 kColumnTops[BlockGame::kColumns] = {{-450, 825, 0}, {-300, 900, 0}, {-150, 975, 0}, {0, 1050, 0},
                                                   {150, 975, 0},  {300, 900, 0},  {450, 825, 0}};
constexpr int kTextGoalComplete = 1140080;
constexpr int kTextScore = 1140081;
constexpr float kGoalCompleteFontSize = 100;
} // namespace

void BlockGame::Describe(Members<BlockGame>& m)
{
    m.Base<UiComponent>().Field(NAMED(ItemBlockParent)).Field(NAMED(ObjExitBtn)).Optional(NAMED(TextScore));
    m.Field(NAMED(listBlockGoalCnt)).Field(NAMED(CharacterScore)).Field(NAMED(ListGoalImage));
    m.Optional(NAMED(ObjGoalParent)).Field(NAMED(m_listBlockIcon)).Field(NAMED(m_listAniBlockIcon));
    m.Action(NAMED(OnClickExit));
}

void BlockGame::OnCreate()
{
    // Cell positions need this link: without it GetBgBlockPosbyMatrix leaves out the column's
    // offset.
    BlockUtilManager::Instance().GameScene = this;
    for (int column = 1; column <= kColumns; ++column)
        dicLineGridPos[column] = kColumnTops[column - 1];
    // Writes the starting score, provided ScoreStart is already set; otherwise the label keeps its
    // text.
    AddScore(0);
    ObjExitBtn->SetActive(false);
}

void BlockGame::OnStart()
{
    SetBlockImage();
    BlockGameManager::Instance().ChangeState(GAME_STATE::INIT_BLOCK);
    for (size_t goal = 0; goal < CharacterScore.size() && goal < listBlockGoalCnt.size(); ++goal)
        if (CharacterScore[goal])
            CharacterScore[goal]->SetText(fmt::format("x {}", listBlockGoalCnt[goal]));
}

// The registries and the rules belong to this board; a later puzzle starts afresh.
void BlockGame::OnDestroy()
{
    BlockActionManager::Instance().Reset();
    BlockGameManager::Instance().Reset();
    BlockManager::Instance().Reset();
    // The link is cleared only if it still points here, so another board that has taken it over
    // keeps it.
    if (BlockUtilManager::Instance().GameScene == this)
        BlockUtilManager::Instance().GameScene = nullptr;
}

Vec3 BlockGame::GetPosByColumn(int column) const
{
    return ValueOr(dicLineGridPos, column, Vec3(0));
}

void BlockGame::SetBlockImage()
{
    const auto& pictures = BundleNames::IsToonIllust ? m_listAniBlockIcon : m_listBlockIcon;
    for (size_t goal = 0; goal < ListGoalImage.size() && goal < pictures.size(); ++goal)
        if (ListGoalImage[goal])
            ListGoalImage[goal]->SetSprite(pictures[goal]);
}

void BlockGame::AddScore(int points)
{
    // Points earned before ScoreStart are dropped, not saved up for later.
    if (!BlockGameManager::Instance().ScoreStart)
        return;
    m_nScore += points;
    if (TextScore)
        TextScore->SetText(StringTable::GetFormatString(kTextScore, {{"Score", m_nScore}}));
}

// Takes blocks off one goal, stopping at zero: 3 left minus 5 gives 0. A goal out of range changes
// no counter, but the check for completion still runs.
void BlockGame::SubtractScore(int goal, int amount)
{
    if (goal >= 0 && goal < static_cast<int>(CharacterScore.size()) && goal < static_cast<int>(listBlockGoalCnt.size()))
    {
        int& count = listBlockGoalCnt[goal];
        count = std::max(count - amount, 0);
        if (CharacterScore[goal])
            CharacterScore[goal]->SetText(fmt::format("x {}", count));
    }
    // One open goal is enough to keep the score and the goals on show.
    if (std::ranges::any_of(listBlockGoalCnt, [](int count) { return count > 0; }))
        return;
    if (TextScore)
    {
        TextScore->SetText(StringTable::GetString(kTextGoalComplete));
        TextScore->SetFontSize(kGoalCompleteFontSize);
    }
    if (ObjGoalParent)
        ObjGoalParent->SetActive(false);
}

void BlockGame::MakeExitBtn()
{
    ObjExitBtn->SetActive(true);
}

void BlockGame::StopMakeBlock()
{
    BlockActionManager::Instance().StopMakeBlock();
}

void BlockGame::OnClickExit()
{
    if (const Ref<GlobalPopupManagerNew> popup = GlobalPopupManagerNew::Instance())
        popup->BlockGameExit();
}
