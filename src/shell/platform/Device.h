#pragma once

#include <string>

// Who the device says it is. A desktop answers from the [device] settings, as a phone by default.
namespace Device
{
// "Android", "iOS" or the name of a desktop system.
std::string PlatformName();
bool IsIos();
bool IsAndroid();

// The same for as long as the profile exists, even when the stored records are wiped.
std::string UniqueId();
std::string AdvertisingId();

// In three letters, or empty.
std::string SimCountry();
std::string NetworkCountry();
} // namespace Device
