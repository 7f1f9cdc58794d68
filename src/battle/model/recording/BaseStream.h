#pragma once

#include "battle/model/recording/BattleMessages.h"
#include "engine/io/socket/Message.h"

// Where a battle writes its messages, and a playback reads them. A record is a time, an id and a payload.
class BaseStream
{
public:
    virtual ~BaseStream() = default;

    // The battle whose clock stamps and paces the records; the stream does not keep it alive.
    virtual void SetGroup(const BattleGroup& group) = 0;
    virtual void WriteMessage(MessageSocket::MessageHandle record) = 0;
    // Hands out the next record once it is due, with its cursor on the id.
    virtual bool TryReadMessage(MessageSocket::MessageHandle& record) = 0;

    template <IBattleMessage Kind>
    void WriteMessage(const Kind& message)
    {
        MessageSocket::MessageHandle record = BeginRecord(Kind::MessageID);
        message.Serialize(*record);
        WriteMessage(std::move(record));
    }

protected:
    // A buffer that holds the time and the id.
    virtual MessageSocket::MessageHandle BeginRecord(int id) const = 0;
};
