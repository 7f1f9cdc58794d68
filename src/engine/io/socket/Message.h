#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace MessageSocket
{
// The data ended before the value did.
class EndOfStreamError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class MessageHandle;

// A pooled byte buffer with one cursor, made of fixed chunks. The pools and the count of holders are safe between
// threads; the content is not.
class Message
{
public:
    static constexpr size_t MAX_BYTE_ARRAY_SIZE = 256;
    static constexpr size_t WARM_UP_MESSAGE_COUNT = 256;
    static constexpr size_t MAX_STRING_LENGTH = 32768;

    struct alignas(MAX_BYTE_ARRAY_SIZE) Chunk : std::array<uint8_t, MAX_BYTE_ARRAY_SIZE>
    {
    };
    // What a socket sends from, or receives into.
    using BufferList = std::vector<std::span<uint8_t>>;

    static MessageHandle Pop();
    static void WarmUpMessage(size_t count);

    Message();

    // After writing, the length of the content.
    size_t Position = 0;

    // What was written, or what a finished message may be read up to.
    size_t Length() const { return mReadLimit.value_or(Position); }
    size_t Capacity() const { return mInnerDatas.size() * MAX_BYTE_ARRAY_SIZE; }
    void Clear();
    void ResetPosition() { Position = 0; }
    // Goes back to the start, and refuses from now on to read beyond what was written.
    void FinishWriting() { mReadLimit = std::exchange(Position, 0); }
    // The bytes before the cursor, chunk by chunk.
    BufferList GetByteArray() { return Ranges(Position); }
    uint8_t& ByteAtIndex(size_t index);

    // Throws unless that many bytes can be read.
    void CheckSize(size_t count) const;
    void EnsureSize(size_t amount);
    uint8_t ReadByte();
    void WriteByte(uint8_t byte);
    uint8_t ReadByteNoCheck() { return ByteAtIndex(Position++); }
    void WriteByteNoCheck(uint8_t byte) { ByteAtIndex(Position++) = byte; }
    void ReadBytes(std::span<uint8_t> destination, size_t offset, size_t count);
    void WriteBytes(std::span<const uint8_t> source, size_t offset, size_t count);

    // The content, after its length in two bytes.
    void BindToArgsSend(BufferList& buffers);
    void BindToArgsReceive(BufferList& buffers, size_t count);
    // Leaves what is still to be received after `readCount` bytes in all.
    static void AdvanceRecevedOffset(BufferList& buffers, size_t initialBufferCount, size_t readCount);

private:
    friend MessageHandle;

    void Retain() { ++mRefCount; }
    void Release();
    BufferList Ranges(size_t length);
    std::span<uint8_t> Advance(size_t atMost);

    std::array<uint8_t, 2> mSendSize{};
    std::vector<std::unique_ptr<Chunk>> mInnerDatas;
    std::optional<size_t> mReadLimit;
    std::atomic<int> mRefCount = 0;
};

// Holds a buffer, which goes back to the pool with its last holder.
class MessageHandle
{
public:
    MessageHandle() = default;
    MessageHandle(const MessageHandle& other) : MessageHandle(other.mMessage) {}
    MessageHandle(MessageHandle&& other) noexcept : mMessage(std::exchange(other.mMessage, nullptr)) {}
    MessageHandle& operator=(MessageHandle other) noexcept
    {
        std::swap(mMessage, other.mMessage);
        return *this;
    }
    ~MessageHandle()
    {
        if (mMessage)
            mMessage->Release();
    }

    explicit operator bool() const { return mMessage; }
    Message& operator*() const { return *mMessage; }
    Message* operator->() const { return mMessage; }

private:
    friend Message;

    explicit MessageHandle(Message* message) : mMessage(message)
    {
        if (mMessage)
            mMessage->Retain();
    }

    Message* mMessage = nullptr;
};
} // namespace MessageSocket
