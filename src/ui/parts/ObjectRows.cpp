/*
 * Shows grade stars, stage stars and rank badges by switching objects that already exist on and
 * off; nothing is created or destroyed. The child-based star functions first choose how many
 * children show and then set each image's fill, so a row can be reused for another grade without a
 * reset.
 */
#include "ui/parts/ObjectRows.h"

#include "core/assets/StaticResourceManager.h"
#include "core/state/OpenStageData.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace
{
constexpr Color kUpgradedStar{1, 0.7f, 0, 1};
constexpr float kFillPerGradeStep = 0.2f;

// Sets every child, hidden ones too, so a star left partly filled by an earlier call becomes whole
// again. With partialIndex 3 and gradeStep 2, child 3 is filled to 0.4 and all others to 1.
void FillStars(Object& parent, int partialIndex, int gradeStep)
{
    for (int index = 0; index < parent.ChildCount(); ++index)
    {
        if (const Ref<Image> star = parent.Child(index).Get<Image>())
            star->SetFillAmount(index == partialIndex ? static_cast<float>(gradeStep) * kFillPerGradeStep : 1);
    }
}
} // namespace

void InterfaceUtility::SetActive(const std::vector<Ref<Object>>& objects, bool active)
{
    for (const Ref<Object>& object : objects)
    {
        // Empty references are skipped, so callers can pass optional parts without testing them.
        if (object)
            object->SetActive(active);
    }
}

void InterfaceUtility::EnableChildObjects(Object& parent, int count)
{
    for (int index = 0; index < parent.ChildCount(); ++index)
        parent.Child(index).SetActive(index < count);
}

void InterfaceUtility::EnableGradeStar(const std::vector<Ref<Object>>& stars, int count, bool upgrade)
{
    for (int index = 0; index < std::ssize(stars); ++index)
    {
        stars[index]->SetActive(index < count);
        // Stars that are not orange are set back to white, which clears an earlier upgrade. With
        // count 3, index 2 turns orange; later ones do too, but they are hidden.
        if (const Ref<Image> image = stars[index]->Get<Image>())
            image->SetColor(upgrade && index >= count - 1 ? kUpgradedStar : Color::White());
    }
}

void InterfaceUtility::EnableStageStars(const std::vector<Ref<Object>>& stars, const OpenStageData& stage)
{
    for (const int star : stage.GetStarEnableList())
    {
        // A condition beyond the end of the row is ignored.
        if (star < std::ssize(stars))
            stars[star]->SetActive(true);
    }
}

void InterfaceUtility::EnableChildGradeStar(Object& parent, int count, int, int gradeStep)
{
    // The extra child is the one at index count, which FillStars then fills in part.
    EnableChildObjects(parent, count + 1);
    FillStars(parent, count, gradeStep);
}

void InterfaceUtility::EnableChildGradeStarOther(Object& parent, int count, int, int gradeStep)
{
    EnableChildObjects(parent, count);
    FillStars(parent, count, gradeStep);
}

void InterfaceUtility::ChangeChildImageSprite(Object& parent, bool enabled)
{
    for (const Ref<Object>& child : parent.Children())
    {
        if (const Ref<Image> image = child->Get<Image>())
            image->SetSprite(StaticResourceManager::Instance()->GetPathSprite(enabled));
    }
}

void InterfaceUtility::Play(Animator& animator)
{
    animator.RestartState();
}

bool InterfaceUtility::ShowRankBadge(const std::vector<Ref<Object>>& badges, Label& rankText, int rank,
                                     std::string text)
{
    SetActive(badges, false);
    // With three badges, rank 3 lights badges[2], while rank 4, or a rank of 0 or less, falls back
    // to the label.
    const bool top = rank >= 1 && rank <= std::ssize(badges);
    if (top)
        badges[static_cast<size_t>(rank - 1)]->SetActive(true);
    rankText.Owner().SetActive(!top);
    rankText.SetText(std::move(text));
    return top;
}
