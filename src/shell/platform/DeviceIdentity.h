#pragma once

#include "core/containers/ComponentSingleton.h"

// Learns the countries of the SIM card and of the mobile network; the system's nation follows its answer.
class AndroidUtilPlugin : public ComponentSingleton<AndroidUtilPlugin>
{
public:
    // The device answers later, through the two operations below.
    void CallSimCountryCode();
    void CallNetworkCountryCode();
    void GetSimCountryCode(std::string code);
    void GetNetworkCountryCode(std::string code);

    // Empty until the device has named a country.
    const std::string& GetNation() const { return strSimCountry.empty() ? strNetworkCountry : strSimCountry; }

private:
    void OnCreate() override;

    std::string strSimCountry;
    std::string strNetworkCountry;
};

// The ids by which advertising knows the device.
namespace GetAndroidID
{
// A digest of the device's own id, in upper case.
std::string GetDeviceID();
std::string Md5Sum(std::string_view text);
// The handler gets the advertising id later, in lower case.
void GetAAID(std::function<void(const std::string&)> handler);
} // namespace GetAndroidID

// Logs both ids when it starts, for diagnosis.
class MainAppProc : public Component
{
private:
    void OnStart() override;
};
