/*
 * Builds a chapter's star bar with one balloon for each reward and lets the player claim those
 * within reach. Setup clears the old balloons, finds the reward row, derives each balloon's state
 * from the received flags and the stars, and places it along the bar. A touch runs Claim, which
 * starts CoClaimReward; that sends the request, applies the result, shows the rewards and switches
 * the balloon to received.
 */
#include "adventure/stages/ChapterClearRewardButton.h"

#include "core/assets/StaticResourceManager.h"
#include "core/log/Debug.h"
#include "core/state/DataManager.h"
#include "core/state/ItemRepresentationExtension.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/AdventureMessages.h"
#include "ui/popups/PopupBase.h"
#include "ui/popups/PopupManager.h"
#include "ui/widgets/ItemSlot.h"
#include "ui/widgets/ProgressBar.h"

using State = ChapterClearRewardBtnType;

REGISTER_COMPONENT(ChapterRewardListCell);
REGISTER_COMPONENT(ChapterClearRewardButton);

namespace
{

// A missing chapter, a missing difficulty or a list too short for the index all count as not
// received. With flags {1, 0}, index 0 is received, while 1 and 2 are not.
bool IsReceived(int chapter, Enumerations::StageDifficulty difficulty, int index)
{
    const auto* chapters = FindValue(DataManager::UserData()->ChapterRewards, chapter);
    const auto* flags = chapters ? FindValue(*chapters, difficulty) : nullptr;
    return flags && index < std::ssize(*flags) && (*flags)[index] == 1;
}
} // namespace

void ChapterRewardListCell::Describe(Members<ChapterRewardListCell>& m)
{
    // The optional parts may be absent from a cell, so the code checks each before use; RewardIcon
    // is used unchecked.
    m.Optional(NAMED(RewardStartCount))
        .Field(NAMED(RewardIcon))
        .Optional(NAMED(RewardBg))
        .Optional(NAMED(RewardGetIcon));
    m.Optional(NAMED(RewardParticle)).Optional(NAMED(RewardItemParent)).Action(NAMED(Claim));
}

void ChapterRewardListCell::SetData(const ProtoData::ChapterClearRewardProto::ChapterClearRewardInfo& reward,
                                    ChapterClearRewardBtnType state, float x, int chapter,
                                    Enumerations::StageDifficulty difficulty, int index)
{
    // Chapter, difficulty and index are kept because the claim request is built from them later.
    mChapterId = chapter;
    mdifficulty = difficulty;
    mIdx = index;
    Owner().SetLocalPosition({x, 0, 0});
    mReward =
        ItemRepresentationExtension::GetItemRepresentation(reward.RewardType, reward.RewardValue, reward.RewardCount);
    RewardIcon->Setup(mReward);
    if (RewardStartCount)
        RewardStartCount->SetText(ToText(reward.StarCount));
    SetState(state);
}

// A received balloon shows its mark and hides the item, a claimable one adds the particles, and
// one out of reach shows just the item.
void ChapterRewardListCell::SetState(ChapterClearRewardBtnType state)
{
    mRewardBtnType = state;
    if (RewardGetIcon)
        RewardGetIcon->SetActive(state == State::Receive);
    if (RewardParticle)
        RewardParticle->SetActive(state == State::PossibleReceive);
    if (RewardItemParent)
        RewardItemParent->SetActive(state != State::Receive);
    // The lit balloon is the one that can be claimed now.
    if (RewardBg)
        RewardBg->SetSprite(StaticResourceManager::Instance()->GetChapterBalllon(state != State::PossibleReceive));
}

void ChapterRewardListCell::Claim()
{
    if (mRewardBtnType == State::PossibleReceive)
        Start(CoClaimReward());
}

Routine ChapterRewardListCell::CoClaimReward()
{
    // Held in a local for the whole routine, as it is needed again once the popup has closed.
    const NetworkMessages::ChapterClearRewardRequest claim{
        .RewardIdx = mIdx, .Chapter = mChapterId, .Difficulty = static_cast<int>(mdifficulty)};
    auto request = NetworkManager::Instance().SendRequest(claim);
    co_await request;
    if (!request.IsSucceeded())
    {
        Debug::LogError("Claim Fail");
        // The state is still PossibleReceive here, so another touch can try the claim again.
        co_return;
    }
    RewardList rewards = request.Result().Apply();
    // Gold and gems come as totals, which the merge does not list.
    if (rewards.empty())
        rewards.push_back(mReward);
    co_await PopupManager::Instance()
        ->OpenReward()
        .SetTitle(StringConstants::POPUP_TITLE_NOTICE)
        .SetRewardItem(rewards)
        .AsyncResult();

    // Reached only after a successful answer and once the popup's result is in.
    claim.ApplyTaken();
    SetState(State::Receive);
}

void ChapterClearRewardButton::Describe(Members<ChapterClearRewardButton>& m)
{
    m.Field(NAMED(mClearStartText)).Field(NAMED(mProgressBar)).Field(NAMED(chaptermodel));
    m.Field(NAMED(chapterClearRewardParent));
}

// Can be called again for another chapter or difficulty, as it first removes the balloons of the
// last call.
void ChapterClearRewardButton::Setup(int chapter, Enumerations::StageDifficulty difficulty, int stars)
{
    for (auto cell = listChapterRewardCell.rbegin(); cell != listChapterRewardCell.rend(); ++cell)
    {
        if (*cell)
            (*cell)->Owner().Destroy();
    }
    listChapterRewardCell.clear();

    Shared<ProtoData::ChapterClearRewardProto> row;
    for (const auto& [group, rows] : DataManager::ChapterClearRewards())
    {
        const auto candidate = rows.Find(difficulty);
        if (candidate && candidate->Chapter == chapter)
        {
            row = candidate;
            break;
        }
    }
    // Must come before the scale is read, since back() on an empty list is undefined.
    if (!row || row->Values.empty())
        return;

    // The last reward marks the full bar, so the rows need rising star counts for all balloons to
    // lie within it.
    const int scale = row->Values.back().StarCount;
    for (int index = 0; index < std::ssize(row->Values); ++index)
    {
        const auto& reward = row->Values[index];
        // The received flag is tested before the stars, and a count equal to the need suffices.
        // With needs 10, 20 and 30, 20 stars and the first reward taken, the states are Receive,
        // PossibleReceive and ImPossibleReceive.
        const State state = IsReceived(chapter, difficulty, index) ? State::Receive
                            : stars < reward.StarCount             ? State::ImPossibleReceive
                                                                   : State::PossibleReceive;
        const Ref<ChapterRewardListCell> cell = Instantiate(*chaptermodel, chapterClearRewardParent);
        // Switches the copy on even where the model itself is kept inactive.
        cell->Owner().SetActive(true);
        // From the left end of the bar, where the holder has its pivot.
        const float x = scale > 0 ? static_cast<float>(reward.StarCount) / scale * kBarLength : 0;
        // For needs of 10, 20 and 30 the x values are about 94.7, 189.3 and 284.
        cell->SetData(reward, state, x, chapter, difficulty, index);
        listChapterRewardCell.push_back(cell);
    }
    mClearStartText->SetText(Format("({0}/{1})", stars, scale));
    // The cast keeps the fraction: 20 of 30 stars fill about 0.67, where whole-number division
    // would give 0.
    mProgressBar->SetFillAmount(scale > 0 ? static_cast<float>(stars) / scale : 0);
}
