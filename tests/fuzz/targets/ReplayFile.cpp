#include "battle/model/recording/ReplayStream.h"
#include "engine/io/socket/MessageReader.h"
#include "net/ReplayFiles.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/game/BattleSandbox.h"

using namespace MessageSocket;

// A downloaded replay file: its JSON, its packed messages, and the records that they unpack to. A file that is no
// replay, or unpacks to too much, is an error that the reader names; so is a record cut short.
FUZZ_TARGET(ReplayFile)
{
    static BattleSandbox sSandbox;
    ReplayData replay;
    try
    {
        replay = ReplayFiles::Decode(input);
    }
    catch (const ReplayFileError&)
    {
        return;
    }
    if (replay.Stream.size() > ReplayFiles::kMaxStreamBytes)
        throw std::logic_error("The unpacked messages passed their bound");
    ReplayStream stream;
    stream.SetGroup(*sSandbox.Battle);
    stream.StartRead(std::move(replay.Stream));
    sSandbox.Battle->BattleTime = std::numeric_limits<float>::max();
    try
    {
        for (MessageHandle record; stream.TryReadMessage(record);)
            MessageReader::ReadInt32(*record);
    }
    catch (const EndOfStreamError&)
    {
    }
}
