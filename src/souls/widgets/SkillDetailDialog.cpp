/*
 * Registers the dialog and binds its two optional labels, without setting their text.
 */
#include "souls/widgets/SkillDetailDialog.h"

#include "engine/ui/Label.h"

REGISTER_COMPONENT(SkillDetailDialog);

void SkillDetailDialog::Describe(Members<SkillDetailDialog>& m)
{
    m.Base<DialogBase>().Optional(NAMED(mNeededSoulLevelText)).Optional(NAMED(mNextAvailableLevelText));
}
