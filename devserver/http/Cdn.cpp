/*
 * Turns a request's path into a file below a folder and answers with its contents, or with 404
 * when a part of the path is refused or no file can be opened. Small files travel in the reply's
 * body, larger ones as a FileStream that keeps the file open and reads pieces on demand.
 */
#include "devserver/http/Cdn.h"

#include "engine/runtime/OrderedMap.h"
#include "engine/runtime/Strings.h"

#include <algorithm>
#include <fstream>
#include <map>

namespace DevServer
{
namespace
{
constexpr int kNotFound = 404;
// Larger files are sent a piece at a time.
constexpr uintmax_t kSentWhole = 64 << 10;

class FileStream final : public HttpStream
{
public:
    FileStream(std::ifstream file, uint64_t size) : mFile(std::move(file)), mSize(size) {}

    uint64_t Size() const override { return mSize; }
    std::string Read(uint64_t offset, size_t most) override
    {
        // The offset must not exceed mSize, or the unsigned subtraction wraps. Of 100000 bytes, a
        // read of 65536 at 65536 gives the last 34464.
        std::string piece(static_cast<size_t>(std::min<uint64_t>(most, mSize - offset)), '\0');
        // A read that met the end leaves the stream failed, and seeking would then do nothing.
        mFile.clear();
        mFile.seekg(static_cast<std::streamoff>(offset));
        mFile.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        piece.resize(static_cast<size_t>(std::max<std::streamsize>(mFile.gcount(), 0)));
        return piece;
    }

private:
    std::ifstream mFile;
    uint64_t mSize;
};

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
    // A plus sign is escaped first so that decoding keeps it. Decoding comes before the split, so
    // an encoded slash separates names too and each is checked.
    for (const std::string& name :
         Strings::SplitNonEmpty(Strings::UrlDecode(Strings::Replace(encodedPath, "+", "%2B")), "/"))
    {
        std::error_code error;
        file /= name;
        // The leading dot covers ".." as well as hidden files. Links are looked for at each level,
        // so a linked folder is caught too.
        if (name.starts_with('.') || name.find('\0') != std::string::npos || std::filesystem::is_symlink(file, error))
            return {.Status = kNotFound};
    }
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream opened(file, std::ios::binary);
    // An empty path ends here, as it names the folder itself.
    if (error || !opened || std::filesystem::is_directory(file, error))
        return {.Status = kNotFound};
    if (size <= kSentWhole)
    {
        std::string bytes(size, '\0');
        opened.read(bytes.data(), static_cast<std::streamsize>(size));
        bytes.resize(static_cast<size_t>(opened.gcount()));
        return {.Body = std::move(bytes), .ContentType = ContentTypeOf(file)};
    }
    return {.Stream = std::make_shared<FileStream>(std::move(opened), size), .ContentType = ContentTypeOf(file)};
}
} // namespace DevServer
