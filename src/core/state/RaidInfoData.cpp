/*
 * Ties the JSON names of a raid standing to its members.
 */
#include "core/state/RaidInfoData.h"

void RaidInfoData::Describe(Members<RaidInfoData>& m)
{
    m.Json("freeTicket", &RaidInfoData::FreeTicket).Json("raidLevel", &RaidInfoData::RaidLevel);
}
