#pragma once

#include "core/data/enums/ContentEnums.h"
#include "core/data/enums/SoulEnums.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/Shared.h"

namespace ProtoData
{

// What the star conditions look at in one member of the team.
struct StarSoul
{
    Enumerations::CharacterType Class{};
    Enumerations::ElementalType Element{};
    bool IsDead = false;
};

// The star conditions and sweep limits of a stage.
struct SweepProto
{
    struct SweepInfo
    {
        Enumerations::SweepType Type{};
        int SweepName = 0;
        std::vector<int> SweepValue; // The main value, then the count where one is needed.

        static void Describe(Members<SweepInfo>& m);
    };

    int ID = 0;
    int StageID = 0;
    int SweepMaxCount = 0;
    int TicketCount = 0;
    std::vector<SweepInfo> Values; // Condition j earns bit j of the star mask.

    // The star mask of a finished battle; clearTime is in seconds.
    int SetupStars(const std::vector<StarSoul>& souls, bool isClear, int clearTime) const;

    // The text of each condition. Only the client has it (core/text).
    std::vector<std::string> SweepNames() const;

    template <class Labels>
    void SetupSweepNames(const Labels& labels) const
    {
        size_t index = 0;
        for (const std::string& name : SweepNames())
            labels.at(index++)->SetText(name);
    }

    static void Describe(Members<SweepProto>& m);
};

} // namespace ProtoData
