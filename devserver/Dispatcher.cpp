/*
 * Finds the route of a request, runs its handler inside one account transaction and turns the
 * result, or what was thrown, into JSON text. In-game requests first go through the session, which
 * can hand back an earlier answer in place of a second run; other routes run with no session. New
 * tokens and chat notes take effect only after the commit, so a request that fails or starts again
 * leaves none behind. The tables, the account cache, the dice and the sessions are shared between
 * requests, and nothing here locks them, so callers must take turns.
 */
#include "devserver/Dispatcher.h"

#include "core/data/GameTables.h"
#include "devserver/Route.h"
#include "devserver/http/ReplayHost.h"
#include "engine/io/Package.h"
#include "engine/runtime/Log.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace DevServer
{
constexpr const char* kTableBundle = "datatables";

namespace
{
// Any client can ask for paths without number.
Log::Repeated gUnknownRoutes(Log::Level::Warning);

// A damaged file of accounts must not keep the game from starting, so it is set aside.
std::unique_ptr<Database> OpenAccounts(const std::filesystem::path& file, bool& boardsToFill)
{
    // Runs once more after a damaged file is set aside; damage met the second time leaves the
    // constructor as an exception.
    const auto open = [&] {
        auto database = std::make_unique<Database>(file);
        boardsToFill = AccountStore::CreateTables(*database);
        return database;
    };
    try
    {
        return open();
    }
    catch (const Database::Damaged& damage)
    {
        Database::SetAside(file, damage);
        return open();
    }
}
} // namespace

// `mBoardsToFill` is declared before `mDatabase`, so its `false` is in place before `OpenAccounts`
// writes to it; the other way round the initializer would erase the result.
Dispatcher::Dispatcher(ServerOptions options, std::string baseUrl, ReplayHost* replays)
    : mOptions(std::move(options)),
      mBaseUrl(std::move(baseUrl)),
      mReplays(replays),
      mDatabase(OpenAccounts(mOptions.Database, mBoardsToFill)),
      mDice(mOptions.Seed.value_or(std::random_device()()))
{
    if (mReplays)
        mReplays->Attach(*mDatabase);
}

std::string Dispatcher::ErrorAnswer(std::string_view name, std::string_view message)
{
    return boost::json::serialize(JsonObject{{"error", JsonObject{{"name", name}, {"message", message}}}});
}

std::string Dispatcher::Answer(const std::string& path, const std::string& body, DateTime now)
try
{
    const Route* route = Route::Find(path);
    if (!route)
    {
        gUnknownRoutes("Development server: no route " + path);
        throw Refusal("ShowRawMessage", "The development server has no route " + path);
    }
    boost::json::error_code error;
    // An empty body counts as `{}`. Malformed text parses to null, which the object check below
    // refuses, so `error` needs no look of its own.
    const JsonNode parsed = boost::json::parse(body.empty() ? "{}" : body, error);
    Require(parsed.is_object(), "InvalidRequest");
    if (route->Needs == Route::InGame)
        return AnswerInGame(*route, parsed, now);
    if (route->Needs == Route::Developer && !mOptions.DeveloperRoutes)
        throw Refusal("InvalidRequest", "The development server was not started for developers: " + path);
    return Run(*route, parsed, now, nullptr);
}
catch (const Refusal& refusal)
{
    // `Refusal` is a `std::exception` too, so this handler has to stand before the general one,
    // which would log it and answer `SystemError`.
    return ErrorAnswer(refusal.Name, refusal.what());
}
catch (const std::exception& error)
{
    Log::ReportUncaught("the development server's " + path);
    return ErrorAnswer("SystemError", error.what());
}

std::string Dispatcher::AnswerInGame(const Route& route, const JsonNode& body, DateTime now)
{
    const Field fields(&body, "body");
    const std::string token = fields["authToken"] ? fields["authToken"].Text() : "";
    Session& session = mSessions.Of(token);
    const int sequence = fields["sequenceId"].Int();
    // A repeated request gets the stored answer, and its route does not run twice.
    if (const std::string* earlier = session.Admit(token, sequence))
        return *earlier;

    // The notes that earlier requests left for the chat are not this one's.
    const size_t earlierNotes = mChatNotes.size();
    std::string answer;
    try
    {
        answer = Run(route, body, now, &session);
    }
    catch (const Refusal& refusal)
    {
        // Refusals are remembered as answers are. Other exceptions pass on to `Answer` and are not
        // remembered.
        answer = ErrorAnswer(refusal.Name, refusal.what());
    }
    mSessions.Remember(session, token, sequence, answer);
    // The login that the request came with may be one that it ended.
    for (size_t index = earlierNotes; index < mChatNotes.size(); ++index)
        if (mChatNotes[index].Gone)
            mSessions.End(mChatNotes[index].To);
    return answer;
}

// Most requests only read, and so begin without the right to write, which they take as they first write. Where
// another connection wrote meanwhile, the request starts again from the beginning, as one that writes.
std::string Dispatcher::Run(const Route& route, const JsonNode& body, DateTime now, Session* session)
{
    try
    {
        return Run(route, body, now, session, AccountStore::Begin::Reading);
    }
    catch (const AccountStore::Contended&)
    {
        // The handler runs again in full. Notes and tokens of the first try went with its `Call`;
        // the dice have moved on, so the draws may differ.
        return Run(route, body, now, session, AccountStore::Begin::Writing);
    }
}

std::string Dispatcher::Run(const Route& route, const JsonNode& body, DateTime now, Session* session,
                            AccountStore::Begin begin)
{
    const GameTables::Scope linksLeadHere(Tables());
    const Context context{Tables(), now, mDice};
    if (mBoardsToFill)
    {
        // Filled and committed in a store of its own before the request's store opens. The flag
        // falls last, so a failure here leaves the work to the next request.
        AccountStore filling(*mDatabase, context, &mAccounts);
        filling.FillBoards();
        filling.Commit();
        mBoardsToFill = false;
    }
    AccountStore accounts(*mDatabase, context, &mAccounts, begin);
    Call call{context, Field(&body, "body"), accounts, mBaseUrl, mOptions.Accounts};
    call.Replays = mReplays;
    if (session)
    {
        call.LoggedIn = accounts.Find(session->AccountId());
        Require(call.LoggedIn, "InvalidToken");
    }

    JsonObject answer = route.Handle(call);
    if (session)
        OnAnswer::Run(call, answer);
    // Comes after the hooks, so that a refusal from one of them also undoes the route's changes.
    accounts.Commit();
    std::ranges::move(call.ChatNotes, std::back_inserter(mChatNotes));

    // An in-game request moves its session to the new token; an open one starts a session for the
    // account that `IssueToken` made the player.
    if (!call.IssuedToken.empty() && session)
        mSessions.Renew(*session, call.IssuedToken);
    else if (!call.IssuedToken.empty())
        mSessions.Begin(call.Player().Id, call.IssuedToken);
    std::string text = boost::json::serialize(answer);
    for (const auto& [name, value] : call.WrittenMembers)
    {
        // Reopens the object by dropping its last brace: `{"a":1}` with `page` written as `[2]`
        // becomes `{"a":1,"page":[2]}`. From `{}` one character remains, so no comma is put in.
        text.pop_back();
        if (text.size() > 1)
            text += ',';
        text += boost::json::serialize(boost::json::string_view(name));
        text += ':';
        text += value;
        text += '}';
    }
    return text;
}

bool Dispatcher::ReadAccountOf(const std::string& token, DateTime now, const AccountReader& read)
try
{
    const uint64_t accountId = mSessions.Current(token).AccountId();
    return ReadAccount(now, [&](AccountStore& accounts) { return accounts.Find(accountId); }, read);
}
catch (const Refusal&)
{
    return false;
}

bool Dispatcher::ReadAccountNamed(const std::string& name, DateTime now, const AccountReader& read)
{
    return ReadAccount(now, [&](AccountStore& accounts) { return accounts.FindByName(name); }, read);
}

// Nothing is committed here; a callback that changes accounts must call `Commit` itself.
void Dispatcher::ReadStore(DateTime now, const std::function<void(AccountStore&)>& read)
{
    const GameTables::Scope linksLeadHere(Tables());
    const Context context{Tables(), now, mDice};
    AccountStore accounts(*mDatabase, context, &mAccounts);
    read(accounts);
}

bool Dispatcher::ReadAccount(DateTime now, const std::function<Account*(AccountStore&)>& find,
                             const AccountReader& read)
{
    const GameTables::Scope linksLeadHere(Tables());
    const Context context{Tables(), now, mDice};
    AccountStore accounts(*mDatabase, context, &mAccounts, AccountStore::Begin::Reading);
    const Account* account = find(accounts);
    if (account)
        read(*account, accounts);
    return account != nullptr;
}

GameTables& Dispatcher::Tables()
{
    if (!mTables)
    {
        // Filled before it is kept, so that a load that throws is tried again on the next use.
        // Without a bundle the empty tables are kept, and the warning is not repeated.
        auto tables = std::make_shared<GameTables>();
        if (const auto bundle = mOptions.CdnFolder / kTableBundle; std::filesystem::exists(bundle))
            tables->Load(*Package::OpenZip(kTableBundle, bundle));
        else
            Log::Warning("Development server: the tables are empty, as there is no " + bundle.string());
        mTables = std::move(tables);
    }
    return *mTables;
}
} // namespace DevServer
