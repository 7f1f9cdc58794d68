#pragma once

#include "devserver/Dice.h"
#include "devserver/Field.h"
#include "devserver/Refusal.h"
#include "devserver/ServerOptions.h"
#include "devserver/account/AccountStore.h"
#include "devserver/chat/ChatNote.h"

namespace DevServer
{
class ReplayHost;

// One request, as its route sees it.
struct Call : Context
{
    Field Body;
    AccountStore& Accounts;
    // Where clients reach this server.
    std::string BaseUrl;
    Preset AccountPreset;
    Account* LoggedIn = nullptr;
    // The recorded battles that the server keeps and serves; none without a file server.
    ReplayHost* Replays = nullptr;
    // Set by `IssueToken`.
    std::string IssuedToken;
    std::vector<ChatNote> ChatNotes;
    // Members of the answer that are written already, such as a page that `AccountStore::Page` keeps. They follow
    // the answer's own members, and their names are none of those.
    std::vector<std::pair<std::string, std::string>> WrittenMembers;

    Account& Player() const
    {
        Require(LoggedIn, "InvalidToken");
        return *LoggedIn;
    }

    // A new token for the account, valid once the request has succeeded. In an open route it begins a login.
    const std::string& IssueToken(Account& account);
};
} // namespace DevServer
