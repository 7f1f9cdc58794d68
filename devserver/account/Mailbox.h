#pragma once

#include "devserver/account/Account.h"

namespace DevServer
{
// A gift that waits to be claimed.
struct Mail
{
    uint64_t Id = 0;
    // A string id.
    int Title = 0;
    // A currency travels as its item.
    int ItemId = 0;
    int Count = 0;
    DateTime SentAt;
};
STORED(Mail, Id, Title, ItemId, Count, SentAt)

// An account's mail, oldest first: `player.State<Mailbox>()`.
struct Mailbox
{
    static constexpr const char* kName = "mailbox";

    std::vector<Mail> Waiting;
    uint64_t LastId = 0;

    // Gives the mail its id.
    void Deliver(Mail mail)
    {
        mail.Id = ++LastId;
        Waiting.push_back(mail);
    }
};
STORED(Mailbox, Waiting, LastId)
} // namespace DevServer
