#include "net/ReplayFiles.h"

#include <algorithm>

namespace
{
constexpr std::string_view kPrefix = "arena_";
constexpr size_t kLongestToken = 100;

std::string& BaseUrl()
{
    static std::string sUrl;
    return sUrl;
}

bool IsPlain(char letter)
{
    return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') || (letter >= '0' && letter <= '9') ||
           letter == '-' || letter == '_';
}

std::string AddressOf(std::string_view key)
{
    if (BaseUrl().empty() || key.empty() || !std::ranges::all_of(key, IsPlain))
        return {};
    std::string url = BaseUrl();
    if (!url.ends_with('/'))
        url += '/';
    return url.append(key).append(".replay");
}
} // namespace

void ReplayFiles::SetReplayURL(std::string baseUrl)
{
    BaseUrl() = std::move(baseUrl);
}

const std::string& ReplayFiles::ReplayURL()
{
    return BaseUrl();
}

std::string ReplayFiles::KeyOf(std::string_view battleToken)
{
    if (battleToken.empty())
        return {};
    std::string key(kPrefix);
    for (const char letter : battleToken.substr(0, kLongestToken))
        key += IsPlain(letter) ? letter : '_';
    return key;
}

HttpRequest ReplayFiles::Upload(std::string_view key, const std::vector<uint8_t>& recording)
{
    const std::string url = AddressOf(key);
    if (url.empty())
        return {};
    HttpRequest request =
        HttpRequest::PreparePut(url, std::string(recording.begin(), recording.end()), "application/octet-stream");
    request.Send();
    return request;
}

HttpRequest ReplayFiles::Download(std::string_view key)
{
    const std::string url = AddressOf(key);
    return url.empty() ? HttpRequest() : HttpRequest::Get(url);
}
