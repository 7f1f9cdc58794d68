#pragma once

#include "core/state/ArenaRecords.h"
#include "engine/io/Http.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/DateTime.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

enum class ReplayBattleType
{
    LocalArena,
    WorldArena,
    ClanBattle
};
ENUM_WIRE_NAMES(ReplayBattleType, AsText, (LocalArena, "LOCAL"), (WorldArena, "WORLD"), (ClanBattle, "CLAN"))

// A replay file: who fought where, and the battle's messages.
struct ReplayData
{
    ReplayBattleType Type = ReplayBattleType::LocalArena;
    // The recording player and the opponent: a name, a level and a nation each.
    Shared<ArenaBattleOpponentData> PlayerInfo;
    Shared<ArenaBattleOpponentData> OpponentInfo;
    // In the file, the zlib stream of the messages in Base64.
    std::string Data;
    DateTime UtcTime;
    float Multiplier = 1;
    // Empty for the default ground.
    std::string MapName;
    // The messages, once the file has been read.
    std::vector<uint8_t> Stream;

    static void Describe(Members<ReplayData>& m);
};

// A replay file that cannot be read.
class ReplayFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Where recorded battles are kept: the version answer names the base address, and a recording lies in the folder of
// the format's prefix under it, as "<key>.replay".
namespace ReplayFiles
{
// Every key begins with it, and it names the folder of the files.
inline constexpr std::string_view kPrefix = "1.8.8";
// What a file may hold, read or unpacked.
inline constexpr size_t kMaxFileBytes = 1024 * 1024;
inline constexpr size_t kMaxStreamBytes = 4 * 1024 * 1024;

void SetReplayURL(std::string baseUrl);
// The folder of the files; empty before the version answer.
const std::string& ReplayURL();

// One plain segment of letters, digits, ".", "_" and "-": the only keys that are ever joined into an address.
bool IsPlainKey(std::string_view key);
// Whether a record's key names a replay of this format.
bool IsValidPrefix(std::string_view key);
// The prefix, the SHA-256 of the token in upper-case hexadecimal and the time in ticks, joined by "_"; now, unless
// the time is given.
std::string BuildReplayFileName(std::string_view token);
std::string BuildReplayFileName(std::string_view token, DateTime at);

// The file's text, with the messages packed into it.
std::string Encode(ReplayData record, const std::vector<uint8_t>& stream);
// Throws `ReplayFileError` for a text that is no replay file, or whose messages are damaged or too large.
ReplayData Decode(std::string_view text);

// Requests that have failed at once when there is no base address or the key is no plain segment. The upload is sent
// at once; the download is prepared for the request pipeline.
HttpRequest Upload(std::string_view key, std::string body);
HttpRequest PrepareDownload(std::string_view key);
} // namespace ReplayFiles
