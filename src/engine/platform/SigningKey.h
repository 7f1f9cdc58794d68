#pragma once

#include <filesystem>
#include <string>

// The key that the desktop stand-ins for the platform's sign-in and store sign with, and that the development server
// checks their proofs and receipts with: the setting "platform.signing_key" where the deployment gives one, else this
// installation's own key. That one is made at random on first use and kept in the profile, readable by its owner
// alone, so that the game and a server of the same profile share it and no other copy of the game knows it. It is
// never logged.
namespace SigningKey
{
std::string Get();
// Where the installation's key is kept.
std::filesystem::path File();
} // namespace SigningKey
