#pragma once

#include "devserver/Call.h"
#include "devserver/account/Wire.h"

namespace DevServer
{
// Registers a path from a feature's file: `const Route kRename("/user/changeName", Rename);`
struct Route
{
    enum Access
    {
        // The token and the sequence number are checked, and `Call::Player` is the sender.
        InGame,
        Open,
        // Open, but served only by a server started for developers (`ServerOptions::DeveloperRoutes`).
        Developer,
    };
    using Handler = JsonObject (*)(Call&);

    Route(const char* path, Handler handler, Access access = InGame);
    static const Route* Find(std::string_view path);
    // Every registered path, in order.
    static std::vector<std::string_view> Paths();

    Handler Handle;
    Access Needs;
};

// A point where features join in without knowing one another: `const OnNewDay kRefill(RefillTickets);`
template <class Tag, class... Args>
struct Hook
{
    using Function = void (*)(Call&, Args...);

    explicit Hook(Function function) { Functions().push_back(function); }

    static void Run(Call& call, Args... args)
    {
        for (const Function function : Functions())
            function(call, args...);
    }

private:
    static std::vector<Function>& Functions()
    {
        static std::vector<Function> sFunctions;
        return sFunctions;
    }
};

// The player's account has just been made, after `Call::AccountPreset`.
using OnNewAccount = Hook<struct NewAccountTag>;
// The player's account is withdrawn once these have run: each feature lets go of it where other accounts hold it.
using OnWithdrawal = Hook<struct WithdrawalTag>;
// The daily reset; an account's first day has one too.
struct NewDay
{
    bool NewWeek;
    bool NewMonth;
};
using OnNewDay = Hook<struct NewDayTag, NewDay>;
// These add or replace members of an answer: of the player's state (load and daily init), and of the sync.
using OnState = Hook<struct StateTag, JsonObject&>;
using OnSync = Hook<struct SyncTag, JsonObject&>;
// Every successful in-game answer, after its route.
using OnAnswer = Hook<struct AnswerTag, JsonObject&>;

// Something done that missions may count: `OnDeed::Run(call, {"STAGE_CLEAR", 1, stageId});`
struct Deed
{
    // The name of the achievement event, where there is one.
    std::string_view Name;
    int Count = 1;
    // The stage, soul or item that it was done to.
    int Subject = 0;
};
using OnDeed = Hook<struct DeedTag, Deed>;
} // namespace DevServer
