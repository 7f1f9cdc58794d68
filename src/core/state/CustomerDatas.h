#pragma once

#include "engine/reflect/Members.h"

// The small texts that the server keeps for the client in numbered slots.
struct CustomerDatas
{
    struct customData
    {
        std::string strData;

        static void Describe(Members<customData>& m);
    };

    Shared<customData> InfinityTowerDefenseParty;
    Shared<customData> CustomDataThree;

    static void Describe(Members<CustomerDatas>& m);
};
