#include "engine/io/socket/TcpPeers.h"
#include "tests/fuzz/FuzzTarget.h"

using namespace MessageSocket;

namespace
{
// The records that a stream holds, read straight; a record of no bytes ends it, as a cut one does.
std::vector<std::string_view> RecordsOf(std::string_view stream, bool& refused)
{
    std::vector<std::string_view> records;
    refused = false;
    while (stream.size() >= 2)
    {
        const size_t length = static_cast<uint8_t>(stream[0]) | static_cast<uint8_t>(stream[1]) << 8;
        if (length == 0)
        {
            refused = true;
            break;
        }
        if (stream.size() - 2 < length)
            break;
        records.push_back(stream.substr(2, length));
        stream.remove_prefix(2 + length);
    }
    return records;
}

std::string TextOf(Message& message)
{
    std::string bytes(message.Length(), '\0');
    message.ReadBytes({reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()}, 0, bytes.size());
    return bytes;
}
} // namespace

// What a peer sends over TCP, arriving in reads of any size: the first byte picks the sizes, the rest is the stream.
// A connection reads every whole record once and in order, and refuses one of no bytes.
FUZZ_TARGET(TcpRecords)
{
    if (input.empty())
        return;
    uint32_t sizes = static_cast<uint8_t>(input[0]) | 1U;
    std::string_view stream = input.substr(1);
    bool mustRefuse = false;
    const std::vector<std::string_view> expected = RecordsOf(stream, mustRefuse);

    UserToken token;
    std::vector<std::string> read;
    bool refused = false;
    while (!stream.empty() && !refused)
    {
        // Each read fills part of what the connection offers, never more.
        sizes = sizes * 1103515245U + 12345U;
        size_t count = std::min<size_t>(stream.size(), 1 + (sizes >> 16) % 700);
        size_t arrived = 0;
        for (const std::span<uint8_t> buffer : token.ReceiveBuffers())
        {
            const size_t part = std::min(buffer.size(), count - arrived);
            std::ranges::copy(stream.substr(arrived, part), buffer.begin());
            arrived += part;
            if (arrived == count)
                break;
        }
        stream.remove_prefix(arrived);
        try
        {
            if (MessageHandle record = token.Received(arrived))
                read.push_back(TextOf(*record));
        }
        catch (const UserToken::BadRecord&)
        {
            refused = true;
        }
    }
    if (refused != mustRefuse || read.size() != expected.size() || !std::ranges::equal(read, expected))
        throw std::logic_error("The records read are not the records sent");
}
