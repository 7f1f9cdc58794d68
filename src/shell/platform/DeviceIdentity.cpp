/*
 * Gathers the device's country codes and derives the ids that are logged or handed to a caller.
 * Country and advertising requests are posted through KitMessages, so their answers come in a
 * later frame and callers can't use them straight after asking.
 */
#include "shell/platform/DeviceIdentity.h"

#include "core/log/Debug.h"
#include "core/text/LocalizationUtility.h"
#include "engine/io/Crypto.h"
#include "engine/runtime/Strings.h"
#include "engine/scene/Scenes.h"
#include "shell/platform/Device.h"
#include "shell/platform/KitMessages.h"

REGISTER_COMPONENT(MainAppProc);

void AndroidUtilPlugin::OnCreate()
{
    Scenes::MakeLasting(Owner());
    // The polled code is overwritten even while no country is known, and is then empty.
    LocalizationUtility::CountryPolled.Subscribe(this, [this](std::string& code) { code = GetNation(); });
}

void AndroidUtilPlugin::CallSimCountryCode()
{
    // The instance is looked up on delivery, so the waiting answer holds no pointer to this
    // object.
    KitMessages::Post([] { Instance().GetSimCountryCode(Device::SimCountry()); });
}

void AndroidUtilPlugin::CallNetworkCountryCode()
{
    KitMessages::Post([] { Instance().GetNetworkCountryCode(Device::NetworkCountry()); });
}

void AndroidUtilPlugin::GetSimCountryCode(std::string code)
{
    Debug::Log("SIM country: " + code);
    strSimCountry = std::move(code);
}

void AndroidUtilPlugin::GetNetworkCountryCode(std::string code)
{
    Debug::Log("Network country: " + code);
    strNetworkCountry = std::move(code);
}

std::string GetAndroidID::GetDeviceID()
{
    // The digest is taken over the id's hexadecimal text, not over the bytes that it spells.
    const std::string digest = Strings::ToUpper(Md5Sum(Device::UniqueId()));
    Debug::Log("TEST DEVICE ID:" + digest);
    return digest;
}

std::string GetAndroidID::Md5Sum(std::string_view text)
{
    return Crypto::Md5Hex(text);
}

void GetAndroidID::GetAAID(std::function<void(const std::string&)> handler)
{
    // The handler is captured by copy, since this call has returned by the time it runs.
    KitMessages::Post([handler] {
        const std::string id = Device::AdvertisingId();
        Debug::Log("Advertising id: " + id);
        handler(Strings::ToLower(id));
    });
}

void MainAppProc::OnStart()
{
    Debug::Log("Get Device ==> " + Strings::ToLower(GetAndroidID::GetDeviceID()));
    GetAndroidID::GetAAID([](const std::string& id) { Debug::Log("Get Device AAID ==> " + id); });
}
