#pragma once

#include "core/state/PartyData.h"

#include <string>
#include <string_view>

// The one team of ten souls that both defence modes fight with, kept on the server as a custom-data text: a JSON
// object of "PartyType", "TeamID" and "SoulIDs".
namespace DefenceTeam
{
inline constexpr int kPlaces = 10;

// Always ten places. A text that is no such object, or of another length, reads as what it holds of the ten; an id of
// a soul that the player does not own reads as an empty place.
Shared<PartyData> Read(std::string_view text);
std::string Write(const PartyData& team);
Shared<PartyData> Empty();
} // namespace DefenceTeam
