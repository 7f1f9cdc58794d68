/*
 * Works the text popup that serves renames, coupons, clan names and withdrawal, mostly by taps as
 * a player would. A text goes in through Enter, and what the game says to it appears in
 * GeneralPopup, which Message reads and Answer closes. That box has to be answered before the next
 * step. Whether the input field is still visible afterwards tells if the text was taken.
 */
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "engine/io/KeyValueStore.h"
#include "net/NetworkError.h"
#include "shell/ShellOpeners.h"
#include "shell/settings/InputStringCheckUtility.h"
#include "shell/settings/PopupInputText.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"
#include "ui/popups/PopupManager.h"

namespace
{
class InputText : public LobbyFixture
{
protected:
    InputText() : LobbyFixture("veteran") { EnterLobby(); }

    static PopupInputText& Popup() { return *ShellOpeners::InputTextPopup(); }

    void OpenSettingsPage(std::string_view tab)
    {
        Player.Tap("Settings");
        Player.RunSeconds(0.5f);
        Player.Tap(tab);
        Player.RunSeconds(0.3f);
    }

    // The field is cleared first because the popup stays open after a refusal, with the refused
    // text possibly still in it.
    void Enter(std::string_view text)
    {
        Player.Tap("PopupInputTextDialog/Field");
        Player.ClearText();
        Player.Type(text);
        Player.Tap("PopupInputTextDialog/Confirm");
        Player.RunSeconds(0.5f);
    }

    void Answer(std::string_view button)
    {
        Player.Tap(std::string("GeneralPopup/").append(button));
        Player.RunSeconds(0.5f);
    }

    std::string Message() { return Player.Read("GeneralPopup/Contents"); }
};
} // namespace

TEST(NameChecks, WidthCountsFullWidthCharactersTwice)
{
    struct Case
    {
        std::string_view Text;
        int Width;
    };
    // Width is neither bytes nor characters: "ПётрЁ" takes 10 bytes in UTF-8 but counts 5, five
    // Hangul syllables count 10, and the single emoji counts 4.
    for (const auto& [text, width] :
         {Case{"Ada", 3}, Case{"Ádàm", 4}, Case{"한국어이름", 10}, Case{"名前", 4}, Case{"ПётрЁ", 5}, Case{"😀", 4}})
        EXPECT_EQ(InputStringCheckUtility::CheckStringSize(text), width) << text;
}

TEST_F(InputText, TheFirstRuleThatANameBreaksIsTold)
{
    struct Case
    {
        std::string_view Name;
        int Message;
    };
    // Message 0 stands for a name that passes. Eight Hangul syllables, 16 wide, pass and nine, 18
    // wide, do not; "Ada", 3 wide, gets the same message as the nine. A hex escape runs on through
    // every hex digit, so the letter after one must not be a to f; x and l end it here.
    const Case cases[] = {
        {"Ada", 700198},           {"Adalind", 0},        {"가나다라마바사아", 0},      {"가나다라마바사아자", 700198},
        {"Ad al", 700201},         {"Ad_al", 700200},     {"Ada\xE3\x84\xB1x", 700200}, {"AbcDef!", 700200},
        {"Ada\u202Elind", 700200}, {"Ada\tlind", 700200}, {"Ada\xFFlind", 700200}};
    for (const auto& [name, message] : cases)
    {
        EXPECT_EQ(InputStringCheckUtility::Check(name), message == 0) << name;
        if (message != 0)
        {
            // Check has also opened the message box, which needs time to appear and an answer
            // before the next name.
            Player.RunSeconds(0.3f);
            EXPECT_EQ(Message(), StringTable::GetString(message)) << name;
            Answer("Yes");
        }
    }
}

TEST_F(InputText, ARenameByTapsKeepsThePopupOpenUntilTheServerTakesTheName)
{
    OpenSettingsPage("HelpTab");
    Player.Tap("Rename");
    Player.RunSeconds(0.5f);
    Shot("input-rename");
    Enter("Ada");
    EXPECT_EQ(Message(), StringTable::GetString(700198));
    Answer("Yes");
    EXPECT_TRUE(Player.IsVisible("PopupInputTextDialog/Field"));

    Enter("Adalind");
    // The first box comes before the request and the second brings the server's outcome, so the
    // popup closes only after two answers.
    Answer("Yes");
    Answer("Yes");
    EXPECT_FALSE(Player.IsVisible("PopupInputTextDialog/Field"));
    EXPECT_EQ(DataManager::UserData()->UserName, "Adalind");
    EXPECT_EQ(Player.Read("Profile/Name"), "Adalind");
}

TEST_F(InputText, ARenameBeyondTheFreeOnesIsRefusedWithItsReason)
{
    OpenSettingsPage("HelpTab");
    Player.Tap("Rename");
    Player.RunSeconds(0.5f);
    Enter("Adalind");
    Answer("Yes");
    Answer("Yes");

    Player.Tap("Rename");
    Player.RunSeconds(0.5f);
    Enter("Brigid");
    Answer("Yes");
    EXPECT_EQ(Message(), StringTable::GetString(NetworkErrorExtension::Code(NetworkError::NameChangesUsedUp)));
    Shot("input-rename-used-up");
    Answer("Yes");
    EXPECT_EQ(DataManager::UserData()->UserName, "Adalind");
    // Still 1 from the rename to Adalind: the refused one must not count.
    EXPECT_EQ(DataManager::UserData()->ChangeNameCount, 1);
    ExpectStateMatchesServer(Player);
}

TEST_F(InputText, ACouponIsTakenOnceAndAWrongOneLeavesThePopupOpen)
{
    OpenSettingsPage("HelpTab");
    Player.Tap("Coupon");
    Player.RunSeconds(0.5f);
    Enter("NOSUCHCODE");
    Answer("Yes");
    EXPECT_TRUE(Player.IsVisible("PopupInputTextDialog/Field"));

    Enter("lanternfall");
    EXPECT_EQ(Message(), StringTable::GetString(700285));
    Answer("Yes");
    EXPECT_FALSE(Player.IsVisible("PopupInputTextDialog/Field"));
}

TEST_F(InputText, ATakenClanNameIsToldAsTakenEvenOnTheAvailabilityCheck)
{
    // Staged before the check is sent, so that the server answers that the name is not free,
    // whatever clans it holds.
    Game.Server().Stage("/clan/checkName", {.What = DevServer::Fault::Answer, .Text = R"({"result": false})"});
    bool available = false;
    Popup().OpenChangeClanNicknamePopup(false, {});
    Popup().Start(Popup().CoCheckClanNameOverlap("Lanterns", [&](bool free) { available = free; }));
    Player.RunSeconds(0.5f);
    EXPECT_FALSE(available);
    EXPECT_EQ(Message(), StringTable::GetString(239));
    Answer("Yes");
    EXPECT_TRUE(Player.IsVisible("PopupInputTextDialog/Field"));
}

TEST_F(InputText, WithdrawalNeedsThePhraseExactlyAndLeavesNoRecordBehind)
{
    OpenSettingsPage("AccountTab");
    Player.Tap("Secession");
    Player.RunSeconds(0.5f);
    Answer("Yes");
    Enter("delete");
    EXPECT_EQ(Message(), StringTable::GetString(3349));
    Answer("Yes");

    // The phrase comes from the string table, so the test follows a change of its wording.
    Enter(StringTable::GetString(3347));
    Player.RunSeconds(1);
    EXPECT_EQ(Message(), StringTable::GetString(3348));
    Answer("Yes");
    // A fresh start: the terms again, and the choice of login.
    Player.Wait("AgreementPopup/Accept");
    // Saving again shows that nothing left in memory brings the login record back; it must be
    // missing both there and in the file just written.
    GameInstance::SaveLocalSaveGames();
    EXPECT_FALSE(GameInstance::GameSave().LastLoginData);
    EXPECT_FALSE(GameSaveData::Load().LastLoginData);
    Player.Tap("AgreementPopup/Accept");
    Player.Wait("LoginTypeSelectPopup/Guest");
}
