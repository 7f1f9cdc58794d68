#pragma once

#include "battle/model/BattleGroup.h"
#include "battle/model/recording/BaseStream.h"
#include "battle/model/recording/BattleMessages.h"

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
