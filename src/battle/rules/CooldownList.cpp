/*
 * Holds absolute start and end times in a list sorted by end, so that `Update` can drop what is
 * over from the front. A running cooldown is changed by taking it out and inserting it anew, which
 * keeps the sort key equal to its end.
 */
#include "battle/rules/CooldownList.h"

std::optional<CooldownList::Cooldown> CooldownList::TryGetCooldown(int skillId) const
{
    const int index = IndexOf(skillId);
    return index < 0 ? std::nullopt : std::optional(mSortedList.Values()[index]);
}

bool CooldownList::UseSkill(int skillId, float coolDown, float fullCooldown)
{
    if (!CanUseSkill(skillId))
        return false;
    // At time 100, 4 seconds left of a full 10 are stored as 94 to 104.
    Insert({skillId, mTime - (fullCooldown - coolDown), mTime + coolDown});
    return true;
}

void CooldownList::AddCooldown(int skillId, float amount)
{
    // Both ends move, so the full length stays: 94 to 104 plus 3 becomes 97 to 107.
    if (const std::optional<Cooldown> running = Take(skillId))
        Insert({skillId, running->StartTime + amount, running->EndTime + amount});
    else
        Insert({skillId, mTime, mTime + amount});
}

void CooldownList::ReduceCooldown(int skillId, float amount)
{
    const std::optional<Cooldown> running = Take(skillId);
    if (!running)
        return;
    const float remaining = (running->EndTime - mTime) - amount;
    // The entry is already out of the list, so a reduction that uses up the rest ends the
    // cooldown. At time 100, 94 to 104 less 3 becomes 91 to 101; less 4 it is gone.
    if (remaining > 0)
        Insert({skillId, running->StartTime - amount, remaining + mTime});
}

void CooldownList::Update(float time)
{
    mTime = time;
    while (mSortedList.Count() > 0 && mSortedList.Keys().front() <= time)
        mSortedList.RemoveAt(0);
}

void CooldownList::WriteToList(std::vector<Cooldown>& destination) const
{
    destination.insert(destination.end(), mSortedList.Values().begin(), mSortedList.Values().end());
}

void CooldownList::AddCooldownRaw(const std::vector<Cooldown>& cooldowns)
{
    Clear();
    for (const Cooldown& cooldown : cooldowns)
    {
        // Keeps one cooldown per skill: if the input repeats an id, the last entry stays.
        RemoveCooldown(cooldown.SkillProtoID);
        Insert(cooldown);
    }
}

int CooldownList::IndexOf(int skillId) const
{
    for (int index = 0; index < mSortedList.Count(); ++index)
    {
        if (mSortedList.Values()[index].SkillProtoID == skillId)
            return index;
    }
    return -1;
}

std::optional<CooldownList::Cooldown> CooldownList::Take(int skillId)
{
    const int index = IndexOf(skillId);
    if (index < 0)
        return std::nullopt;
    const Cooldown taken = mSortedList.Values()[index];
    mSortedList.RemoveAt(index);
    return taken;
}
