#include "shell/platform/Device.h"

#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/platform/Profile.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Strings.h"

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
    if (id.empty())
    {
        id = Strings::ToHex(Crypto::RandomBytes(kIdBytes));
        Files::WriteAtomically(file, id);
    }
    return id;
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
