#pragma once

#include "battle/messages/BaseStream.h"
#include "battle/messages/BattleMessages.h"
#include "battle/model/BattleGroup.h"

namespace Recording
{
// Does nothing unless there is a battle and it is being recorded.
template <class Message>
void Write(const BattleGroup* battle, const Message& message)
{
    if (battle && battle->Stream)
        battle->Stream->WriteMessage(message);
}
} // namespace Recording
