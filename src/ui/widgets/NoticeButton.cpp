/*
 * Uses the icon object's active state as the notice itself, so there is no separate flag to keep
 * in step.
 */
#include "ui/widgets/NoticeButton.h"

#include "engine/ui/Image.h"

REGISTER_COMPONENT(NoticeButton);

void NoticeButton::Describe(Members<NoticeButton>& m)
{
    m.Field(NAMED(mNewIcon));
}

void NoticeButton::SetNotice(bool isLit)
{
    mNewIcon->Owner().SetActive(isLit);
}

bool NoticeButton::IsActive() const
{
    return mNewIcon->Owner().IsActive();
}
