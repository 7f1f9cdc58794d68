#pragma once

#include "engine/reflect/Members.h"
#include "engine/runtime/Shared.h"

namespace ProtoData
{

// A tip on the loading screen.
struct LoadingProto
{
    int LoadingId = 0;
    int ResouceName = 0;
    int TextNum = 0;

    static void Describe(Members<LoadingProto>& m);
};

// A page of the in-game guide.
struct IngameGuideProto
{
    uint64_t ID = 0;
    uint64_t TabNameId = 0;
    int Group = 0;
    std::string ResourceName;
    int TitleId = 0;
    int ContentsId = 0;
    int LeftTabIdx = 0;

    static void Describe(Members<IngameGuideProto>& m);
};

} // namespace ProtoData
