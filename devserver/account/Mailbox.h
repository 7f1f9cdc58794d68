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
    // A title key that the client knows by name, such as "$FRIEND_POINT_MAIL_TITLE"; it stands in for `Title`.
    std::string TitleKey;
    std::string Content;
    uint64_t SenderId = 0;
    std::string SenderName;
    DateTime ReceivedAt;
};
STORED(Mail, Id, Title, ItemId, Count, SentAt, TitleKey, Content, SenderId, SenderName, ReceivedAt)

// An account's mail, oldest first: `player.State<Mailbox>()`.
struct Mailbox
{
    static constexpr const char* kName = "mailbox";
    // As many as the mailbox shows; the oldest gives way to a newer one.
    static constexpr size_t kMaxWaiting = 100;
    static constexpr size_t kMaxReceived = 100;

    std::vector<Mail> Waiting;
    uint64_t LastId = 0;
    // What was claimed, the latest last.
    std::vector<Mail> Received;

    // Gives the mail its id.
    void Deliver(Mail mail)
    {
        mail.Id = ++LastId;
        Waiting.push_back(mail);
        if (Waiting.size() > kMaxWaiting)
            Waiting.erase(Waiting.begin());
    }
};
STORED(Mailbox, Waiting, LastId, Received)
} // namespace DevServer
