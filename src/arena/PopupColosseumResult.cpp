/*
 * Carries a colosseum match from one round to the next and shows its result at the end. Two
 * openers are registered with BattleScreens at start-up: one loads the next round behind a versus
 * screen, the other opens the result popup. The popup decides the match from the list of rounds
 * won, opens at once, reports the outcome and fills a panel when the answer arrives. The win panel
 * builds on the lose panel's setup and adds the reward. A rematch goes through the record held by
 * GameInstance, not the match kept here.
 */
#include "arena/PopupColosseumResult.h"

#include "arena/ArenaBattles.h"
#include "arena/ArenaLists.h"
#include "arena/PopupArenaLoading.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "battle/view/screen/BattleScreens.h"
#include "battle/view/screen/BattleWindowLinker.h"
#include "core/app/GameInstance.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/records/ItemProto.h"
#include "core/state/ColosseumData.h"
#include "core/state/DataManager.h"
#include "core/state/PartyData.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ColosseumMessages.h"
#include "souls/widgets/SoulSlot.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/CardPicture.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"

REGISTER_COMPONENT(ColosseumMatchResultInfo);
REGISTER_COMPONENT(ColosseumLoseResult);
REGISTER_COMPONENT(ColosseumWinResult);
REGISTER_COMPONENT(PopupColosseumResult);

namespace
{
constexpr int kTextLocalRank = 33;
constexpr int kTextWorldRank = 34;
// More rounds won than this win the match.
constexpr int kRoundsWonToLose = 1;
// Ticket items a ranked match costs once the free ones are spent.
constexpr int kMatchTickets = 2;
// Past this many boxes the row counts as full before a rematch.
constexpr int kFullBoxRow = 3;

// The slot is hidden first, so a place without a soul stays empty instead of keeping an earlier
// one.
void ShowSoul(SoulSlot& slot, const Shared<BaseSoulData>& soul)
{
    slot.Owner().SetActive(false);
    if (!soul)
        return;
    slot.Owner().SetActive(true);
    slot.SetStageType(Enumerations::StageType::NONE);
    slot.Setup(soul);
}

// The next round loads behind a versus screen of its own.
void StartNextRound()
{
    // Created under the loading host and then passed to the scene change below.
    const Ref<PopupArenaLoading> versus =
        Template::Require("PopupArenaLoading")->Instantiate<PopupArenaLoading>(LoadingBase::Host());
    // Without a colosseum record the versus screen keeps its default contents and the scene still
    // loads.
    if (const auto match = std::dynamic_pointer_cast<ColosseumBattleInfo>(GameInstance::NextBattleInfo()))
    {
        if (match->OpponentData)
            versus->SetOpponentInfo(match->OpponentData->win, match->OpponentData->lose);
        // The round about to be fought, from 0, and the score so far.
        const auto wins = static_cast<int>(std::ranges::count(match->BattleResult, true));
        // Losses are the rounds played minus the wins: results of true and false give 1 win and 1
        // loss.
        versus->SetColosseumRound(match->BattleCount, wins, static_cast<int>(match->BattleResult.size()) - wins);
    }
    GameInstance::Get()->ChangeSceneAsync("BattleScene", versus);
}

// Runs while the program's static objects are set up. The && means the second opener is filled
// only if the first Fill returns true.
const bool kRegistered = BattleScreens::ColosseumRoundOpener.Fill(&StartNextRound) &&
                         BattleScreens::ColosseumResultOpener.Fill([](Shared<ColosseumBattleInfo> match) {
                             BattleWindowLinker::Instance()->ColosseumResultPopup()->Open(std::move(match));
                         });
} // namespace

void ColosseumMatchResultInfo::Describe(Members<ColosseumMatchResultInfo>& m)
{
    m.Base<Component>().Field(NAMED(mText_Round)).Field(NAMED(mText_Result)).Field(NAMED(mObj_WinBack));
    m.Field(NAMED(mObj_LoseBack)).Field(NAMED(mMySlots)).Field(NAMED(mOpponentSlots));
}

// Draws one played round with both teams. The round counts from 1, while the opponent's teams are
// stored from 0.
void ColosseumMatchResultInfo::Setup(int round, bool won, const ColosseumBattleInfo& match)
{
    Owner().SetActive(true);
    mText_Round->SetText(ToText(round));
    mText_Result->SetText(won ? "WIN" : "LOSE");
    mText_Result->SetColor(Color::White());
    mText_Result->SetGradient(won ? kWinFeet : kLoseFeet);
    mObj_WinBack->SetActive(won);
    mObj_LoseBack->SetActive(!won);

    const UserData& player = *DataManager::UserData();
    // The player's teams are keyed by the round number as text, so round 2 looks up "2".
    const Shared<PartyData> team = ValueOr(player.ColosseumParties, ToText(round));
    for (size_t place = 0; place < mMySlots.size(); ++place)
    {
        // A missing team or a place past its end gives id 0, which stands for an empty place and
        // hides the slot.
        const int id = team && place < team->SoulIDs.size() ? team->SoulIDs[place] : 0;
        ShowSoul(*mMySlots[place], id == 0 ? nullptr : ValueOr(player.AvailableSouls, id));
    }
    // Round 2 needs at least two stored teams. The signed size keeps the comparison with an int
    // free of unsigned conversion.
    const bool fought = match.OpponentData && round >= 1 && round - 1 < std::ssize(match.OpponentData->TeamDatas);
    for (size_t place = 0; place < mOpponentSlots.size(); ++place)
    {
        ShowSoul(*mOpponentSlots[place],
                 fought ? ValueOr(match.OpponentData->TeamDatas[round - 1].List_SoulData, static_cast<int>(place))
                        : nullptr);
    }
}

void ColosseumLoseResult::Describe(Members<ColosseumLoseResult>& m)
{
    m.Base<Component>().Field(NAMED(mRounds)).Field(NAMED(mText_Score)).Field(NAMED(mImage_MyFlag));
    m.Field(NAMED(mText_MyName)).Field(NAMED(mImage_OpponentFlag)).Field(NAMED(mText_OpponentName));
    m.Field(NAMED(mText_LocalRank)).Field(NAMED(mText_WorldRank)).Optional(NAMED(mText_PointsBefore));
    m.Optional(NAMED(mText_PointsAfter));
}

// Fills the part that a lost and a won match have in common; the win panel calls it too.
void ColosseumLoseResult::Setup(const ColosseumBattleInfo& match, int points, int localRank, int worldRank,
                                int gainedPoints)
{
    // There can be more round rows than rounds played, for a match may end early; the spare rows
    // are hidden.
    for (size_t index = 0; index < mRounds.size(); ++index)
    {
        if (index < match.BattleResult.size())
            mRounds[index]->Setup(static_cast<int>(index) + 1, match.BattleResult[index], match);
        else
            mRounds[index]->Owner().SetActive(false);
    }
    const auto wins = std::ranges::count(match.BattleResult, true);
    // Own wins come first: true, false, true reads "2 : 1".
    mText_Score->SetText(Format("{0} : {1}", wins, std::ssize(match.BattleResult) - wins));
    mImage_MyFlag->SetSprite(StaticResourceManager::GetNationIcon(DataManager::AccountNation));
    mText_MyName->SetText(DataManager::UserData()->UserName);
    mImage_OpponentFlag->SetSprite(
        StaticResourceManager::GetNationIcon(match.OpponentData ? match.OpponentData->Nation : SupportedCountry{}));
    mText_OpponentName->SetText(match.OpponentData ? match.OpponentData->Name : "");
    // The points handed in are the total after the match, so the earlier total is worked back:
    // 1500 with 30 gained shows 1470 before.
    OptionalParts::SetText(mText_PointsBefore, ToText(points - gainedPoints));
    OptionalParts::SetText(mText_PointsAfter, ToText(points));
    mText_LocalRank->SetText(ArenaLists::TitledRankText(kTextLocalRank, localRank));
    mText_WorldRank->SetText(ArenaLists::TitledRankText(kTextWorldRank, worldRank));
}

void ColosseumWinResult::Describe(Members<ColosseumWinResult>& m)
{
    m.Base<ColosseumLoseResult>().Field(NAMED(mText_ColosseumPoint)).Field(NAMED(mBoxIcon));
    m.Field(NAMED(mObj_BoxDisable)).Field(NAMED(mObj_BoxParent));
}

// Here points is the running total shown before and after, while colosseumPoints is the separate
// amount written as "x" and a number.
void ColosseumWinResult::Setup(const ColosseumBattleInfo& match, int points, int colosseumPoints, int rewardBoxId,
                               bool instantBox, int localRank, int worldRank, int gainedPoints)
{
    ColosseumLoseResult::Setup(match, points, localRank, worldRank, gainedPoints);
    mText_ColosseumPoint->SetText("x " + InterfaceUtility::FormatCurrency(colosseumPoints));
    // A box that the table does not know leaves the picture as it was.
    if (const auto box = DataManager::Items().Find(rewardBoxId))
    {
        CardPicture::LoadIcon(*mBoxIcon, box->BundleName, box->sIconName);
        mObj_BoxDisable->SetActive(instantBox);
    }
}

// Switches the whole box part, whatever Setup put into it.
void ColosseumWinResult::ShowBox(bool shown)
{
    mObj_BoxParent->SetActive(shown);
}

void PopupColosseumResult::Describe(Members<PopupColosseumResult>& m)
{
    m.Base<WindowBase>().Field(NAMED(mLoseResult)).Field(NAMED(mWinResult)).Field(NAMED(mObj_PracticeWin));
    m.Field(NAMED(mObj_PracticeLose)).Field(NAMED(mObj_Rematch)).Field(NAMED(mText_TicketPrices));
    m.Field(NAMED(mArenaLoading));
    m.Action(NAMED(MoveToColosseumLobby)).Action(NAMED(MoveToMainLobby)).Action(NAMED(OnClickBattleStart));
}

// The match must not be null, as its rounds are counted at once. The window opens before the
// server has answered, so the result panels appear only when CoEnd gets its reply.
WindowResult<> PopupColosseumResult::Open(Shared<ColosseumBattleInfo> match)
{
    mMatch = match;
    // Two won rounds are enough: true, false, true counts 2, which is above 1, while a single win
    // loses the match.
    const bool won = std::ranges::count(match->BattleResult, true) > kRoundsWonToLose;
    // The box joins the count at once; the next answer of the colosseum's window brings it into line.
    if (won)
        ++DataManager::UserData()->ColosseumBoxCount;
    // All panels are hidden before the window opens, so no earlier result shows while the request
    // is under way.
    for (const Ref<Object>& panel : {Ref<Object>(mLoseResult->Owner()), Ref<Object>(mWinResult->Owner()),
                                     mObj_PracticeWin, mObj_PracticeLose, mObj_Rematch})
        panel->SetActive(false);
    const WindowResult<> result = OpenWindow();
    Start(CoEnd(std::move(match), won));
    return result;
}

// Reports the match and shows one of four panels, depending on practice or not and on the outcome.
// It keeps its own share of the match, so the data lasts through the wait.
Routine PopupColosseumResult::CoEnd(Shared<ColosseumBattleInfo> match, bool won)
{
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ColosseumBattleEndRequest{.Win = won, .BattleToken = match->BattleToken});
    co_await request;
    // A failed end leaves the popup without a result, and the way back.
    if (!request.IsSucceeded())
        co_return;
    const NetworkMessages::ColosseumBattleEndResponse& answer = request.Result();
    // Applied before UserData is read for the ticket price further down.
    answer.Apply();
    // Practice ends here, with no points, box, rematch or price.
    if (match->IsPractice)
    {
        (won ? mObj_PracticeWin : mObj_PracticeLose)->SetActive(true);
        co_return;
    }

    // Without info in the answer, the points and ranks shown are the defaults of an empty
    // ColosseumData.
    const ColosseumData info = answer.Info ? *answer.Info : ColosseumData{};
    const auto current = std::dynamic_pointer_cast<ColosseumBattleInfo>(GameInstance::NextBattleInfo());
    // A win against a friend offers neither a box nor a rematch, and neither does a win when the
    // next battle is no longer a colosseum record. The lose branch asks the match itself instead.
    const bool offersMore = current && current->BattleType != Enumerations::ArenaBattleType::Friends;
    if (won)
    {
        mWinResult->Owner().SetActive(true);
        mWinResult->Setup(*match, info.Exp, answer.Point, answer.RewardBoxProtoId, answer.IsInstantBox, info.Rank,
                          info.WorldRank, answer.GetExp);
        mWinResult->ShowBox(offersMore);
        mObj_Rematch->SetActive(offersMore);
    }
    else
    {
        mLoseResult->Owner().SetActive(true);
        mLoseResult->Setup(*match, info.Exp, info.Rank, info.WorldRank, answer.GetExp);
        mObj_Rematch->SetActive(match->BattleType != Enumerations::ArenaBattleType::Friends);
    }
    // Without colosseum info the price labels keep their text.
    if (!DataManager::UserData()->ColosseumInfo)
        co_return;
    const std::string price = DataManager::UserData()->HasColosseumFreeTicket() ? "0" : ToText(kMatchTickets);
    for (const Ref<Label>& text : mText_TicketPrices)
        text->SetText(price);
}

void PopupColosseumResult::OnClickBattleStart()
{
    // Ignores further presses until the running attempt has ended.
    if (!mStarting)
        Start(CoRematch());
}

// Asks about full boxes, then checks the tickets, then starts a match of the same kind against the
// same country. Any of these steps can end the attempt.
Routine PopupColosseumResult::CoRematch()
{
    mStarting = true;
    // Resets the flag on each early return as well, so the player can try again after declining or
    // buying tickets.
    const ScopeGuard done([this] { mStarting = false; });
    const UserData& user = *DataManager::UserData();
    // Four boxes bring up the question, three do not.
    if (!co_await ArenaBattles::CoConfirmFullBoxes(user.ColosseumBoxCount > kFullBoxRow))
        co_return;
    // A free ticket is enough by itself; otherwise one ticket is too few and two will do. When
    // short, the purchase popup opens and the attempt ends, so the player has to press start
    // again.
    if (!user.HasColosseumFreeTicket() && user.ColosseumTicket() < kMatchTickets)
    {
        const auto& settings = DataManager::GameSettings();
        PopupManager::Instance()->OpenBuyTicket(ProtoData::SystemItemProto::ARENA_TICKET, settings.LimitArenaPoint,
                                                StringConstants::ARENA_TICKET, settings.ArenaRefillCost);
        co_return;
    }
    const auto previous = std::dynamic_pointer_cast<ColosseumBattleInfo>(GameInstance::NextBattleInfo());
    if (!previous)
        co_return;
    // The value -1 is turned into 0 in the shared record itself, so both the request and the start
    // call below see the replaced country.
    if (previous->BattleCountry == static_cast<SupportedCountry>(-1))
        previous->BattleCountry = static_cast<SupportedCountry>(0);
    NetworkMessages::ColosseumBattleStartRequest request;
    request.IsFriend = previous->BattleType == Enumerations::ArenaBattleType::Friends;
    request.TargetCountry = previous->BattleCountry;
    co_await ArenaBattles::CoStartColosseum(std::move(request), false, previous->BattleCountry, mArenaLoading);
}

// Leaves the match's stage type as it is, which is the only difference from MoveToMainLobby; both
// load the same scene.
void PopupColosseumResult::MoveToColosseumLobby()
{
    CloseWindow();
    GameInstance::Get()->ChangeSceneAsync("MainScene");
}

void PopupColosseumResult::MoveToMainLobby()
{
    // Clearing the stage type tells later readers of this match that no colosseum battle is
    // pending.
    if (mMatch)
        mMatch->Type = Enumerations::StageType::NONE;
    CloseWindow();
    GameInstance::Get()->ChangeSceneAsync("MainScene");
}
