/*
 * Covers the change to a versus battle: ShowLoadingCanvas reads the next battle from GameInstance,
 * fills a row and a team for each side, and picks an animation. That animation calls StartEvent,
 * which puts the flags on the map, and EndEvent, which slides them to the sides; StartEvent takes
 * the opponent from mArenaOpponentData, so it must be filled by then. CoWaitAnimation reports the
 * screen ready near the animation's end, while CoWaitAsyncOperation shows the load's progress.
 * Scores and rounds passed in through the setters have to arrive before ShowLoadingCanvas, which
 * copies them into the labels and sprites. Hiding the screen destroys its object.
 */
#include "arena/PopupArenaLoading.h"

#include "battle/handoff/VersusBattleInfos.h"
#include "battle/view/actors/ArenaBattleViewer.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/log/Debug.h"
#include "core/state/ArenaData.h"
#include "core/state/ClanData.h"
#include "core/state/ClanWarData.h"
#include "core/state/ColosseumData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/anim/Animator.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/Assets.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "souls/widgets/SoulSlot.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ArenaGrades.h"

REGISTER_COMPONENT(PopupArenaLoading);

using OptionalParts::Show;

namespace
{
// A share of the animation's length, so the screen counts as ready slightly before the animation
// ends.
constexpr float kReadyAt = 0.9f;
// Percent multiplies by 100, so this adds one point for each second of waiting.
constexpr float kCreepPerSecond = 0.01f;
constexpr float kEnemyFlagDelay = 0.5f;
constexpr float kFlagMoveSeconds = 0.5f;
// CoMoveFlags adds up to 1 to this, so the flags end at 1.5, the same size as kRoundFlagScale.
constexpr float kFlagStartScale = 0.5f;
constexpr Vec3 kMyFlagTarget{-280, 0, 0};
constexpr Vec3 kEnemyFlagTarget{280, 0, 0};
constexpr std::string_view kMapSprite = "world_map";
constexpr Vec3 kMyRoundFlag{-350, 0, 0};
constexpr Vec3 kEnemyRoundFlag{350, 0, 0};
constexpr float kRoundFlagScale = 1.5f;

void ShowSprite(const Ref<Image>& image, const std::string& name)
{
    if (image)
        image->SetSprite(Assets::Find<Sprite>(name));
}

} // namespace

void PopupArenaLoading::UserInfo::Describe(Members<UserInfo>& m)
{
    // Layouts may leave out parts of a row, which is why SetupRow and ShowClan test for them
    // before writing.
    m.Optional(NAMED(Image_NationFlag)).Optional(NAMED(Image_GradeIcon)).Optional(NAMED(Text_GradeLevel));
    m.Optional(NAMED(Text_GradeName)).Optional(NAMED(Text_UserName)).Optional(NAMED(Text_Win));
    m.Optional(NAMED(Text_Lose)).Optional(NAMED(Text_ClanName)).Optional(NAMED(Image_ClanMark));
}

void PopupArenaLoading::Describe(Members<PopupArenaLoading>& m)
{
    m.Base<Component>().Field(NAMED(mMyNationInfo)).Field(NAMED(mOpponentNationInfo)).Field(NAMED(mMySoulSlot));
    m.Field(NAMED(mOpponentsSoulSlot)).Field(NAMED(mText_Percent)).Optional(NAMED(mNationBoard));
    m.Optional(NAMED(ObjUserNationFlag)).Optional(NAMED(SpriteUserNationFlag)).Optional(NAMED(TextUserName));
    m.Optional(NAMED(TextUserLev)).Optional(NAMED(ObjEnemyNationFlag)).Optional(NAMED(SpriteEnemyNationFlag));
    m.Optional(NAMED(TextEnemyName)).Optional(NAMED(TextEnemyLev)).Optional(NAMED(NationTrans));
    m.Optional(NAMED(mObjModelParent)).Optional(NAMED(ArenaShowAnimator)).Optional(NAMED(ColosseumResultRount));
    m.Optional(NAMED(ColosseumResultWin)).Optional(NAMED(ColosseumResultLose)).Optional(NAMED(Viewer));
    m.Action(NAMED(StartEvent)).Action(NAMED(EndEvent)).Action(NAMED(ColosseumResultEvent));
}

// Maps the load's progress into the range from min to max, adds the creep, caps the sum at max and
// cuts off the fraction. With 0.25, 0.75, progress 0.5 and extra 0.125 the sum is 0.625, shown as
// 62; with extra 0.5 the cap holds it at 75.
int PopupArenaLoading::Percent(float min, float max, float progress, float extra)
{
    return static_cast<int>(100 * std::min(max, min + (max - min) * progress + extra));
}

// Used by the arena and clan war rows; a colosseum row takes its score from the opponent's own
// data instead.
void PopupArenaLoading::SetOpponentInfo(int wins, int losses)
{
    mOpponentWincount = wins;
    mOpponentLosecount = losses;
}

// The round also chooses the screen: below 1 the opening animation plays, from 1 on the score
// between rounds is shown.
void PopupArenaLoading::SetColosseumRound(int round, int wins, int losses)
{
    mColosseumCurrentRound = round;
    mColosseumWinCnt = wins;
    mColosseumLoseCnt = losses;
}

// Goes around ShowLoadingCanvas, so it needs no next battle in GameInstance, and it doesn't start
// the wait that makes IsReady true.
void PopupArenaLoading::ShowTestArena(Shared<BaseSoulData> ally, Shared<BaseSoulData> enemy)
{
    Owner().SetActive(true);
    Show(mNationBoard, false);
    Show(Viewer, true);
    if (const Ref<ArenaBattleViewer> viewer = ArenaBattleViewer::Instance())
        Start(viewer->Show(std::move(ally), std::move(enemy), {}));
}

void PopupArenaLoading::ColosseumResultEvent()
{
    // Changes the picture from the round just played to the coming one: after round 1,
    // ShowColosseumNations has set img_round_1 and this sets img_round_2.
    ShowSprite(ColosseumResultRount, Format("img_round_{0}", mColosseumCurrentRound + 1));
}

// Before the first round the flags come to their nations as in the arena; between rounds both stand aside with the
// score so far.
void PopupArenaLoading::ShowColosseumNations(const ColosseumBattleInfo& info, bool right)
{
    if (!ArenaShowAnimator)
        return;
    if (mColosseumCurrentRound < 1)
    {
        ArenaShowAnimator->Play(right ? "PopupColosseumLoading_new_us" : "PopupColosseumLoading_new");
        return;
    }
    OptionalParts::ShowParent(ColosseumResultRount, true);
    ShowSprite(ColosseumResultRount, Format("img_round_{0}", mColosseumCurrentRound));
    ShowSprite(ColosseumResultWin, Format("img_num_blue_{0}", mColosseumWinCnt));
    ShowSprite(ColosseumResultLose, Format("img_num_pink_{0}", mColosseumLoseCnt));
    // Places one flag directly, without an anchor on the map. A missing flag is skipped, and a
    // missing picture only leaves the sprite unchanged.
    const auto stand = [](const Ref<Object>& flag, const Ref<Image>& picture, SupportedCountry nation, Vec3 at) {
        if (!flag)
            return;
        if (picture)
            picture->SetSprite(StaticResourceManager::GetNationIcon(nation));
        flag->SetLocalPosition(at);
        flag->SetLocalScale(Vec3(kRoundFlagScale));
        flag->SetActive(true);
    };
    stand(ObjUserNationFlag, SpriteUserNationFlag, DataManager::AccountNation, kMyRoundFlag);
    // The opponent data is used untested here; ShowLoadingCanvas calls this method only after
    // checking that it is there.
    stand(ObjEnemyNationFlag, SpriteEnemyNationFlag, info.OpponentData->Nation, kEnemyRoundFlag);
    ArenaShowAnimator->Play("PopupColosseumResult");
}

void PopupArenaLoading::OnEnable()
{
    // The map is large, and most windows that hold this screen never show it: it is loaded when it first shows.
    if (const Ref<Image> map = NationTrans ? NationTrans->Get<Image>() : nullptr; map && !map->GetSprite())
        map->SetSprite(Assets::Find<Sprite>(kMapSprite));
    // Flags start hidden on every activation; StartEvent and ShowColosseumNations turn them on
    // when their place is known.
    Show(ObjUserNationFlag, false);
    Show(ObjEnemyNationFlag, false);
}

// Looks for an anchor named by the nation's number, so value 7 looks for "7", and falls back to
// "Default". The result is null if there is no map or neither anchor exists, so callers must test
// it.
Ref<Object> PopupArenaLoading::AnchorOf(SupportedCountry nation) const
{
    if (!NationTrans)
        return nullptr;
    if (const Ref<Object> anchor = NationTrans->FindDeep(ToText(static_cast<int>(nation))))
        return anchor;
    return NationTrans->FindDeep("Default");
}

void PopupArenaLoading::SetupRow(UserInfo& row, int grade, const std::string& name, int wins, int losses,
                                 SupportedCountry nation)
{
    // Icon and level are passed on by reference, so both must exist before either is filled; the
    // single grade number is split into a grade and a level within it.
    if (row.Image_GradeIcon && row.Text_GradeLevel)
        InterfaceUtility::SetArenaGradeInfo(InterfaceUtility::GetArenaGrade(grade),
                                            InterfaceUtility::GetArenaGradeLevel(grade), *row.Image_GradeIcon,
                                            *row.Text_GradeLevel, row.Text_GradeName);
    if (row.Image_NationFlag)
        row.Image_NationFlag->SetSprite(StaticResourceManager::GetNationIcon(nation));
    if (row.Text_UserName)
        row.Text_UserName->SetText(name);
    if (row.Text_Win)
        row.Text_Win->SetText(ToText(wins));
    if (row.Text_Lose)
        row.Text_Lose->SetText(ToText(losses));
}

void PopupArenaLoading::ShowLoadingCanvas()
{
    // Activation comes first because OnEnable hides the flags; done later, it would hide those
    // that ShowColosseumNations has just placed.
    Owner().SetActive(true);
    // This cast and the two like it below sort the next battle by its type: each gives null when
    // the battle is of another kind or none is set.
    const auto arena = std::dynamic_pointer_cast<ArenaBattleInfo>(GameInstance::NextBattleInfo());
    const Ref<Object> anchor = AnchorOf(DataManager::AccountNation);
    bool right = false;
    // Climbs from the player's anchor towards the root until it meets the eastern half of the map.
    // Without an anchor the loop doesn't run and the normal animation is used.
    for (Ref<Object> above = anchor ? anchor->Parent() : nullptr; above && !right; above = above->Parent())
        right = above->Name() == "RightContinent";
    const auto clanWar = std::dynamic_pointer_cast<ClanWarBattleInfo>(GameInstance::NextBattleInfo());
    if (ArenaShowAnimator && (arena || clanWar))
        ArenaShowAnimator->Play(right ? "PopupArenaLoading_new_us" : "PopupArenaLoading_new");
    const auto colosseum = std::dynamic_pointer_cast<ColosseumBattleInfo>(GameInstance::NextBattleInfo());
    if (clanWar)
        ShowClanWar(*clanWar);
    else if (colosseum && colosseum->OpponentData)
    {
        // A round of the colosseum: this round's team of each side.
        const UserData& player = *DataManager::UserData();
        const ColosseumBattleOpponentData& opponent = *colosseum->OpponentData;
        // The flags follow this round's opponent as they follow the arena's.
        if (colosseum->BattleCount < std::ssize(opponent.TeamDatas))
            mArenaOpponentData = colosseum->GetArenaOpponentData(colosseum->BattleCount);
        else
        {
            mArenaOpponentData = MakeShared<ArenaBattleOpponentData>();
            // With no team left for this round, only the shared profile part is copied into the
            // fresh record, so the row and the flag still have an opponent to show.
            static_cast<OpponentProfile&>(*mArenaOpponentData) = opponent;
        }
        ShowColosseumNations(*colosseum, right);
        if (colosseum->BattleType == Enumerations::ArenaBattleType::World)
            Show(mNationBoard, true);
        // A player without colosseum data yet is shown with grade, wins and losses of 0.
        const int grade = player.ColosseumInfo ? player.ColosseumInfo->Grade : 0;
        SetupRow(mMyNationInfo, grade, player.UserName, player.ColosseumInfo ? player.ColosseumInfo->Win : 0,
                 player.ColosseumInfo ? player.ColosseumInfo->Lose : 0, DataManager::AccountNation);
        SetupRow(mOpponentNationInfo, mArenaOpponentData->Grade, mArenaOpponentData->Name, mArenaOpponentData->win,
                 mArenaOpponentData->lose, mArenaOpponentData->Nation);
        // Colosseum parties are keyed by text counted from 1, so round index 0 looks up "1". A
        // missing party gives an empty team, which clears the slots.
        const Shared<PartyData> team = ValueOr(player.ColosseumParties, ToText(colosseum->BattleCount + 1));
        ShowTeam(mMySoulSlot, team ? player.SoulsOf(*team) : std::vector<Shared<BaseSoulData>>());
        std::vector<Shared<BaseSoulData>> theirs;
        // Null souls are left out and later ones move up: a first, an empty and a third entry fill
        // the first two slots.
        for (const auto& [slot, soul] : mArenaOpponentData->List_SoulData)
        {
            if (soul)
                theirs.push_back(soul);
        }
        ShowTeam(mOpponentsSoulSlot, theirs);
    }
    else if (!arena)
        Debug::LogError("undefined next battle info");
    else
    {
        const UserData& player = *DataManager::UserData();
        // Kept in the member because StartEvent needs the nation, name and level later, when the
        // animation reaches its mark.
        mArenaOpponentData = arena->OpponentData;
        SetupRow(mMyNationInfo, player.ArenaInfo->Grade, player.UserName, player.ArenaInfo->Wins,
                 player.ArenaInfo->Loses, DataManager::AccountNation);
        SetupRow(mOpponentNationInfo, mArenaOpponentData->Grade, mArenaOpponentData->Name, mOpponentWincount,
                 mOpponentLosecount, mArenaOpponentData->Nation);
        // The selected team's number is the key as it stands, without the 1 that the colosseum
        // adds.
        const Shared<PartyData> team = ValueOr(player.ArenaParties, ToText(arena->SelectedTeam));
        ShowTeam(mMySoulSlot, team ? player.SoulsOf(*team) : std::vector<Shared<BaseSoulData>>());
        std::vector<Shared<BaseSoulData>> theirs;
        for (const auto& [slot, soul] : mArenaOpponentData->List_SoulData)
        {
            if (soul)
                theirs.push_back(soul);
        }
        ShowTeam(mOpponentsSoulSlot, theirs);
    }
    // Reached by all kinds of battle, the unrecognised one included.
    mText_Percent->SetText("0%");
    Start(CoWaitAnimation());
}

// The clan war's rows show the clans' tiers; the opponent stands in the arena's record so that the flags follow.
void PopupArenaLoading::ShowClanWar(const ClanWarBattleInfo& info)
{
    // Builds an arena record from the clan opponent, since StartEvent reads no other kind. The
    // player's own score is written as 0 to 0, while the opponent's comes from SetOpponentInfo.
    const UserData& player = *DataManager::UserData();
    const ClanBattleOpponentData& opponent = *info.ClanOpponentData;
    mArenaOpponentData = MakeShared<ArenaBattleOpponentData>();
    mArenaOpponentData->id = opponent.id;
    mArenaOpponentData->Name = opponent.Name;
    mArenaOpponentData->level = opponent.level;
    mArenaOpponentData->Nation = opponent.Nation;
    mArenaOpponentData->List_SoulData = opponent.List_SoulData;
    const int ownTier = player.ClanWarPanelInfo ? player.ClanWarPanelInfo->ClanRankTier : 0;
    SetupRow(mMyNationInfo, ownTier, player.UserName, 0, 0, DataManager::AccountNation);
    SetupRow(mOpponentNationInfo, info.ClanMatchInfoData ? info.ClanMatchInfoData->ClanTier : 0, opponent.Name,
             mOpponentWincount, mOpponentLosecount, opponent.Nation);
    ShowClan(mMyNationInfo, player.MyClan ? player.MyClan->Name : std::string(),
             player.MyClan ? player.MyClan->EmblemID : 0);
    // Without match data the opponent's clan name and mark are left untouched, and the tier above
    // is 0.
    if (info.ClanMatchInfoData)
        ShowClan(mOpponentNationInfo, info.ClanMatchInfoData->ClanName, info.ClanMatchInfoData->ClanEmblemid);
    // A clan war uses the one party stored under "1"; there is no team choice to read.
    const Shared<PartyData> team = ValueOr(player.ClanParties, "1");
    ShowTeam(mMySoulSlot, team ? player.SoulsOf(*team) : std::vector<Shared<BaseSoulData>>());
    std::vector<Shared<BaseSoulData>> theirs;
    for (const auto& [slot, soul] : opponent.List_SoulData)
    {
        if (soul)
            theirs.push_back(soul);
    }
    ShowTeam(mOpponentsSoulSlot, theirs);
}

// Turns the clan parts on as well as filling them, which SetupRow doesn't do for them.
void PopupArenaLoading::ShowClan(UserInfo& row, const std::string& name, int emblem)
{
    if (row.Text_ClanName)
    {
        row.Text_ClanName->SetText(name);
        row.Text_ClanName->Owner().SetActive(true);
    }
    if (row.Image_ClanMark)
    {
        // An inactive image loads nothing.
        row.Image_ClanMark->Owner().SetActive(true);
        InterfaceExtensionMethods::LoadImageAsync(this, row.Image_ClanMark, BundleNames::Clan, "", emblem, true);
    }
}

void PopupArenaLoading::ShowTeam(const std::vector<Ref<SoulSlot>>& slots,
                                 const std::vector<Shared<BaseSoulData>>& souls)
{
    // Runs over the slots, not the souls: two souls in four slots clear the last two, and souls
    // beyond the last slot are not shown.
    for (size_t index = 0; index < slots.size(); ++index)
    {
        if (index < souls.size())
            slots[index]->Setup(souls[index]);
        else
            slots[index]->Clear();
    }
}

Routine PopupArenaLoading::CoWaitAnimation()
{
    // A clan war plays no state of its own, so the default one runs.
    co_await Until([this] { return !ArenaShowAnimator || ArenaShowAnimator->NormalizedTime() > kReadyAt; });
    // Nothing sets this back to false, which fits a screen that serves a single load.
    mIsReady = true;
}

Routine PopupArenaLoading::CoWaitAsyncOperation(Shared<SceneLoad> operation, float min, float max)
{
    // The creep starts at 0 for each operation and only grows, so the number keeps rising while
    // Progress stands still, up to max: ten seconds without progress add ten points.
    float extra = 0;
    while (!operation->IsDone())
    {
        extra += Time::Delta() * kCreepPerSecond;
        mText_Percent->SetText(Format("{0}%", Percent(min, max, operation->Progress, extra)));
        co_await NextFrame();
    }
    // Drops the creep and shows the end of the range, also for an operation that was already done
    // and never entered the loop.
    mText_Percent->SetText(Format("{0}%", Percent(min, max, 1, 0)));
}

void PopupArenaLoading::HideLoadingCavnas()
{
    // The base class finishes its own hiding first, while the object still exists.
    LoadingBase::HideLoadingCavnas();
    Owner().Destroy();
}

void PopupArenaLoading::StartEvent()
{
    // Without both flags or an opponent the whole step is skipped, names and levels included.
    if (!ObjUserNationFlag || !ObjEnemyNationFlag || !mArenaOpponentData)
        return;
    const auto place = [this](const Ref<Object>& flag, const Ref<Image>& picture, SupportedCountry nation) {
        // Under the anchor, a local position of zero puts the flag right on its nation. If no
        // anchor is found, the flag is centred on the parent it already has.
        if (const Ref<Object> anchor = AnchorOf(nation))
            flag->SetParent(anchor);
        flag->SetLocalPosition(Vec3(0));
        flag->SetLocalScale(Vec3(kFlagStartScale));
        if (picture)
            picture->SetSprite(StaticResourceManager::GetNationIcon(nation));
        // Done after placing, so that both flags then share one parent and the targets in
        // CoMoveFlags are measured from the same origin.
        if (mObjModelParent)
            flag->SetParent(mObjModelParent, true);
    };
    place(ObjUserNationFlag, SpriteUserNationFlag, DataManager::AccountNation);
    if (TextUserName)
        TextUserName->SetText(DataManager::UserData()->UserName);
    OptionalParts::SetText(TextUserLev, InterfaceUtility::FormatLevel(DataManager::UserData()->AccountLevel));
    ObjUserNationFlag->SetActive(true);
    // The enemy's flag is placed now but turned on by CoShowEnemyFlag half a second later, so the
    // player's flag appears first.
    place(ObjEnemyNationFlag, SpriteEnemyNationFlag, mArenaOpponentData->Nation);
    if (TextEnemyName)
        TextEnemyName->SetText(mArenaOpponentData->Name);
    OptionalParts::SetText(TextEnemyLev, InterfaceUtility::FormatLevel(mArenaOpponentData->level));
    Start(CoShowEnemyFlag());
}

Routine PopupArenaLoading::CoShowEnemyFlag()
{
    co_await Seconds(kEnemyFlagDelay);
    Show(ObjEnemyNationFlag, true);
}

void PopupArenaLoading::EndEvent()
{
    if (!ObjUserNationFlag || !ObjEnemyNationFlag)
        return;
    bEffectStart = true;
    // The names and levels go before the flags move off, leaving only the flags to slide to the
    // sides.
    for (const Ref<Label>& text : {TextUserName, TextUserLev, TextEnemyName, TextEnemyLev})
        Show(text, false);
    Start(CoMoveFlags());
}

Routine PopupArenaLoading::CoMoveFlags()
{
    // Start positions are read once, where StartEvent left the flags, so each frame blends between
    // fixed ends and doesn't add up errors.
    const Vec3 myStart = ObjUserNationFlag->LocalPosition();
    const Vec3 enemyStart = ObjEnemyNationFlag->LocalPosition();
    for (float elapsed = 0; elapsed < kFlagMoveSeconds; elapsed += Time::Delta())
    {
        // Runs from 0 to just below 1 and drives both place and size: after 0.25 seconds it is
        // 0.5, so the flags are halfway and at scale 1.
        const float t = elapsed / kFlagMoveSeconds;
        ObjUserNationFlag->SetLocalPosition(myStart + t * (kMyFlagTarget - myStart));
        ObjEnemyNationFlag->SetLocalPosition(enemyStart + t * (kEnemyFlagTarget - enemyStart));
        ObjUserNationFlag->SetLocalScale(Vec3(kFlagStartScale + t));
        ObjEnemyNationFlag->SetLocalScale(Vec3(kFlagStartScale + t));
        co_await NextFrame();
    }
    // The loop never draws the end itself: with frames of 0.2 seconds its last step is at 0.4, or
    // t 0.8. These lines put the flags exactly on their targets at full size.
    ObjUserNationFlag->SetLocalPosition(kMyFlagTarget);
    ObjEnemyNationFlag->SetLocalPosition(kEnemyFlagTarget);
    ObjUserNationFlag->SetLocalScale(Vec3(kFlagStartScale + 1));
    ObjEnemyNationFlag->SetLocalScale(Vec3(kFlagStartScale + 1));
    bEffectStart = false;
}
