/*
 * Declares the screen side of the puzzle, which keeps the score, the goal counts and the column
 * positions, and answers the IDownloadPuzzle calls for stopping, score and exit.
 */
#pragma once

#include "engine/ui/UiComponent.h"
#include "ui/popups/GlobalPopup.h"

class Image;
class Label;
struct Sprite;

// The block puzzle that a long download offers: the board, the goals, the score, and the exit once the download has
// finished.
class BlockGame : public UiComponent, public IDownloadPuzzle
{
public:
    static constexpr int kColumns = 7;

    static void Describe(Members<BlockGame>& m);

    // Columns count from 1; one that is not on the board gives the zero vector.
    Vec3 GetPosByColumn(int column) const;
    int Score() const { return m_nScore; }
    void AddScore(int points);
    void SubtractScore(int goal, int amount);
    void SetBlockImage();
    // Throws std::out_of_range for a goal without a counter, whereas SubtractScore skips such a
    // goal.
    int GoalCount(int goal) const { return listBlockGoalCnt.at(goal); }

    void MakeExitBtn() override;
    void StopMakeBlock() override;
    int64_t PuzzleScore() const override { return m_nScore; }
    void OnClickExit();

    Ref<Object> ItemBlockParent;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    Ref<Object> ObjExitBtn;
    Ref<Label> TextScore;
    // What is left of each goal; the index is shared with CharacterScore.
    std::vector<int> listBlockGoalCnt;
    std::vector<Ref<Label>> CharacterScore;
    std::vector<Ref<Image>> ListGoalImage;
    Ref<Object> ObjGoalParent;
    std::vector<std::shared_ptr<Sprite>> m_listBlockIcon;
    std::vector<std::shared_ptr<Sprite>> m_listAniBlockIcon;
    std::map<int, Vec3> dicLineGridPos;
    int m_nScore = 0;
};
