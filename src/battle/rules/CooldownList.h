#pragma once

#include "core/containers/DuplicateSortedList.h"

#include <optional>

// The running skill cooldowns of one fighter, in battle time. "Now" is the time of the last `Update`.
class CooldownList
{
public:
    struct Cooldown
    {
        int SkillProtoID = 0;
        float StartTime = 0;
        float EndTime = 0;

        bool operator==(const Cooldown&) const = default;
    };

    bool CanUseSkill(int skillId) const { return IndexOf(skillId) < 0; }
    // No cooldown runs at all.
    bool CanUseAnySkill() const { return mSortedList.Count() == 0; }
    std::optional<Cooldown> TryGetCooldown(int skillId) const;

    // These two change nothing and return false when the skill's cooldown already runs.
    bool UseSkill(int skillId, float coolDown) { return UseSkill(skillId, coolDown, coolDown); }
    // Shows as the last `coolDown` seconds of one that is `fullCooldown` long.
    bool UseSkill(int skillId, float coolDown, float fullCooldown);
    // Lengthens a running cooldown, or starts one.
    void AddCooldown(int skillId, float amount);
    void ReduceCooldown(int skillId, float amount);
    void RemoveCooldown(int skillId) { Take(skillId); }
    void Clear() { mSortedList.Clear(); }

    void Update(float time);

    // Appends, earliest end first.
    void WriteToList(std::vector<Cooldown>& destination) const;
    // Replaces all cooldowns.
    void AddCooldownRaw(const std::vector<Cooldown>& cooldowns);

private:
    int IndexOf(int skillId) const;
    std::optional<Cooldown> Take(int skillId);
    void Insert(const Cooldown& cooldown) { mSortedList.Add(cooldown.EndTime, cooldown); }

    DuplicateSortedList<float, Cooldown> mSortedList;
    float mTime = 0;
};
