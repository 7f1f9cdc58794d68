/*
 * Handles files whole. Reading has one implementation, which reports failure as an empty optional,
 * and a wrapper that throws instead; writing fills a draft beside the target and renames it into
 * place.
 */
#include "engine/io/Files.h"

#include <atomic>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

std::optional<std::string> Files::TryRead(const std::filesystem::path& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    std::string bytes(size, '\0');
    // A file that shrank since it was measured counts as unreadable; an empty one gives an empty
    // string.
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes)))
        return std::nullopt;
    return bytes;
}

std::string Files::Read(const std::filesystem::path& path)
{
    auto bytes = TryRead(path);
    if (!bytes)
        throw std::runtime_error("Cannot read " + path.string());
    return std::move(*bytes);
}

void Files::WriteAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    static std::atomic<int> sWrites = 0;
    // The process id keeps processes apart, the counter the writes within one. Staying in the
    // target's folder lets the rename replace it in one step.
    const std::string draft = path.string() + ".part" + std::to_string(getpid()) + "-" + std::to_string(++sWrites);

    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(draft, std::ios::binary);
    file.write(bytes.data(), std::ssize(bytes));
    // Closing flushes, so a full disk may show only now; hence the check comes after it.
    file.close();
    if (file)
        std::filesystem::rename(draft, path, error);
    if (!file || error)
    {
        std::filesystem::remove(draft, error);
        throw std::runtime_error("Cannot write " + path.string());
    }
}
