/*
 * Converts the defence team to and from its JSON text, where Read starts from the Empty team and
 * overwrites a place only with an id it accepts, so text that fails to parse still gives a team of
 * full length.
 */
#include "tower/DefenceTeam.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/reflect/JsonValue.h"
#include "engine/runtime/Strings.h"

Shared<PartyData> DefenceTeam::Empty()
{
    auto team = MakeShared<PartyData>();
    team->SoulIDs.assign(kPlaces, 0);
    return team;
}

Shared<PartyData> DefenceTeam::Read(std::string_view text)
{
    const Shared<PartyData> team = Empty();
    JsonValue json;
    try
    {
        json = JsonValue::Parse(text);
    }
    catch (const JsonError&)
    {
        return team;
    }
    team->PartyType = json["PartyType"].IsText() ? json["PartyType"].Text() : std::string();
    const std::vector<JsonValue> ids = json["SoulIDs"].Elements();
    const auto& owned = DataManager::UserData()->AvailableSouls;
    for (size_t place = 0; place < ids.size() && place < kPlaces; ++place)
    {
        if (!ids[place].IsNumber())
            continue;
        // A refused id leaves 0 in its own place and later ids do not move up. A repeated soul
        // keeps its first place: with 5 and 7 owned, [5, 5, 7] reads as 5, 0, 7 and then zeros.
        const std::optional<int> id = Strings::TryParse<int>(ids[place].Text());
        if (id && owned.contains(*id) && std::ranges::count(team->SoulIDs, *id) == 0)
            team->SoulIDs[place] = *id;
    }
    return team;
}

std::string DefenceTeam::Write(const PartyData& team)
{
    JsonValue ids = JsonValue::Array();
    for (const int id : team.SoulIDs)
        ids.Append(id);
    JsonValue json = JsonValue::Object();
    json.Set("PartyType", team.PartyType).Set("TeamID", team.TeamID).Set("SoulIDs", ids);
    return json.ToJson();
}
