#pragma once

#include <string_view>

// The push service's tags. A platform object that has them implements this; lower layers find it in the scene.
class IPlatformPushTags
{
public:
    virtual ~IPlatformPushTags() = default;

    virtual void SendTag(std::string_view key, std::string_view value) = 0;
    virtual void DeleteTag(std::string_view key) {}
    virtual void SetExternalUserId(std::string_view userId) = 0;
};
