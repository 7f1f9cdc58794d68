/*
 * Uses slot numbers as JSON keys, binding slots 1 and 3, each a record with its text under
 * customData.
 */
#include "core/state/CustomerDatas.h"

void CustomerDatas::customData::Describe(Members<customData>& m)
{
    m.Json("customData", &CustomerDatas::customData::strData);
}

void CustomerDatas::Describe(Members<CustomerDatas>& m)
{
    m.Json("1", &CustomerDatas::InfinityTowerDefenseParty).Json("3", &CustomerDatas::CustomDataThree);
}
