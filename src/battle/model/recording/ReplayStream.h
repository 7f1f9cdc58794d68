#pragma once

#include "battle/model/recording/BaseStream.h"

#include <filesystem>

// A battle's messages in memory, each after its length in two bytes: the content of a replay.
class ReplayStream : public BaseStream
{
public:
    using BaseStream::WriteMessage;

    // A place for a file of that name in the application's writable storage.
    static std::filesystem::path GetFilePath(std::string_view fileName);

    void SetGroup(const BattleGroup& group) override;
    void StartWrite();
    void StartRead(std::vector<uint8_t> data);
    // Nothing is written or read after it.
    void Flush() { mIsFlushed = true; }
    const std::vector<uint8_t>& GetByteArray() const { return mBytes; }

    void WriteMessage(MessageSocket::MessageHandle record) override;
    // Throws `EndOfStreamError`, every time, at a record that is cut short.
    bool TryReadMessage(MessageSocket::MessageHandle& record) override;

private:
    MessageSocket::MessageHandle BeginRecord(int id) const override;
    MessageSocket::MessageHandle ReadRecord();
    Shared<const BattleGroup> Group() const { return mBattleGroup.lock(); }

    std::weak_ptr<const BattleGroup> mBattleGroup;
    std::vector<uint8_t> mBytes;
    size_t mReadPosition = 0;
    // Read, but not due yet.
    MessageSocket::MessageHandle mCurrentMessage;
    bool mIsWriting = false;
    bool mIsFlushed = false;
};
