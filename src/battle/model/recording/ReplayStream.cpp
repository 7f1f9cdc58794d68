/*
 * Keeps a battle's messages in one run of bytes and plays them back against the battle's clock.
 * `BeginRecord` starts a record with its time and id, and `WriteMessage` appends it behind its
 * length. `TryReadMessage` takes one record out and holds it until the group's clock has passed
 * its time, so a group has to be set before records are read.
 */
#include "battle/model/recording/ReplayStream.h"

#include "battle/model/BattleGroup.h"
#include "engine/io/socket/MessageReader.h"
#include "engine/io/socket/MessageWriter.h"
#include "engine/platform/Profile.h"

using namespace MessageSocket;

namespace
{
constexpr size_t kLengthSize = sizeof(uint16_t);
// The time of a record written between waves, which makes it due at once.
constexpr float kOutsideBattle = -1;
} // namespace

std::filesystem::path ReplayStream::GetFilePath(std::string_view fileName)
{
    return Profile::Directory() / fileName;
}

void ReplayStream::SetGroup(const BattleGroup& group)
{
    mBattleGroup = group.weak_from_this();
}

void ReplayStream::StartWrite()
{
    StartRead({});
    mIsWriting = true;
}

void ReplayStream::StartRead(std::vector<uint8_t> data)
{
    mIsWriting = false;
    mBytes = std::move(data);
    mReadPosition = 0;
    mCurrentMessage = {};
}

MessageHandle ReplayStream::BeginRecord(int id) const
{
    MessageHandle record = Message::Pop();
    const Shared<const BattleGroup> group = Group();
    MessageWriter::WriteSingle(*record, group && group->IsInBattle() ? group->BattleTime : kOutsideBattle);
    MessageWriter::WriteInt32(*record, id);
    return record;
}

void ReplayStream::WriteMessage(MessageHandle record)
{
    const size_t length = record->Position;
    if (length == 0 || mIsFlushed || !mIsWriting)
        return;
    // The longest record is 65535 bytes; a longer one throws before `mBytes` has grown.
    if (!std::in_range<uint16_t>(length))
        throw std::length_error("The battle message is too long to record.");

    const size_t start = mBytes.size();
    mBytes.resize(start + kLengthSize + length);
    MessageWriter::WriteUInt16(std::span(mBytes).subspan(start), static_cast<uint16_t>(length));
    record->ResetPosition();
    record->ReadBytes(mBytes, start + kLengthSize, length);
}

bool ReplayStream::TryReadMessage(MessageHandle& record)
{
    record = {};
    // A held record still counts after the last byte has been read, or the final message would be
    // lost.
    if (mIsFlushed || (!mCurrentMessage && mReadPosition == mBytes.size()))
        return false;
    if (!mCurrentMessage)
        mCurrentMessage = ReadRecord();

    // A held record is looked at on each call, so its time is read again from the start.
    mCurrentMessage->ResetPosition();
    const float time = MessageReader::ReadSingle(*mCurrentMessage);
    // The clock must be past the time: a record of 2.5 waits at 2.5, while one of -1 is due even
    // at 0.
    if (Group()->BattleTime <= time)
        return false;
    record = std::move(mCurrentMessage);
    return true;
}

MessageHandle ReplayStream::ReadRecord()
{
    const std::span<const uint8_t> rest = std::span(mBytes).subspan(mReadPosition);
    const size_t length = MessageReader::ReadUInt16(rest);
    MessageHandle record = Message::Pop();
    record->WriteBytes(rest, kLengthSize, length);
    record->FinishWriting();
    // Moved on last: if a cut-short record throws above, the next call meets the same record
    // again.
    mReadPosition += kLengthSize + length;
    return record;
}
