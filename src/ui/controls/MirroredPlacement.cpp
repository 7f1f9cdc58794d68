/*
 * Flips a rect across its parent's vertical centre line when the language changes the reading
 * direction, leaving heights alone.
 */
#include "ui/controls/MirroredPlacement.h"

#include "engine/ui/UiRect.h"

REGISTER_COMPONENT(MirroredPlacement);

void MirroredPlacement::Describe(Members<MirroredPlacement>& m)
{
    m.Base<LocalizationBase>();
}

void MirroredPlacement::OnLanguageChanged()
{
    const Ref<UiRect> rect = Get<UiRect>();
    if (!rect || std::exchange(mIsMirrored, IsRightToLeft(Language())) == mIsMirrored)
        return;
    // Turning round twice restores the place, so the same steps go either way.
    const Vec2 position = rect->AnchoredPosition();
    const Vec2 min = rect->AnchorMin(), max = rect->AnchorMax();
    // The old right edge gives the new left one, so min stays below max: 0 to 0.25 becomes 0.75 to
    // 1.
    rect->SetAnchors({1 - max.x, min.y}, {1 - min.x, max.y});
    rect->SetPivot({1 - rect->Pivot().x, rect->Pivot().y});
    Insets margin = rect->Margin();
    std::swap(margin.Left, margin.Right);
    rect->SetMargin(margin);
    rect->SetAnchoredPosition({-position.x, position.y});
}
