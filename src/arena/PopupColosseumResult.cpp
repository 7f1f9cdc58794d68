#include "arena/PopupColosseumResult.h"

#include "arena/ArenaBattles.h"
#include "arena/PopupArenaLoading.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "battle/view/screen/BattleScreens.h"
#include "battle/view/screen/BattleWindowLinker.h"
#include "core/app/GameInstance.h"
#include "core/data/records/ItemProto.h"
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
#include "ui/popups/PopupManager.h"

REGISTER_COMPONENT(ColosseumMatchResultInfo);
REGISTER_COMPONENT(PopupColosseumResult);

namespace
{
constexpr int kTextWon = 1120002;
constexpr int kTextLost = 1120003;
constexpr int kRoundsToWin = 2;
// Ticket items a ranked match costs once the free ones are spent.
constexpr int kMatchTickets = 2;
// Past this many boxes the row counts as full before a rematch.
constexpr int kFullBoxRow = 3;

void ShowSouls(const std::vector<Ref<SoulSlot>>& slots, const std::vector<Shared<BaseSoulData>>& souls)
{
    for (size_t index = 0; index < slots.size(); ++index)
    {
        slots[index]->Owner().SetActive(index < souls.size() && souls[index]);
        if (index < souls.size() && souls[index])
            slots[index]->Setup(souls[index]);
    }
}

// The next round loads behind a versus screen of its own.
void StartNextRound()
{
    const Ref<PopupArenaLoading> versus =
        Template::Require("PopupArenaLoading")->Instantiate<PopupArenaLoading>(LoadingBase::Host());
    if (const auto match = std::dynamic_pointer_cast<ColosseumBattleInfo>(GameInstance::NextBattleInfo());
        match && match->OpponentData)
        versus->SetOpponentInfo(match->OpponentData->win, match->OpponentData->lose);
    GameInstance::Get()->ChangeSceneAsync("BattleScene", versus);
}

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

void ColosseumMatchResultInfo::Setup(int round, bool won, const ColosseumBattleInfo& match)
{
    Owner().SetActive(true);
    mText_Round->SetText(ToText(round));
    mText_Result->SetTextId(won ? kTextWon : kTextLost);
    mObj_WinBack->SetActive(won);
    mObj_LoseBack->SetActive(!won);
    const UserData& player = *DataManager::UserData();
    const Shared<PartyData> team = ValueOr(player.ColosseumParties, ToText(round));
    ShowSouls(mMySlots, team ? player.SoulsOf(*team) : std::vector<Shared<BaseSoulData>>());
    std::vector<Shared<BaseSoulData>> theirs;
    if (match.OpponentData && round - 1 < std::ssize(match.OpponentData->TeamDatas))
    {
        for (const auto& [slot, soul] : match.OpponentData->TeamDatas[round - 1].List_SoulData)
            theirs.push_back(soul);
    }
    ShowSouls(mOpponentSlots, theirs);
}

void PopupColosseumResult::Describe(Members<PopupColosseumResult>& m)
{
    m.Base<WindowBase>().Field(NAMED(mObj_Result)).Field(NAMED(mText_Title)).Field(NAMED(mText_Score));
    m.Field(NAMED(mText_Points)).Field(NAMED(mBoxIcon)).Field(NAMED(mRounds));
    m.Field(NAMED(mObj_PracticeWin)).Field(NAMED(mObj_PracticeLose)).Field(NAMED(mObj_Rematch));
    m.Field(NAMED(mText_TicketPrices)).Field(NAMED(mArenaLoading));
    m.Action(NAMED(MoveToColosseumLobby)).Action(NAMED(MoveToMainLobby)).Action(NAMED(OnClickBattleStart));
}

WindowResult<> PopupColosseumResult::Open(Shared<ColosseumBattleInfo> match)
{
    mMatch = match;
    const bool won = std::ranges::count(match->BattleResult, true) >= kRoundsToWin;
    mObj_Result->SetActive(false);
    mObj_PracticeWin->SetActive(false);
    mObj_PracticeLose->SetActive(false);
    mObj_Rematch->SetActive(false);
    const WindowResult<> result = OpenWindow();
    Start(CoEnd(std::move(match), won));
    return result;
}

Routine PopupColosseumResult::CoEnd(Shared<ColosseumBattleInfo> match, bool won)
{
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ColosseumBattleEndRequest{.Win = won, .BattleToken = match->BattleToken});
    co_await request;
    // A failed end leaves the popup without a result, and the way back.
    if (!request.IsSucceeded())
        co_return;
    const NetworkMessages::ColosseumBattleEndResponse& answer = request.Result();
    answer.Apply();
    // Only a box that is kept joins the row, once the server has granted it.
    const bool keepsBox = won && !match->IsPractice && answer.RewardBoxProtoId != 0 && !answer.IsInstantBox;
    if (keepsBox)
        ++DataManager::UserData()->ColosseumBoxCount;
    // A practice shows only whether it was won: it moved no points and kept no box.
    if (match->IsPractice)
    {
        (won ? mObj_PracticeWin : mObj_PracticeLose)->SetActive(true);
        co_return;
    }

    const auto wins = std::ranges::count(match->BattleResult, true);
    mText_Title->SetTextId(won ? kTextWon : kTextLost);
    mText_Score->SetText(Format("{0} : {1}", wins, std::ssize(match->BattleResult) - wins));
    mText_Points->SetText(
        Format("{0} → {1}", answer.Info ? answer.Info->Exp - answer.GetExp : 0, answer.Info ? answer.Info->Exp : 0));
    const auto box = keepsBox ? DataManager::Items().Find(answer.RewardBoxProtoId) : nullptr;
    mBoxIcon->Owner().SetActive(box != nullptr);
    if (box)
        CardPicture::LoadIcon(*mBoxIcon, box->BundleName, box->sIconName);
    for (size_t index = 0; index < mRounds.size(); ++index)
    {
        if (index < match->BattleResult.size())
            mRounds[index]->Setup(static_cast<int>(index) + 1, match->BattleResult[index], *match);
        else
            mRounds[index]->Owner().SetActive(false);
    }
    mObj_Result->SetActive(true);
    mObj_Rematch->SetActive(match->BattleType != Enumerations::ArenaBattleType::Friends);
    const std::string price = DataManager::UserData()->HasColosseumFreeTicket() ? "0" : ToText(kMatchTickets);
    for (const Ref<Label>& text : mText_TicketPrices)
        text->SetText(price);
}

void PopupColosseumResult::OnClickBattleStart()
{
    if (!mStarting)
        Start(CoRematch());
}

Routine PopupColosseumResult::CoRematch()
{
    mStarting = true;
    const ScopeGuard done([this] { mStarting = false; });
    const UserData& user = *DataManager::UserData();
    if (!co_await ArenaBattles::CoConfirmFullBoxes(user.ColosseumBoxCount > kFullBoxRow))
        co_return;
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
    if (previous->BattleCountry == static_cast<SupportedCountry>(-1))
        previous->BattleCountry = static_cast<SupportedCountry>(0);
    NetworkMessages::ColosseumBattleStartRequest request;
    request.IsFriend = previous->BattleType == Enumerations::ArenaBattleType::Friends;
    request.TargetCountry = previous->BattleCountry;
    co_await ArenaBattles::CoStartColosseum(std::move(request), false, previous->BattleCountry, mArenaLoading);
}

void PopupColosseumResult::MoveToColosseumLobby()
{
    CloseWindow();
    GameInstance::Get()->ChangeSceneAsync("MainScene");
}

void PopupColosseumResult::MoveToMainLobby()
{
    if (mMatch)
        mMatch->Type = Enumerations::StageType::NONE;
    CloseWindow();
    GameInstance::Get()->ChangeSceneAsync("MainScene");
}
