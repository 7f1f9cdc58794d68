#pragma once

#include <string>
#include <string_view>

// Who the device says it is. A desktop answers from the [device] settings, as a phone by default.
namespace Device
{
// "Android", "iOS" or the name of a desktop system.
std::string PlatformName();
bool IsIos();
bool IsAndroid();

// The same for as long as the profile exists, even when the stored records are wiped: 32 hexadecimal digits. A
// damaged one is replaced.
std::string UniqueId();
// Whether the id has the shape of those that devices make.
bool IsUniqueId(std::string_view id);
std::string AdvertisingId();

// In three letters, or empty.
std::string SimCountry();
std::string NetworkCountry();
} // namespace Device
