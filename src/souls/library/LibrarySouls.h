#pragma once

#include "core/data/records/SoulProto.h"
#include "core/data/records/StageProto.h"
#include "net/messages/RatingMessages.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Image;
class SkillSlot;
struct BaseSoulData;

// What the library's windows show of a soul alike.
namespace LibrarySouls
{
Shared<BaseSoulData> Owned(const ProtoData::SoulProto& proto);

void ShowElementAndClass(const ProtoData::SoulProto& proto, const Ref<Image>& element, const Ref<Image>& job);

// The leader skill, hidden when the soul has none, the passive and both active skills.
void ShowSkills(const ProtoData::SoulProto& proto, const Ref<Object>& leaderRoot, SkillSlot& leaderIcon,
                SkillSlot& passiveIcon, const std::vector<Ref<SkillSlot>>& skillIcons);
} // namespace LibrarySouls
