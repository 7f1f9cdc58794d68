#include "engine/platform/SigningKey.h"

#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/platform/Profile.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Strings.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <unistd.h>

namespace
{
constexpr size_t kKeyBytes = 32;

bool IsKey(std::string_view text)
{
    return text.size() == 2 * kKeyBytes &&
           std::ranges::all_of(text, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::optional<std::string> Kept(const std::filesystem::path& file)
{
    const std::optional<std::string> text = Files::TryRead(file);
    if (!text)
        return std::nullopt;
    std::string key = Strings::Trim(*text);
    return IsKey(key) ? std::optional(std::move(key)) : std::nullopt;
}

// Written whole to a file of the owner's alone and only then linked in place, so that a reader finds the whole key or
// none; where two programs make one at once, the first to link it wins and both use that one.
bool Keep(const std::filesystem::path& file, const std::string& key)
{
    const std::string draft = file.string() + ".part" + std::to_string(getpid());
    const int descriptor = open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    const bool written = write(descriptor, key.data(), key.size()) == std::ssize(key);
    const bool closed = close(descriptor) == 0;
    const bool linked = written && closed && (link(draft.c_str(), file.c_str()) == 0 || errno == EEXIST);
    unlink(draft.c_str());
    return linked;
}

std::string InstallationKey()
{
    static std::mutex sMaking;
    const std::lock_guard making(sMaking);
    const std::filesystem::path file = SigningKey::File();
    if (std::optional<std::string> key = Kept(file))
        return *key;
    std::error_code error;
    // A damaged key is replaced: what it signed cannot be checked anyway.
    if (std::filesystem::exists(file, error))
        std::filesystem::remove(file, error);
    const std::string made = Strings::ToHex(Crypto::RandomBytes(kKeyBytes));
    if (Keep(file, made))
        if (std::optional<std::string> key = Kept(file))
            return *key;
    // An unwritable profile keeps one key for as long as the program runs.
    static const std::string sForThisRun = made;
    Log::Warning("The platform's signing key cannot be kept in " + file.string() +
                 ": sign-ins and receipts hold only while the game runs");
    return sForThisRun;
}
} // namespace

std::string SigningKey::Get()
{
    std::string setting = Settings::Find("platform.signing_key").value_or("");
    return setting.empty() ? InstallationKey() : setting;
}

std::filesystem::path SigningKey::File()
{
    return Profile::Directory() / "platform.key";
}
