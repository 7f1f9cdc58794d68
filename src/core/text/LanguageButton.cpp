/*
 * Registers the component and describes its language as a field.
 */
#include "core/text/LanguageButton.h"

REGISTER_COMPONENT(LanguageButton);

void LanguageButton::Describe(Members<LanguageButton>& m)
{
    m.Field(NAMED(Language));
}
