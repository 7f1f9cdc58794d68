/*
 * Checks the card that presents a soul: its texts by grade, its follow-up buttons, its plain form
 * and its level text. The fixture picks a fitting soul or stage out of the veteran's data, so no
 * IDs are written down. Battle info and the saved next stage are reached through static calls on
 * GameInstance, so a test sets the battle before it taps a follow-up and reads the result once the
 * lobby stands.
 */
#include "battle/handoff/AdventureBattleInfos.h"
#include "core/app/GameInstance.h"
#include "core/data/records/StageProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/LocalizationBase.h"
#include "core/text/StringTable.h"
#include "engine/scene/Scenes.h"
#include "souls/growth/PopupSoulCollect.h"
#include "tests/support/game/ScreenFixture.h"
#include "ui/format/NumberFormats.h"

namespace
{
class NewSoul : public ScreenFixture
{
protected:
    NewSoul() : ScreenFixture("veteran") {}

    // Returns the first owned soul whose grade is 1, or is not 1, as asked. It throws when none
    // fits, so callers use the result without a null check.
    static Shared<BaseSoulData> OwnedSoul(bool firstGrade)
    {
        for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
            if (soul->HasSoul() && (soul->Grade == 1) == firstGrade)
                return soul;
        throw std::logic_error("The veteran lacks such a soul.");
    }

    // With true it finds a stage that another one follows, with false one that ends its line.
    static Shared<ProtoData::StageProto> Stage(bool withNext)
    {
        for (const auto& stage : DataManager::Stages().Values())
            if ((stage->NextStage() != nullptr) == withNext)
                return stage;
        throw std::logic_error("No such stage.");
    }

    // Leaves this scene by the follow-up, and waits until the lobby is there.
    void FollowUpFromAfar(const std::string& button)
    {
        const auto popup = PopupSoulCollectComplete::Instance();
        popup->Open(OwnedSoul(false), Enumerations::PopupSoulCollectType::COMPLETE);
        Player.Tap(button);
        // Both conditions count, since the scene's name alone does not tell that the transition is
        // over.
        Player.WaitUntil([] { return Scenes::Active().Name() == "MainScene" && !GameInstance::IsInSceneTransition(); },
                         "the lobby");
        Player.RunSeconds(1);
        EXPECT_FALSE(popup) << "The scene change takes the popup with it.";
    }
};
} // namespace

TEST_F(NewSoul, AFirstGradeSoulLeadsToTheLibraryAndAnyOtherToItsAttribution)
{
    // The same popup instance serves both passes, so the back key has to close it before the
    // second Open.
    for (const bool firstGrade : {true, false})
    {
        const WindowResult<> closed = PopupSoulCollectComplete::Instance()->Open(
            OwnedSoul(firstGrade), Enumerations::PopupSoulCollectType::COMPLETE);
        Player.RunSeconds(0.5f);
        EXPECT_EQ(Player.Read("Attribution"), StringTable::GetString(firstGrade ? 10 : 3226));
        EXPECT_EQ(Player.Read("Stats"), StringTable::GetString(firstGrade ? 18 : 3326));
        EXPECT_EQ(Player.IsVisible("FirstLine"), firstGrade);
        EXPECT_EQ(Player.IsVisible("SecondLine"), !firstGrade);
        Shot(firstGrade ? "new-soul-first-grade" : "new-soul");
        EXPECT_FALSE(closed.IsDone());
        Player.Back();
        Player.RunSeconds(0.5f);
        EXPECT_TRUE(closed.IsDone());
    }
}

// The routine used to run on the popup, which the scene change destroys, and to read a next stage that may be missing.
TEST_F(NewSoul, AFollowUpElsewhereReturnsToTheLobbyAndOpensTheFollowingStage)
{
    // The stage must have a follower, because its ID is read without a check further down.
    const auto stage = Stage(true);
    const auto battle = MakeShared<StageBattleInfo>(0, "token", stage->ID, nullptr);
    battle->IsChapterMap = true;
    GameInstance::SetBattleInfo(battle);
    FollowUpFromAfar("Stats");
    EXPECT_EQ(GameInstance::GameSave().NextStageID, stage->NextStage()->ID);
    // The battle set above is changed in place: the held pointer sees the new stage and the
    // cleared chapter flag.
    EXPECT_EQ(battle->StageProtoID, stage->NextStage()->ID);
    EXPECT_FALSE(battle->IsChapterMap);
}

TEST_F(NewSoul, TheLastStageOrAnotherBattleLeavesTheNextStageAsItIs)
{
    // Read before the follow-up, so the test holds whatever value the save starts with.
    const int before = GameInstance::GameSave().NextStageID;
    GameInstance::SetBattleInfo(MakeShared<StageBattleInfo>(0, "token", Stage(false)->ID, nullptr));
    FollowUpFromAfar("Attribution");
    EXPECT_EQ(GameInstance::GameSave().NextStageID, before);
}

TEST_F(NewSoul, ThePlainCardClosesByTheBackKey)
{
    const auto popup = Make<PopupSoulCollect>("PopupSoulCollect");
    EXPECT_EQ(PopupSoulCollect::Instance(), popup);
    // Opened with the type Null, the card still shows Stats and is left by the back key like the
    // complete one.
    const WindowResult<> closed = popup->Open(OwnedSoul(false), Enumerations::PopupSoulCollectType::Null);
    Shot("new-soul-plain");
    EXPECT_TRUE(Player.IsVisible("Stats"));
    Player.Back();
    Player.RunSeconds(0.5f);
    EXPECT_TRUE(closed.IsDone());
}

// The card writes the soul's level as the windows and its skills' details do, in the language's word for it.
TEST_F(NewSoul, TheCardsLevelReadsAsItsSkillsLevels)
{
    LocalizationBase::SetLanguage(SupportedLanguage::AR);
    const Shared<BaseSoulData> soul = OwnedSoul(false);
    PopupSoulCollectComplete::Instance()->Open(soul, Enumerations::PopupSoulCollectType::COMPLETE);
    Player.RunSeconds(0.5f);
    Shot("new-soul-arabic");
    EXPECT_EQ(Player.Read("PopupSoulCollectComplete/Facts/Level"), InterfaceUtility::FormatLevel(soul->Level));
    // The language is set by a static call and not by the fixture, so the test puts English back
    // itself.
    LocalizationBase::SetLanguage(SupportedLanguage::EN);
}
