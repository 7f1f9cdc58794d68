#pragma once

#include "devserver/Dice.h"
#include "devserver/Json.h"
#include "devserver/ServerOptions.h"
#include "devserver/Sessions.h"
#include "devserver/account/AccountStore.h"
#include "devserver/chat/ChatNote.h"
#include "engine/io/Database.h"
#include "engine/runtime/DateTime.h"

#include <functional>
#include <memory>

struct GameTables;

namespace DevServer
{
class Account;
class AccountStore;
class ReplayHost;
struct Route;

// Turns a game request into its answer: checks the login, replays or runs the route in one transaction,
// and reports every failure as a game error.
class Dispatcher
{
public:
    // The routes reach the replays through `replays`, which outlives the dispatcher and keeps its uploads in the
    // dispatcher's database.
    Dispatcher(ServerOptions options, std::string baseUrl, ReplayHost* replays = nullptr);

    // Both answer with JSON text.
    std::string Answer(const std::string& path, const std::string& body, DateTime now);
    static std::string ErrorAnswer(std::string_view name, std::string_view message);
    // What the requests that succeeded since the last call have left for the chat.
    std::vector<ChatNote> TakeChatNotes() { return std::exchange(mChatNotes, {}); }
    // Shows `read` the accounts and the state that they share, as a request would see them.
    void ReadStore(DateTime now, const std::function<void(AccountStore&)>& read);

    void SetTables(std::shared_ptr<GameTables> tables) { mTables = std::move(tables); }
    // Shows `read` the account whose current login holds the token as its current one, with the store that it was read
    // from; false, without a call, for any other token, one that a newer login or a rename replaced among them.
    using AccountReader = std::function<void(const Account&, AccountStore&)>;
    bool ReadAccountOf(const std::string& token, DateTime now, const AccountReader& read);
    // The same for the account that holds a name, whatever its letters' case.
    bool ReadAccountNamed(const std::string& name, DateTime now, const AccountReader& read);

private:
    bool ReadAccount(DateTime now, const std::function<Account*(AccountStore&)>& find, const AccountReader& read);
    std::string AnswerInGame(const Route& route, const JsonNode& body, DateTime now);
    std::string Run(const Route& route, const JsonNode& body, DateTime now, Session* session);
    std::string Run(const Route& route, const JsonNode& body, DateTime now, Session* session,
                    AccountStore::Begin begin);
    GameTables& Tables();

    ServerOptions mOptions;
    std::string mBaseUrl;
    ReplayHost* mReplays;
    // A database from before the rankings' boards has them filled on its first request. Set as the database opens.
    bool mBoardsToFill = false;
    std::unique_ptr<Database> mDatabase;
    AccountCache mAccounts;
    Dice mDice;
    Sessions mSessions;
    std::shared_ptr<GameTables> mTables;
    std::vector<ChatNote> mChatNotes;
};
} // namespace DevServer
