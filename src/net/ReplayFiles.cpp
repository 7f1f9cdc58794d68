/*
 * Packs recorded battles into JSON text, unpacks them again, and builds the HTTP requests that
 * store and fetch them. SetReplayURL has to run first: it fills one process-wide base address, and
 * until then Upload and PrepareDownload hand back a default request. Encode and Decode mirror each
 * other, as the message bytes are deflated and Base64-encoded into Data, then restored in reverse
 * order into Stream.
 */
#include "net/ReplayFiles.h"

#include "engine/io/Base64.h"
#include "engine/io/Crypto.h"
#include "engine/io/Zlib.h"
#include "engine/reflect/Json.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Strings.h"
#include "net/NetworkManager.h"

#include <algorithm>

namespace
{
// A key from BuildReplayFileName fits: 5 characters of prefix, 2 underscores, 64 hexadecimal
// digits and at most 20 characters for a 64-bit tick count make 91.
constexpr size_t kLongestKey = 120;

std::string& BaseUrl()
{
    static std::string sUrl;
    return sUrl;
}

bool IsPlain(char letter)
{
    return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') || (letter >= '0' && letter <= '9') ||
           letter == '-' || letter == '_' || letter == '.';
}

std::string AddressOf(std::string_view key)
{
    // Both failures end in an empty string, which the two request builders test for. A good key
    // "K" under the base "B" gives "B/1.8.8/K.replay".
    if (BaseUrl().empty() || !ReplayFiles::IsPlainKey(key))
        return {};
    return std::string(BaseUrl()).append("/").append(key).append(".replay");
}

// A file keeps its time in UTC, whatever the zone of the server that stores it.
JsonSettings FileSettings()
{
    return JsonSettings{};
}
} // namespace

void ReplayData::Describe(Members<ReplayData>& m)
{
    m.Json("type", &ReplayData::Type)
        .Json("player", &ReplayData::PlayerInfo)
        .Json("opponent", &ReplayData::OpponentInfo)
        .Json("data", &ReplayData::Data)
        .Json("utctime", &ReplayData::UtcTime)
        .Json("damageMultiplier", &ReplayData::Multiplier)
        .Json("mapname", &ReplayData::MapName);
}

void ReplayFiles::SetReplayURL(std::string baseUrl)
{
    if (baseUrl.empty())
    {
        BaseUrl().clear();
        return;
    }
    // The slash is added only when missing, so "x" and "x/" both end as "x/1.8.8".
    if (!baseUrl.ends_with('/'))
        baseUrl += '/';
    BaseUrl() = baseUrl.append(kPrefix);
    Log::Info("Setting replay URL : " + BaseUrl());
}

const std::string& ReplayFiles::ReplayURL()
{
    return BaseUrl();
}

bool ReplayFiles::IsPlainKey(std::string_view key)
{
    // "." and ".." consist of allowed letters, so they need their own test, or they would act as
    // folder steps in the address. The empty key needs one too, because all_of is true for an
    // empty range.
    return !key.empty() && key.size() <= kLongestKey && key != "." && key != ".." && std::ranges::all_of(key, IsPlain);
}

bool ReplayFiles::IsValidPrefix(std::string_view key)
{
    return key.starts_with(kPrefix);
}

std::string ReplayFiles::BuildReplayFileName(std::string_view token)
{
    return BuildReplayFileName(token, DateTime::UtcNow());
}

std::string ReplayFiles::BuildReplayFileName(std::string_view token, DateTime at)
{
    std::string digits = Strings::ToHex(Crypto::Sha256(token));
    std::ranges::transform(digits, digits.begin(), [](char letter) { return static_cast<char>(std::toupper(letter)); });
    return std::string(kPrefix) + "_" + digits + "_" + std::to_string(at.Ticks());
}

std::string ReplayFiles::Encode(ReplayData record, const std::vector<uint8_t>& stream)
{
    // The record was taken by value, so filling Data leaves the caller's copy alone.
    record.Data =
        Base64::Encode(Zlib::Deflate(std::string_view(reinterpret_cast<const char*>(stream.data()), stream.size())));
    return Json::Write(record, FileSettings());
}

ReplayData ReplayFiles::Decode(std::string_view text)
{
    if (text.size() > kMaxFileBytes)
        throw ReplayFileError("The replay file is too large");
    try
    {
        ReplayData record = Json::Read<ReplayData>(text, FileSettings());
        // The limit applies to the unpacked size, since a small file can inflate to a far larger
        // one.
        const std::string stream = Zlib::Inflate(Base64::Decode(record.Data), kMaxStreamBytes);
        record.Data.clear();
        record.Stream.assign(stream.begin(), stream.end());
        return record;
    }
    catch (const ReplayFileError&)
    {
        // This handler must stand before the general one: ReplayFileError is itself a
        // std::exception and would otherwise be wrapped in a second message.
        throw;
    }
    catch (const std::exception& error)
    {
        throw ReplayFileError(std::string("The replay file cannot be read: ") + error.what());
    }
}

HttpRequest ReplayFiles::Upload(std::string_view key, std::string body)
{
    const std::string url = AddressOf(key);
    if (url.empty())
        return {};
    HttpRequest request = HttpRequest::PreparePut(url, std::move(body), "application/json");
    // The file is kept as the logged-in player's.
    if (NetworkManager::IsAuthToken())
        request.AddHeader("Authorization: Bearer " + *NetworkManager::AuthToken);
    // The header has to be in place before the request goes out.
    request.Send();
    return request;
}

HttpRequest ReplayFiles::PrepareDownload(std::string_view key)
{
    const std::string url = AddressOf(key);
    return url.empty() ? HttpRequest() : HttpRequest::PrepareGet(url);
}
