#pragma once

#include "engine/runtime/OrderedMap.h"
#include "engine/scene/Object.h"

class Animator;
class Label;
struct OpenStageData;

// Showing rows of objects, such as grade stars.
namespace InterfaceUtility
{
void SetActive(const std::vector<Ref<Object>>& objects, bool active);
// The first `count` children show, the others do not.
void EnableChildObjects(Object& parent, int count);
// With `upgrade` the last star shown is orange.
void EnableGradeStar(const std::vector<Ref<Object>>& stars, int count, bool upgrade);
// Lights the star of each of the stage's conditions that was met; the others stay as they are.
void EnableStageStars(const std::vector<Ref<Object>>& stars, const OpenStageData& stage);
// `count` whole stars, and one more that is filled by a fifth for each grade step.
void EnableChildGradeStar(Object& parent, int count, int grade, int gradeStep);
// The same without showing that one.
void EnableChildGradeStarOther(Object& parent, int count, int grade, int gradeStep);
// A rank on a row of badges: badge r - 1 shows for the top ranks, and the label with the rank's text for the others.
// True for a top rank.
bool ShowRankBadge(const std::vector<Ref<Object>>& badges, Label& rankText, int rank, std::string text);
// Gives the children's images the lit, or the unlit, dot of a chapter's path.
void ChangeChildImageSprite(Object& parent, bool enabled);

inline Ref<Object> FindDeepChild(const Object& parent, std::string_view name)
{
    return parent.FindDeep(name);
}

// Starts the current state over.
void Play(Animator& animator);

template <class Range, class Action>
void Foreach(Range&& elements, Action action)
{
    std::ranges::for_each(elements, std::move(action));
}

template <class Range>
auto ToHashSet(const Range& elements)
{
    return OrderedSet<std::ranges::range_value_t<Range>>(std::ranges::begin(elements), std::ranges::end(elements));
}
} // namespace InterfaceUtility
