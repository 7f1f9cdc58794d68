/*
 * Drives the game's request queue against a development server that is told beforehand how to
 * answer, and checks both what a request reports and what the player sees. A test stages faults
 * for /ping, sends pings, and then waits with RunUntil, NextPrompt or Complete for the outcome.
 * Requests share one queue, so a test that stages several faults relies on them being used in the
 * order they were staged. The tests at the end need no server: they feed encoded answers straight
 * to WireFormat, or set the clock by hand.
 */
#include "core/log/Debug.h"
#include "core/text/StringTable.h"
#include "engine/io/Base64.h"
#include "engine/io/PackedContent.h"
#include "engine/io/Zlib.h"
#include "engine/runtime/Log.h"
#include "net/WireFormat.h"
#include "tests/support/Frames.h"
#include "tests/support/game/NetworkFixture.h"

using DevServer::Fault;
using namespace testing;

namespace
{
struct PingResponse
{
    int Count = 0;
    std::string Name;

    // A key not named here is passed over, as "other" is in ABadAnswerSaysWhatIsWrongWithIt. A
    // null leaves its field as it was.
    static void Describe(Members<PingResponse>& m)
    {
        m.Json("count", &PingResponse::Count).Json("name", &PingResponse::Name);
    }
};

struct PingRequest
{
    static constexpr ServerUri kUri{"/ping"};
    using Response = PingResponse;
};

class Pipeline : public NetworkFixture
{
protected:
    Pipeline() { PackedContent::Installed().OpenBuiltIn(); }

    // Times is the number of requests a fault lasts for, after which the next one staged takes
    // over.
    void Stage(Fault fault) { Server->Stage("/ping", std::move(fault)); }
    void StageAnswer(int times = 1) { Stage({.What = Fault::Answer, .Text = R"({"count": 7})", .Times = times}); }
    static NetworkRequest<PingResponse> Ping(SendOptions options = {})
    {
        return NetworkManager::Instance().SendRequest(PingRequest{}, options);
    }
};
} // namespace

TEST_F(Pipeline, SendsOneAtATimeInOrderBehindAnUnbrokenBlocker)
{
    NetworkManager::SetAuthToken("secret");
    int changes = 0;
    NetworkEvents::Instance().InputBlockChanged.Subscribe([&] { ++changes; });
    // Holding back the first answer gives a queue that sends too early the time to be caught by
    // the counts below.
    Stage({.What = Fault::Delay, .Milliseconds = 60});
    StageAnswer(2);

    // A background request leaves input free; the two ordinary ones queued behind it block it.
    const auto first = Ping({.Background = true, .HandleErrors = false});
    EXPECT_FALSE(InputBlocked);
    const std::vector requests = {first, Ping(), Ping()};
    EXPECT_TRUE(InputBlocked);
    RunUntil([&] {
        const auto done = std::ranges::count_if(requests, &NetworkRequestBase::IsDone);
        // At most one request beyond the finished ones has reached the server, so there is one
        // under way at a time. The partition check adds that they finish in the order they were
        // sent.
        EXPECT_LE(std::ssize(Server->Received()), done + 1);
        EXPECT_TRUE(std::ranges::is_partitioned(requests, &NetworkRequestBase::IsDone));
        return done == 3;
    });

    // One change on and one off: the blocker did not flicker between the second request and the
    // third.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(requests[2].Result().Count, 7);
    EXPECT_EQ(Server->Received()[0].Body, "{\n  \"authToken\": \"secret\",\n  \"sequenceId\": 2\n}");
    EXPECT_THAT(Server->Received()[2].Body, HasSubstr("\"sequenceId\": 4"));
}

TEST_F(Pipeline, ResendsACutOffRequestThriceThenAsks)
{
    // Four drops go to the first send and its three resends, the fifth to the player's first
    // retry. The second retry then gets the empty answer.
    Stage({.What = Fault::Drop, .Times = 5});
    Stage({Fault::Answer, "{}"});
    const auto request = Ping({.Background = true});

    const auto prompt = NextPrompt();
    EXPECT_EQ(Server->Received().size(), 4u);
    EXPECT_EQ(std::tuple(prompt->TitleId, prompt->YesId, prompt->NoId, prompt->ClosesOnBackKey),
              std::tuple(108, 3066, 3067, false));
    // Once the player asks for a retry, even a background request blocks input.
    prompt->Answer(true);
    RunUntil([&] { return InputBlocked; });

    // A retry by hand buys a single attempt, not four more, so this prompt comes after the fifth
    // request.
    NextPrompt()->Answer(true);
    EXPECT_EQ(Server->Received().size(), 5u);
    EXPECT_TRUE(Complete(request).IsSucceeded());
    // A resend repeats the first body exactly, sequence number included.
    EXPECT_THAT(Server->Received(), Each(Field(&DevServer::HttpQuery::Body, Server->Received()[0].Body)));
    EXPECT_FALSE(InputBlocked);
}

// However the connection stood, kept from the last answer or new, a request that keeps being cut off goes out four
// times before the player is asked, and no fifth time by itself.
TEST_F(Pipeline, FourCutOffsInARowAskThePlayerWhetherTheConnectionWasKeptOrNew)
{
    // The new connection has to be tried first, since each pass ends with an answered request
    // whose connection could be kept for the next.
    for (const bool kept : {false, true})
    {
        SCOPED_TRACE(kept ? "kept" : "new");
        if (kept)
        {
            StageAnswer();
            ASSERT_TRUE(Complete(Ping()).IsSucceeded());
        }
        // Counting from here leaves out the warm-up ping and the pass before.
        const size_t before = Server->Received().size();
        Stage({.What = Fault::Drop, .Times = 4});
        StageAnswer();
        const auto request = Ping({.Background = true});

        const auto prompt = NextPrompt();
        EXPECT_EQ(Server->Received().size() - before, 4u);
        EXPECT_EQ(std::tuple(prompt->TitleId, prompt->Contents), std::tuple(108, StringTable::GetString(700168)));
        EXPECT_FALSE(request.IsDone());
        prompt->Answer(true);
        EXPECT_TRUE(Complete(request).IsSucceeded());
        EXPECT_EQ(Server->Received().size() - before, 5u);
    }
}

TEST_F(Pipeline, AnExpiredTokenWithThreeQueuedRestartsOnce)
{
    // There is a refusal for each request, but the two behind the first are never sent, as the
    // count of one below shows.
    Stage({.What = Fault::Refuse, .Text = "expiredtoken", .Times = 3});
    const std::vector requests = {Ping(), Ping(), Ping()};

    const auto prompt = NextPrompt();
    EXPECT_FALSE(InputBlocked);
    EXPECT_EQ(prompt->YesId, 3067);
    // Declining leads to the restart as well.
    prompt->Answer(false);
    // The extra frames give a second restart or prompt, caused by the requests still queued, time
    // to show itself.
    RunFrames(10);

    EXPECT_EQ(Restarts, 1);
    EXPECT_FALSE(InputBlocked);
    EXPECT_THAT(Prompts, IsEmpty());
    EXPECT_EQ(Server->Received().size(), 1u);
    // A restart abandons the waiting requests without finishing them, so code waiting on IsDone
    // gets no answer. Sending throws until StartServer has run again.
    EXPECT_TRUE(std::ranges::none_of(requests, &NetworkRequestBase::IsDone));
    EXPECT_THROW(Ping(), std::logic_error);

    StartServer();
    StageAnswer();
    EXPECT_TRUE(Complete(Ping()).IsSucceeded());
    EXPECT_THAT(Server->Received()[0].Body, HasSubstr(R"("authToken": "")"));
}

TEST_F(Pipeline, PresentsEachGameErrorItsOwnWay)
{
    const struct
    {
        const char* Name;
        // Empty when no prompt appears and the request finishes without the player.
        std::optional<std::string> Popup;
        // NotEnoughGold reports the id of its own text. The others with a prompt report values
        // counted up from INT32_MIN, and the two without one report 0.
        int ErrorCode;
    } cases[] = {{"NotEnoughGold", StringTable::GetString(650083), 650083},
                 {"ShowRawMessage", "Refused on purpose", INT32_MIN + 1},
                 {"ShowRawErrorName", "ShowRawErrorName", INT32_MIN + 2},
                 {"LowMana", StringTable::GetString(2033) + " \n (ERRCODE:LowMana)", INT32_MIN},
                 {"Max clan user", StringTable::GetString(500017), INT32_MIN + 3},
                 {"HandleFromLogic", {}, 0},
                 {"AsToastMessage", {}, 0}};
    for (const auto& expected : cases)
    {
        SCOPED_TRACE(expected.Name);
        Stage({Fault::Refuse, expected.Name});
        const auto request = Ping();
        if (expected.Popup)
        {
            const auto prompt = NextPrompt();
            EXPECT_EQ(prompt->Contents, *expected.Popup);
            // The error is held open until the player has answered the prompt.
            EXPECT_FALSE(request.IsDone());
            prompt->Answer(true);
        }
        EXPECT_TRUE(Complete(request).HasGameError());
        EXPECT_FALSE(request.IsSucceeded());
        EXPECT_EQ(request.ErrorCode(), expected.ErrorCode);
    }

    // An error without a name is still a game error. It gets the general text with nothing after
    // the code label, and the same number as "Max clan user".
    Stage({Fault::Answer, R"({"error": {"message": "no name"}})"});
    const auto unnamed = Ping();
    const auto prompt = NextPrompt();
    EXPECT_EQ(prompt->Contents, StringTable::GetString(2033) + " \n (ERRCODE:)");
    prompt->Answer(true);
    EXPECT_EQ(Complete(unnamed).ErrorCode(), INT32_MIN + 3);
    // Of the eight errors sent in this test, just one raised a toast.
    EXPECT_EQ(Toasts.size(), 1u);
    EXPECT_EQ(Restarts, 0);
}

TEST_F(Pipeline, RestartsAfterAStoppedServerAnUnreadableAnswerADeclinedRetryAndStatus500)
{
    // Each fault comes with the Yes button its prompt should carry, or with none when the restart
    // comes unasked.
    const std::pair<Fault, std::optional<int>> cases[] = {{{Fault::Refuse, "SERVER_STOP"}, 1},
                                                          {{Fault::Garbage, "<html>"}, 3067},
                                                          {{.What = Fault::HttpError, .Status = 503}, 3066},
                                                          {{Fault::HttpError}, {}}};
    for (const auto& [fault, button] : cases)
    {
        Restarts = 0;
        // The restart in the pass before leaves the manager refusing to send, so each pass starts
        // the server anew.
        StartServer();
        Stage(fault);
        // Error handling is off for the case without a button, which shows that this restart does
        // not depend on it.
        const auto request = Ping({.HandleErrors = button.has_value()});
        if (button)
        {
            const auto prompt = NextPrompt();
            EXPECT_EQ(prompt->YesId, *button);
            prompt->Answer(false);
        }
        RunUntil([&] { return Restarts == 1; });
        EXPECT_FALSE(request.IsDone());
        EXPECT_FALSE(InputBlocked);
    }
}

TEST_F(Pipeline, ABadAnswerLeavesNoResult)
{
    // Valid JSON that packs small but unpacks to two bytes more than kMaxAnswerSize, the two being
    // the braces. Its size is thus the one thing wrong with it.
    const std::string bomb = Zlib::Deflate("{" + std::string(WireFormat::kMaxAnswerSize, ' ') + "}");
    // The answers go wrong at different layers: the encoding, the unpacked size, the JSON, the
    // shape of the record and the HTTP status.
    const Fault faults[] = {{Fault::Garbage, ""},
                            {Fault::Garbage, "000000!!!!"},
                            {Fault::Garbage, "100000e30="},
                            {Fault::Garbage, "100000" + Base64::Encode(bomb)},
                            {Fault::Answer, R"({"count": 7)"},
                            {Fault::Answer, "[]"},
                            {Fault::Answer, R"({"count": 7, "name": {}})"},
                            {Fault::Answer, R"({"count": 7, "error": 3})"},
                            {.What = Fault::HttpError, .Status = 404}};
    for (const Fault& fault : faults)
    {
        SCOPED_TRACE(fault.Text.substr(0, 30));
        Stage(fault);
        const auto request = Complete(Ping({.HandleErrors = false}));
        EXPECT_TRUE(request.HasNetworkError());
        EXPECT_FALSE(request.IsSucceeded());
        // Some of these answers give a count of 7 before they go wrong. It stays 0 because a
        // half-read record is not handed out.
        EXPECT_EQ(request.Result().Count, 0);
    }
    EXPECT_THAT(Prompts, IsEmpty());
}

TEST_F(Pipeline, APopupWaitsForTheGlobalOneAndReturnsWhenLost)
{
    bool globalShown = true;
    // The handler reports through its reference argument whether another popup is on screen.
    NetworkEvents::Instance().GlobalPopupPolled.Subscribe([&](bool& shown) { shown = globalShown; });
    Stage({Fault::Refuse, "NotEnoughGem"});
    const auto request = Ping();
    // The error is recorded on the request straight away; only its prompt has to wait.
    RunUntil([&] { return request.HasGameError(); });
    RunFrames(3);
    EXPECT_THAT(Prompts, IsEmpty());

    globalShown = false;
    // This first prompt is let go unanswered, and the same request then has to put up another.
    NextPrompt();
    NextPrompt()->Answer(true);
    Complete(request);
}

TEST_F(Pipeline, GetsAndCustomRequestsShareTheQueue)
{
    Stage({Fault::Answer, R"({"count": 7, "name": null})"});
    Stage({Fault::Garbage, "raw"});
    const auto get =
        NetworkManager::Instance().SendRequest<PingResponse>(Server->Url() + "/ping", {.Background = true});
    // The download is only prepared here. SendCustomRequest puts it in the queue behind the get.
    const auto download = HttpRequest::PrepareGet(Server->Url() + "/ping");
    const auto custom = NetworkManager::Instance().SendCustomRequest(download);
    EXPECT_TRUE(InputBlocked);
    Complete(custom);

    // A custom request hands over the body as it came, though "raw" would be a network error for a
    // typed one.
    EXPECT_EQ(download.Body(), "raw");
    EXPECT_EQ(Server->Received()[0].Body, "");
    EXPECT_FALSE(InputBlocked);
    // Populate fills a record that already exists: the count is overwritten, while the null name
    // leaves "kept" in place.
    PingResponse target{.Name = "kept"};
    get.Populate(target);
    EXPECT_EQ(std::pair(target.Count, target.Name), std::pair(7, std::string("kept")));
}

TEST_F(Pipeline, TheTrafficLogHoldsNoToken)
{
    Debug::SetDebugMode(true);
    NetworkManager::SetAuthToken("secret-one");
    // One token goes out with the request and another comes back in the answer. Both begin with
    // "secret", so a single search below covers the two.
    Exchange(PingRequest{}, R"({"authToken": "secret-two", "count": 7})");

    // Finding both directions in the log first matters, because the last check would also pass on
    // an empty log.
    EXPECT_THAT(Log::Recent(), Contains(Field(&Log::Line::Text, HasSubstr("\"sequenceId\": 2"))));
    EXPECT_THAT(Log::Recent(), Contains(Field(&Log::Line::Text, HasSubstr("\"count\": 7"))));
    EXPECT_THAT(Log::Recent(), Each(Field(&Log::Line::Text, Not(HasSubstr("secret")))));
}

TEST(WireFormat, ASmallAnswerKeepsNothingOfALargerOne)
{
    // The result is dropped on purpose: the call is there so that anything the decoder keeps
    // between answers is full of x when the short one is read.
    WireFormat::GetDecodedString("1abcde" + Base64::Encode(Zlib::Deflate(std::string(5000, 'x'))));
    EXPECT_EQ(WireFormat::GetDecodedString("1abcde" + Base64::Encode(Zlib::Deflate("{}"))), "{}");
    // Six characters stand before the Base64 text. A leading 1 goes with deflated content, and a 7
    // with content that is not. The byte that is not valid UTF-8 becomes the replacement character
    // instead of failing the answer.
    EXPECT_EQ(WireFormat::GetDecodedString("7abcde" + Base64::Encode("a\xFF")), "a\uFFFD");
}

// The answer is read straight into its record; what is wrong with a bad one is said as plainly as from its tree.
TEST(WireFormat, ABadAnswerSaysWhatIsWrongWithIt)
{
    // The deeply nested case has 71 arrays inside an object, all properly closed, so depth is its
    // only fault. In the last two cases the error comes after other fields, once behind a bad
    // count and with an escaped letter in its key, and still decides the outcome.
    const struct
    {
        std::string Text;
        std::string_view Error; // Empty when the answer reads.
        // True when the outermost object has an error key, whatever its value. One nested deeper,
        // as under "other", does not count.
        bool IsRefusal = false;
        // The JSON is kept when it is well formed and no refusal, even if a field did not fit the
        // record.
        bool KeepsTheAnswer = false;
    } cases[] = {
        {R"({"count": 7, "name": "x", "other": [1, {"error": null}]})", "", false, true},
        {R"({"count": 7, "name": null})", "", false, true},
        {"<html>", "malformed JSON: syntax error"},
        {"", "malformed JSON: incomplete JSON"},
        {R"({"count": 7)", "malformed JSON: incomplete JSON"},
        {R"({"count": 7} {})", "malformed JSON: extra data"},
        {"[]", "The answer is not a JSON object"},
        {"null", "The answer is not a JSON object"},
        {R"({"name": [)" + std::string(70, '[') + std::string(71, ']') + "}", "malformed JSON: too deep"},
        {R"({"count": "seven"})", "count: expected a whole number in range, found \"seven\"", false, true},
        {R"({"count": 7, "name": {"a": 1}})", "name: expected a text, found {\"a\":1}", false, true},
        {R"({"count": 7, "error": 3})", "The answer's error is not a JSON object", true},
        {R"({"error": {"name": ["NotEnoughGold"]}})", "name: expected a text, found [\"NotEnoughGold\"]", true},
        {R"({"count": 7, "name": "x", "error": {"name": "NotEnoughGold"}})", "", true},
        {R"({"count": "seven", "err\u006fr": {"name": "NotEnoughGold"}})", "", true},
    };
    for (const auto& expected : cases)
    {
        SCOPED_TRACE(expected.Text);
        NetworkRequestBase::State request;
        // ReadAnswer is given no type of its own, so the state must name the record before the
        // call.
        request.AnswerType = &TypeOf<PingResponse>();
        std::string error;
        try
        {
            WireFormat::ReadAnswer("000000" + Base64::Encode(expected.Text), request);
        }
        catch (const std::exception& failure)
        {
            error = failure.what();
        }
        EXPECT_EQ(error, expected.Error);
        EXPECT_EQ(request.HasGameError, expected.IsRefusal);
        EXPECT_EQ(request.IsSucceeded, expected.Error.empty() && !expected.IsRefusal);
        EXPECT_EQ(request.Result != nullptr, request.IsSucceeded);
        // The answer may be left as text or as a parsed tree, so the check accepts either.
        const JsonValue kept = request.AnswerText.empty() ? request.JsonObject : JsonValue::Parse(request.AnswerText);
        EXPECT_EQ(!kept.IsNull(), expected.KeepsTheAnswer);
        // When the error object could not be read there is no type to compare.
        if (expected.IsRefusal && expected.Error.empty())
            EXPECT_EQ(request.GameError.Type, NetworkError::NotEnoughGold);
    }
}

TEST(ServerClock, KeepsItsDistanceFromTheDevice)
{
    WallClock::Set(DateTime(2024, 5, 1, 12, 5));
    // The device is five minutes ahead at this point. Ninety seconds later it shows 12:06:30, and
    // taking off the same five minutes gives 12:01:30.
    NetworkManager::UpdateCurrentServerDate(DateTime(2024, 5, 1, 12, 0));
    WallClock::Advance(TimeSpan::FromSeconds(90));
    EXPECT_EQ(NetworkManager::Now(), DateTime(2024, 5, 1, 12, 1, 30));
}
