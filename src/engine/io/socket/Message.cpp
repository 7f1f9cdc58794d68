/*
 * Keeps messages and their chunks in two process-wide pools, so that buffers are reused. `Pop`
 * hands a message to a handle, and the last handle to let go clears it, which gives all chunks but
 * the first to their pool, and then returns the message to its own. Writes grow the buffer before
 * they move the cursor, while checked reads are held against a limit first. Sockets work on the
 * chunks themselves, through lists of ranges that stay valid only while the message keeps those
 * chunks.
 */
#include "engine/io/socket/Message.h"

#include <mutex>

namespace MessageSocket
{
namespace
{
// Free things, oldest first, for any thread.
template <class T>
class Pool
{
public:
    // It is never destroyed, as buffers may be released while the process ends.
    static Pool& Instance()
    {
        static auto& pool = *new Pool;
        return pool;
    }

    std::unique_ptr<T> Take()
    {
        std::unique_lock lock(mMutex);
        if (mFree.empty())
        {
            // Allocates outside the lock, so that other threads need not wait for it.
            lock.unlock();
            return std::make_unique<T>();
        }
        std::unique_ptr<T> item = std::move(mFree.front());
        mFree.pop_front();
        return item;
    }

    void Give(std::unique_ptr<T> item)
    {
        const std::lock_guard lock(mMutex);
        mFree.push_back(std::move(item));
    }

    size_t Count()
    {
        const std::lock_guard lock(mMutex);
        return mFree.size();
    }

private:
    std::mutex mMutex;
    std::deque<std::unique_ptr<T>> mFree;
};

void CheckArray(std::string_view failure, size_t length, size_t offset, size_t count)
{
    // The first test keeps `length - offset` from wrapping below zero.
    if (offset > length || length - offset < count)
        throw EndOfStreamError(
            fmt::format("{} {} + bytes because the passed byte[] only has length {}", failure, count, length));
}
} // namespace

Message::Message()
{
    mInnerDatas.push_back(std::make_unique<Chunk>());
}

MessageHandle Message::Pop()
{
    return MessageHandle(Pool<Message>::Instance().Take().release());
}

void Message::WarmUpMessage(size_t count)
{
    while (Pool<Message>::Instance().Count() < count)
        Pool<Message>::Instance().Give(std::make_unique<Message>());
}

void Message::Release()
{
    if (--mRefCount > 0)
        return;
    Clear();
    Pool<Message>::Instance().Give(std::unique_ptr<Message>(this));
}

// Bytes are not wiped, so a reused message or chunk still holds old content.
void Message::Clear()
{
    for (; mInnerDatas.size() > 1; mInnerDatas.pop_back())
        Pool<Chunk>::Instance().Give(std::move(mInnerDatas.back()));
    Position = 0;
    mReadLimit.reset();
}

uint8_t& Message::ByteAtIndex(size_t index)
{
    return (*mInnerDatas.at(index / MAX_BYTE_ARRAY_SIZE))[index % MAX_BYTE_ARRAY_SIZE];
}

void Message::CheckSize(size_t count) const
{
    // Until `FinishWriting` sets a limit, reading may go on to the capacity, past what was
    // written.
    if (Position + count > mReadLimit.value_or(Capacity()))
        throw EndOfStreamError("ReadByte out of range:MessageSocket.Message");
}

// Grows even when the bytes would just fill the chunks: 256 bytes at position 0 take a second
// chunk, so the cursor still lies in one afterwards.
void Message::EnsureSize(size_t amount)
{
    while (Position + amount >= Capacity())
        mInnerDatas.push_back(Pool<Chunk>::Instance().Take());
}

uint8_t Message::ReadByte()
{
    CheckSize(1);
    return ReadByteNoCheck();
}

void Message::WriteByte(uint8_t byte)
{
    EnsureSize(1);
    WriteByteNoCheck(byte);
}

// Moves the cursor, at most to the end of its chunk, and returns the bytes that it passed.
std::span<uint8_t> Message::Advance(size_t atMost)
{
    // `Position` must lie within the capacity. At 250, a call for 10 passes 6 bytes, and the
    // callers' loops take the other 4 from the next chunk.
    const std::span<uint8_t> bytes(&ByteAtIndex(Position),
                                   std::min(atMost, MAX_BYTE_ARRAY_SIZE - Position % MAX_BYTE_ARRAY_SIZE));
    Position += bytes.size();
    return bytes;
}

void Message::ReadBytes(std::span<uint8_t> destination, size_t offset, size_t count)
{
    CheckArray("ReadBytes can't read", destination.size(), offset, count);
    CheckSize(count);
    for (std::span<uint8_t> rest = destination.subspan(offset, count); !rest.empty();)
    {
        const std::span<uint8_t> bytes = Advance(rest.size());
        std::ranges::copy(bytes, rest.begin());
        rest = rest.subspan(bytes.size());
    }
}

void Message::WriteBytes(std::span<const uint8_t> source, size_t offset, size_t count)
{
    CheckArray("WriteBytes can't write", source.size(), offset, count);
    EnsureSize(count);
    for (std::span<const uint8_t> rest = source.subspan(offset, count); !rest.empty();)
    {
        const std::span<uint8_t> bytes = Advance(rest.size());
        std::ranges::copy(rest.first(bytes.size()), bytes.begin());
        rest = rest.subspan(bytes.size());
    }
}

Message::BufferList Message::Ranges(size_t length)
{
    BufferList ranges;
    for (size_t start = 0; start < length; start += MAX_BYTE_ARRAY_SIZE)
        ranges.emplace_back(&ByteAtIndex(start), std::min(MAX_BYTE_ARRAY_SIZE, length - start));
    return ranges;
}

void Message::BindToArgsSend(BufferList& buffers)
{
    // Low byte first: 300 becomes 44 and 1. The two bytes live in the message, which must
    // therefore outlast the sending.
    mSendSize = {static_cast<uint8_t>(Position), static_cast<uint8_t>(Position >> 8)};
    buffers = GetByteArray();
    buffers.insert(buffers.begin(), mSendSize);
}

// The ranges start at byte 0 wherever the cursor is, and the cursor does not move.
void Message::BindToArgsReceive(BufferList& buffers, size_t count)
{
    EnsureSize(count);
    buffers = Ranges(count);
}

// `readCount` is the total since the start, not the latest read. Of 600 bytes in ranges of 256,
// 256 and 88, a total of 300 drops the first range and starts the second at its byte 44.
void Message::AdvanceRecevedOffset(BufferList& buffers, size_t initialBufferCount, size_t readCount)
{
    const size_t filledChunks = readCount / MAX_BYTE_ARRAY_SIZE;
    while (!buffers.empty() && buffers.size() + filledChunks > initialBufferCount)
        buffers.erase(buffers.begin());
    if (buffers.empty())
        return;
    // A range may have been shortened before, so its chunk is found from the alignment of chunks.
    uint8_t* const start = buffers.front().data();
    uint8_t* const chunk = start - reinterpret_cast<uintptr_t>(start) % alignof(Chunk);
    buffers.front() = {chunk + readCount % MAX_BYTE_ARRAY_SIZE, start + buffers.front().size()};
}
} // namespace MessageSocket
