#include "clans/MainClanPanel.h"
#include "core/state/ClanData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "devserver/Server.h"
#include "engine/io/Http.h"
#include "engine/reflect/JsonValue.h"
#include "net/WireFormat.h"
#include "social/chat/ChattingHandler.h"
#include "tests/support/game/ChatWait.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"

namespace
{
using Channel = ChattingHandler::ChannelType;

ChattingHandler& Chat()
{
    return *ChattingHandler::Instance();
}

// Two players on one development server. The game plays one of them at a time, by taps; what the other does while
// the game watches goes through a login of that player's own, as from another phone.
class ClanJourney : public LobbyFixture
{
protected:
    ClanJourney() : LobbyFixture("veteran") {}
    ~ClanJourney() override { Chat().Disconnect(); }

    // The game logs in as the player of that device and goes to the lobby, its chat logged in too.
    uint64_t Become(const std::string& device)
    {
        Chat().Disconnect();
        Game.LogIn(device);
        EnterLobby();
        Chat().Connect(Game.Server().Url());
        RunUntil([] { return Chat().ChannelNumber != 0 && Chat().IsFetchedLastChat(Channel::Whisper); }, "the chat");
        return DataManager::UserData()->ID;
    }

    // A request of the other player's, from a session that leaves the game's own alone.
    void Remotely(const std::string& device, const std::string& path, const std::string& body)
    {
        const JsonValue login =
            Post("/user/login", JsonValue::Parse(R"({"platform":"guest","nationId":410})").Set("deviceId", device));
        const std::string token = login["authToken"].Text();
        Post("/user/load", JsonValue::Parse("{}").Set("authToken", token).Set("sequenceId", 1));
        Post(path, JsonValue::Parse(body).Set("authToken", token).Set("sequenceId", 2));
    }

    void RunUntil(const std::function<bool()>& condition, std::string_view what) { AwaitChat(Player, condition, what); }

    void OpenClanWindow(std::string_view bar)
    {
        Player.Tap("Clan");
        Player.Wait(fmt::format("MainClanPanel/Bars/{}", bar));
    }

    void CloseClanWindow()
    {
        Player.Tap("MainClanPanel/TopBar/Back");
        Player.WaitUntilGone("MainClanPanel/Bars");
    }

    void Answer(std::string_view button = "Yes")
    {
        Player.Tap(fmt::format("GeneralPopup/{}", button));
        Player.RunSeconds(0.5f);
    }

    // Whether the clan channel has a line with that text.
    static bool ChatSays(int text)
    {
        const std::string wanted = StringTable::GetString(text);
        return std::ranges::any_of(
            Chat().ChatMessagesByChannel[static_cast<int>(Channel::Clan)],
            [&](const auto& message) { return message->Message.find(wanted) != std::string::npos; });
    }

    // Closes the notices that come one after another, such as the clan's events, and answers how many there were.
    int DismissNotices()
    {
        int count = 0;
        for (Player.RunSeconds(0.5f); Player.IsVisible("\"OK\""); Player.RunSeconds(0.5f), ++count)
            Player.Tap("\"OK\"");
        return count;
    }

    // Finds the clan by its name and asks to join it.
    void Apply(std::string_view clan)
    {
        Player.Tap("OtherTabs/Search");
        Player.Tap("Filters/Name");
        Player.ClearText();
        Player.Type(clan);
        Player.Tap("Filters/Search");
        Player.Tap("ListArea/List/ClanSearchListCell[0]/Join");
        Answer();
        Player.Tap("\"OK\"");
    }

    static ClanInfo& MyClan() { return *DataManager::UserData()->MyClan; }

private:
    JsonValue Post(const std::string& path, const JsonValue& body)
    {
        const HttpRequest request = HttpRequest::Post(Game.Server().Url() + path, body.ToJson());
        Player.WaitUntil([&] { return request.IsDone(); }, path);
        if (!request.IsSuccess())
            throw std::runtime_error(path + " failed for the other player");
        JsonValue answer = JsonValue::Parse(WireFormat::GetDecodedString(request.Body()));
        if (!answer["errorCode"].IsNull() || !answer["error"].IsNull())
            throw std::runtime_error(path + " was refused: " + answer.ToJson());
        return answer;
    }
};
} // namespace

TEST_F(ClanJourney, TwoPlayersFoundJoinHandOverExpelLeaveAndDisband)
{
    // The founder.
    const uint64_t founder = Become("founder");
    OpenClanWindow("OtherTabs");
    Player.Tap("Emblems/List/ClanEmblemListCell[6]");
    Player.Tap("Form/Name/Input");
    Player.Type("Gloamhold");
    Player.Tap("Form/Name/Check");
    Player.Tap("\"OK\"");
    Player.Tap("Form/Cost/Create");
    Answer();
    Player.Wait("MainClanPanel/Bars/MemberTabs");
    Player.Tap("\"OK\"");
    const uint64_t clan = MyClan().ID;
    EXPECT_EQ(MyClan().EmblemID, 6);
    CloseClanWindow();

    // The applicant asks, takes it back, and asks again.
    const uint64_t applicant = Become("applicant");
    OpenClanWindow("OtherTabs");
    Apply("Gloamhold");
    Player.Tap("OtherTabs/Requests");
    Player.Wait("ListArea/List/ClanWaitJoinCell[0]/Withdraw");
    Shot("clan-requests");
    Player.Tap("ListArea/List/ClanWaitJoinCell[0]/Withdraw");
    Answer();
    Player.Wait("ListArea/Empty");
    EXPECT_TRUE(DataManager::UserData()->JoinWaitClans.empty());
    EXPECT_EQ(MyClan().ID, 0u) << "a cancelled request is no longer pending";
    Apply("Gloamhold");
    EXPECT_EQ(MyClan().ID, clan);
    ExpectStateMatchesServer(Player);
    CloseClanWindow();

    // The founder accepts, appoints a sub-master and hands the clan over: his own controls go.
    Become("founder");
    OpenClanWindow("MemberTabs");
    Player.Tap("MemberTabs/Management");
    Player.Tap("Applicants/ListArea/List/ClanApplyListCell[0]/Accept");
    Player.Wait("Applicants/ListArea/Empty");
    Player.Tap("MemberTabs/Members");
    const std::string other = "List/ClanMemberListCell[1]/Actions/";
    Player.Wait(other + "Appoint");
    Player.Tap(other + "Appoint");
    Answer();
    Player.Tap("\"OK\"");
    EXPECT_EQ(MyClan().SubMasterID_1, applicant);
    EXPECT_TRUE(Player.IsVisible(other + "Demote"));
    Player.Tap(other + "HandOver");
    Answer();
    Player.Tap("\"OK\"");
    EXPECT_EQ(MyClan().MasterID, applicant);
    EXPECT_FALSE(Player.IsVisible("MemberTabs/Management"));
    Player.Wait("List/ClanMemberListCell[1]");
    EXPECT_FALSE(Player.IsVisible(other + "Expel"));
    EXPECT_FALSE(Player.IsVisible(other + "HandOver"));
    Player.Tap("MemberTabs/Info");
    EXPECT_TRUE(Player.IsVisible("Actions/Leave"));
    ExpectStateMatchesServer(Player);
    CloseClanWindow();

    // The new master hears of each change once, and has the controls now.
    Become("applicant");
    OpenClanWindow("MemberTabs");
    EXPECT_EQ(DismissNotices(), 3) << "accepted, appointed, made master";
    EXPECT_TRUE(Player.IsVisible("MemberTabs/Management"));
    EXPECT_FALSE(Player.IsVisible("Actions/Leave"));
    Player.Tap("MemberTabs/Members");
    const std::string founderRow = "List/ClanMemberListCell[0]/Actions/";
    Player.Wait(founderRow + "Expel");
    EXPECT_TRUE(Player.IsVisible(founderRow + "HandOver"));
    Shot("clan-members-master");
    CloseClanWindow();

    // The founder watches his clan window while the new master expels him from another phone.
    Become("founder");
    OpenClanWindow("MemberTabs");
    Remotely("applicant", "/n_clan/withdraw_user", fmt::format(R"({{"targetUserId":{}}})", founder));
    RunUntil([] { return ChatSays(StringConstants::CHAT_SYSTEM_CLAN_KICKED); }, "the chat's word of it");
    Player.Wait("MainClanPanel/Bars/OtherTabs");
    EXPECT_TRUE(Player.IsVisible("OtherTabs/Search"));
    EXPECT_EQ(MyClan().ID, 0u);
    Shot("clan-expelled");

    // He asks again; the master accepts from his phone, and the window becomes the clan's again. Then he leaves.
    Apply("Gloamhold");
    Remotely("applicant", "/n_clan/join_accept", fmt::format(R"({{"targetUserId":{},"accept":1}})", founder));
    Player.Wait("MainClanPanel/Bars/MemberTabs");
    DismissNotices();
    EXPECT_EQ(MyClan().ID, clan);
    EXPECT_TRUE(Player.IsVisible("MainClanPanel/Bars/MemberTabs"));
    Player.Tap("Actions/Leave");
    Answer();
    Player.Tap("\"OK\"");
    Player.Wait("MainClanPanel/Bars/OtherTabs");
    EXPECT_EQ(MyClan().ID, 0u);
    ExpectStateMatchesServer(Player);
    CloseClanWindow();

    // Alone, the master disbands the clan.
    Become("applicant");
    OpenClanWindow("MemberTabs");
    DismissNotices();
    Player.Tap("MemberTabs/Management");
    Player.Tap("Break/Disband");
    Answer();
    Player.Tap("\"OK\"");
    Player.Wait("MainClanPanel/Bars/OtherTabs");
    EXPECT_EQ(MyClan().ID, 0u);
    ExpectStateMatchesServer(Player);
}
