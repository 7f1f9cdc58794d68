/*
 * Answers who and where the device is from the settings, the locale and a small id file in the
 * profile directory. The advertising id is derived from the unique id, so the two change together.
 */
#include "shell/platform/Device.h"

#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/platform/Profile.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Strings.h"

#include <algorithm>
#include <cctype>

std::string Device::PlatformName()
{
    return Settings::Get("device.platform");
}

bool Device::IsIos()
{
    return PlatformName() == "iOS";
}

bool Device::IsAndroid()
{
    return PlatformName() == "Android";
}

std::string Device::UniqueId()
{
    constexpr size_t kIdBytes = 16;
    const std::filesystem::path file = Profile::Directory() / "device-id";
    std::string id = Strings::Trim(Files::TryRead(file).value_or(""));
    // A missing file reads as an empty id, so a first run and a damaged file both end here, and
    // only the second is worth a warning. The 16 random bytes become the 32 digits that IsUniqueId
    // demands; another length would be replaced on each call.
    if (!IsUniqueId(id))
    {
        if (!id.empty())
            Log::Warning("The device's id in " + file.string() + " is damaged; it gets a new one");
        id = Strings::ToHex(Crypto::RandomBytes(kIdBytes));
        Files::WriteAtomically(file, id);
    }
    return id;
}

bool Device::IsUniqueId(std::string_view id)
{
    constexpr size_t kDigits = 32;
    // The cast matters because isxdigit is undefined for negative values, which a plain char may
    // hold.
    return id.size() == kDigits &&
           std::ranges::all_of(id, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::string Device::AdvertisingId()
{
    return Crypto::Md5Hex("advertising " + UniqueId());
}

std::string Device::SimCountry()
{
    return Settings::Get("device.country");
}

std::string Device::NetworkCountry()
{
    return DeviceLocale::CountryCode();
}
