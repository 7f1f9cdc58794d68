/*
 * Checks the profile panel: choosing the soul that represents a class, and the wording of the
 * account's level. A choice changes the local user data at once and is sent to the server when the
 * panel closes, so the tests read the leader before and after closing. A refused save has to
 * restore the earlier leader.
 */
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/LocalizationBase.h"
#include "devserver/Server.h"
#include "shell/ShellOpeners.h"
#include "shell/profile/MainProfileSettingPanel.h"
#include "souls/widgets/SoulScrollView.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"

namespace
{
using DevServer::Fault;
using Enumerations::CharacterType;

class Profile : public LobbyFixture
{
protected:
    Profile() : LobbyFixture("veteran") {}

    static UserData& User() { return *DataManager::UserData(); }
    static int LeaderOf(CharacterType type)
    {
        // Zero stands for a class without a leader, whether the entry is absent or empty.
        const auto leader = ValueOr(User().LeaderSoulInfos, type);
        return leader ? leader->ProtoID : 0;
    }
    SoulScrollView& List()
    {
        return *ShellOpeners::MainProfileSettingPanel()->Owner().FindDeep("List")->Get<SoulScrollView>();
    }

    void OpenProfile()
    {
        EnterLobby();
        Player.Tap("Profile");
        Player.Wait("MainProfileSettingPanel/Representatives/Slot0");
    }

    // Picks, for the knights' slot, the first listed knight who is not its representative yet.
    int PickAnotherKnight()
    {
        // Choosing the slot first fills the list with that class, which the loop checks on the
        // entries it passes. The result is the chosen soul's ProtoID, or 0 with a recorded failure
        // when there is no other knight to pick.
        Player.Tap("Representatives/Slot1");
        const auto& souls = List().CellData();
        for (size_t index = 0; index < souls.size(); ++index)
        {
            EXPECT_EQ(souls[index]->Proto()->eClassType, CharacterType::Knight);
            if (souls[index]->ProtoID != LeaderOf(CharacterType::Knight))
            {
                Player.Tap(fmt::format("List/ProfileSoulListCell[{}]", index));
                return souls[index]->ProtoID;
            }
        }
        ADD_FAILURE() << "The veteran has one knight only";
        return 0;
    }
};

TEST_F(Profile, ARepresentativeChosenIsSavedAsThePanelClosesAndAFailedSaveBringsBackTheOldOne)
{
    OpenProfile();
    ShotSizes("profile");
    const int before = LeaderOf(CharacterType::Knight);
    ASSERT_NE(before, 0);

    // Closing without a change sends nothing.
    const size_t asked = Game.Server().Received().size();
    Player.Tap("MainProfileSettingPanel/Back");
    Player.RunSeconds(0.5f);
    EXPECT_EQ(Game.Server().Received().size(), asked);

    Player.Tap("Profile");
    const int chosen = PickAnotherKnight();
    EXPECT_EQ(LeaderOf(CharacterType::Knight), chosen);
    // Staged before the panel closes, because closing sends the save that this refuses.
    Game.Server().Stage("/friend/soulSet", {.What = Fault::Refuse, .Text = "InvalidCharacter"});
    Player.Tap("MainProfileSettingPanel/Back");
    Player.Wait("GeneralPopup/Contents");
    Player.Tap(Player.IsVisible("GeneralPopup/PlainYes") ? "GeneralPopup/PlainYes" : "GeneralPopup/Yes");
    Player.RunSeconds(0.5f);
    EXPECT_EQ(LeaderOf(CharacterType::Knight), before);

    // Chosen again, the save goes through and outlasts a fresh load.
    Player.Tap("Profile");
    // The pick takes the first knight who is not the leader. It lands on the same one as before
    // only because the refusal brought the old leader back; had the choice stayed, another knight
    // would be picked.
    EXPECT_EQ(PickAnotherKnight(), chosen);
    Player.Tap("MainProfileSettingPanel/Back");
    Player.RunSeconds(0.5f);
    EXPECT_EQ(LeaderOf(CharacterType::Knight), chosen);
    // The local leader would look right even if the server had kept the old one, so the two states
    // are compared as well.
    ExpectStateMatchesServer(Player);
}
} // namespace

// The account's level reads in the language's own order: "Account Lv.50", but "مستوى الحساب ٥٠" (level of the
// account) in Arabic and "سطح حساب ۵۰" in Persian.
TEST_F(Profile, TheAccountLevelReadsInTheLanguagesOwnOrder)
{
    struct Case
    {
        SupportedLanguage Language;
        std::string First, Then;
    };
    OpenProfile();
    for (const Case& test :
         {Case{SupportedLanguage::EN, "Account", "Lv.50"}, Case{SupportedLanguage::AR, "مستوى", "الحساب"},
          Case{SupportedLanguage::PA, "سطح", "حساب"}})
    {
        LocalizationBase::SetLanguage(test.Language);
        // The panel is closed and opened again so that its texts are made in the new language.
        Player.Tap("MainProfileSettingPanel/Back");
        Player.RunSeconds(0.5f);
        Player.Tap("Profile");
        Player.Wait("MainProfileSettingPanel/Representatives/Slot0");
        Shot(Format("profile-level-{0}", EnumName(test.Language)));
        const std::string shown = Player.Read("Account/Level");
        const size_t first = shown.find(test.First);
        ASSERT_NE(first, std::string::npos) << shown;
        // The search for the second part starts just past the first, so the order counts. In
        // "Account Lv.50" the first part ends at 7 and "Lv.50" is found at 8; the reverse order
        // would fail.
        EXPECT_NE(shown.find(test.Then, first + test.First.size()), std::string::npos) << shown;
    }
    LocalizationBase::SetLanguage(SupportedLanguage::EN);
}
