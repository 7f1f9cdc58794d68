#include "devserver/http/Cdn.h"

#include "engine/io/Files.h"
#include "engine/runtime/OrderedMap.h"
#include "engine/runtime/Strings.h"

#include <map>

namespace DevServer
{
namespace
{
constexpr int kNotFound = 404;

std::string ContentTypeOf(const std::filesystem::path& file)
{
    static const std::map<std::string, std::string> kTypes = {{".json", "application/json"},
                                                              {".html", "text/html; charset=utf-8"},
                                                              {".txt", "text/plain; charset=utf-8"},
                                                              {".png", "image/png"},
                                                              {".jpg", "image/jpeg"}};
    return ValueOr(kTypes, file.extension().string(), "application/octet-stream");
}
} // namespace

HttpReply ServeFile(const std::filesystem::path& folder, std::string_view encodedPath)
{
    std::filesystem::path file = folder;
    for (const std::string& name :
         Strings::SplitNonEmpty(Strings::UrlDecode(Strings::Replace(encodedPath, "+", "%2B")), "/"))
    {
        std::error_code error;
        file /= name;
        if (name.starts_with('.') || name.find('\0') != std::string::npos || std::filesystem::is_symlink(file, error))
            return {.Status = kNotFound};
    }
    auto bytes = Files::TryRead(file);
    if (!bytes)
        return {.Status = kNotFound};
    return {.Body = std::move(*bytes), .ContentType = ContentTypeOf(file)};
}
} // namespace DevServer
