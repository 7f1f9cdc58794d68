#pragma once

#include "devserver/http/HttpServer.h"

#include <filesystem>
#include <string_view>

namespace DevServer
{
// The address path under which the CDN's files appear.
inline constexpr std::string_view kCdnPath = "/asset";

// The file that the path names inside the folder, or status 404. Nothing outside the folder is ever served.
HttpReply ServeFile(const std::filesystem::path& folder, std::string_view encodedPath);
} // namespace DevServer
