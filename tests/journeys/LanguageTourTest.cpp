// The main screens in a language chosen in the settings, from the title to a lesson, each looked at for texts that
// stayed in English although the language has its own.

#include "core/assets/BundleManager.h"
#include "core/assets/BundleNames.h"
#include "core/data/GameTables.h"
#include "core/state/DataManager.h"
#include "core/text/LocalizationBase.h"
#include "core/text/StringTable.h"
#include "devserver/Server.h"
#include "devserver/account/Account.h"
#include "engine/runtime/Strings.h"
#include "engine/text/ShapedText.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Label.h"
#include "tests/support/game/JourneyFixture.h"
#include "tutorial/TutorialManager.h"

#include <map>
#include <set>

namespace
{
using Target = TUTORIAL_TARGET;
constexpr float kBattleLimit = 300;
constexpr Vec2 kAside{640, 40};
constexpr std::string_view kRaidLater = "RaidFound/Discover/Frame/Later";
constexpr std::string_view kStartUpPopups[] = {"PopupDailyReward/Confirm", "PopupSpecialAccessRewards/Confirm",
                                               "PopupNoticeNew/Close"};

class LanguageTour : public JourneyFixture, public testing::WithParamInterface<SupportedLanguage>
{
protected:
    // One winning stage short of the dispatch board, whose lesson is the one still to see.
    void ArrangeTheLevelUp()
    {
        const int level = DataManager::GameSettings().ContentsUnlockLevel_Dispatch - 1;
        Game.Server().EditAccounts([&](DevServer::Account& account) {
            account.Level = level;
            account.Exp = GameTables::Current().AccountStats[level]->Exp - 1;
            account.ReadStory = true;
            for (int lesson = 1; lesson <= static_cast<int>(Target::EQUIP_ITEM); ++lesson)
                account.TutorialsDone.insert(lesson);
            account.TutorialsDone.erase(static_cast<int>(Target::OPEN_DISPATCH));
        });
    }

    std::string Language() const { return std::string(EnumName(GetParam())); }

    void CloseStartUpPopups()
    {
        Player.RunSeconds(2);
        for (bool closed = true; closed;)
        {
            closed = false;
            for (const std::string_view close : kStartUpPopups)
                if (Player.IsVisible(close))
                {
                    Player.Tap(close);
                    closed = true;
                }
            Player.RunSeconds(1);
        }
    }

    // Looks at the screen: a text shown in English where the language has its own was left behind.
    void Look(std::string_view screen)
    {
        Player.RunSeconds(0.5f);
        Shot(Format("tour-{0}-{1}", Strings::ToLower(Language()), screen));
        const auto english = BundleManager::LoadFromAssetBundle<StringTable>(BundleNames::StringTables, "EN");
        const auto own = BundleManager::LoadFromAssetBundle<StringTable>(BundleNames::StringTables, Language());
        ASSERT_TRUE(english && own);
        if (mEnglishIds.empty())
            for (const auto& [id, text] : english->StringList)
                mEnglishIds.emplace(text, id);
        if (mOwnTexts.empty())
            for (const auto& [id, text] : own->StringList)
                mOwnTexts.insert(text);

        DrawList drawn;
        drawn.Refresh();
        for (const DrawList::Item& item : drawn.Items())
        {
            const auto* label = dynamic_cast<const Label*>(item.Picture);
            if (!label || item.GroupAlpha < 0.01f || item.VisibleArea().IsEmpty())
                continue;
            const std::string text = label->Text();
            // A text that the language also has may be its own: "Post" is German too.
            const auto found = mEnglishIds.find(text);
            if (found != mEnglishIds.end() && !mOwnTexts.contains(text))
                ADD_FAILURE() << screen << ": " << label->Owner().Path() << " shows \"" << text
                              << "\" in English, and its " << Language() << " text is \""
                              << own->StringList[found->second] << '"';
        }
    }

    void ChooseTheLanguageInTheSettings()
    {
        CloseStartUpPopups();
        Player.Tap("Settings");
        Player.RunSeconds(0.5f);
        Player.Tap("LanguageTab");
        Player.RunSeconds(0.3f);
        Player.Tap(Driver::Text(StringTable::GetString(1000000 + static_cast<int>(GetParam()))));
        Player.RunFrames();
        ASSERT_EQ(LocalizationBase::Language(), GetParam());
        EXPECT_EQ(ShapedText::InterfaceIsRightToLeft(), LocalizationBase::IsRightToLeft(GetParam()));
        Look("settings");
        Player.Tap("GameSettingPopup/Close");
        Look("lobby-switched");
    }

    std::multimap<std::string, int> mEnglishIds;
    std::set<std::string> mOwnTexts;
};
} // namespace

TEST_P(LanguageTour, FromTheTitleToALessonEveryScreenSpeaksTheLanguage)
{
    StartGame();
    ChooseTheLanguageInTheSettings();

    // The choice is kept: the title comes up in the language.
    ArrangeTheLevelUp();
    Relaunch();
    TitleWalk::ToPrompt(Player);
    Look("title");
    TitleWalk::IntoGame(Player);
    CloseStartUpPopups();
    Look("lobby");

    // A Latin name and a time in a line typed in the chat keep their order; a right-to-left chat runs from the right.
    Player.Tap("Chat");
    Player.Wait("ChattingPopup/Common/Input");
    Player.Tap("ChattingPopup/Common/Input");
    Player.Type("Marina 12:30 ");
    Look("chat");
    const bool sendsOnTheLeft =
        Player.Locate("ChattingPopup/Common/Send").x < Player.Locate("ChattingPopup/Common/Input").x;
    EXPECT_EQ(sendsOnTheLeft, LocalizationBase::IsRightToLeft(GetParam()));
    Player.Tap("ChattingPopup/Close");
    Player.RunSeconds(0.5f);

    Player.Tap("Souls");
    Player.Wait("PanelSoul/InfoTab");
    Look("soul");
    Player.Back();
    Player.RunSeconds(0.5f);

    Player.Tap("Shop");
    Player.Wait("GeneralShopPanel/Products");
    Look("store");
    Player.Back();
    Player.RunSeconds(0.5f);

    Player.Tap("Adventure");
    Player.Wait("MainWorldMapPanel/Chapter1");
    Look("world-map");
    Player.Tap("MainWorldMapPanel/Chapter1");
    Player.Wait("MainChapterMapPanel/Stage1");
    Look("chapter-map");
    Player.Tap("MainChapterMapPanel/Stage1");
    Player.Wait("Prepare/Start");
    Look("stage-preparation");
    Player.Tap("Prepare/Start");
    Player.Wait("BattleHudCanvas", 60);
    Player.RunSeconds(3);
    Look("battle");

    Player.Wait("PopupAccountLevelUp/Frame", kBattleLimit);
    Player.RunSeconds(1);
    Look("result-level-up");
    Player.Tap(kAside);
    Player.RunSeconds(1);
    if (Player.IsVisible("PopupStageResult_renewal/Victory"))
        Look("result");
    // A raid boss that the win uncovered is answered first, as a player would: the lesson waits for it.
    Player.WaitUntil(
        [&] {
            if (Player.IsVisible(kRaidLater))
                Player.Tap(kRaidLater);
            return TutorialManager::Instance()->CurrentTutorial() == Target::OPEN_DISPATCH;
        },
        "the dispatch lesson", kBattleLimit);
    Player.RunSeconds(1.5f);
    Look("lesson");
    Player.Tap(kAside);
    Player.RunSeconds(1);
    Look("lesson-next");
}

INSTANTIATE_TEST_SUITE_P(, LanguageTour,
                         testing::Values(SupportedLanguage::AR, SupportedLanguage::JP, SupportedLanguage::KR,
                                         SupportedLanguage::TH, SupportedLanguage::DE),
                         [](const auto& info) { return std::string(EnumName(info.param)); });
