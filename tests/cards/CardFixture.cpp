/*
 * Joins the visible texts under an object into one string.
 */
#include "tests/cards/CardFixture.h"

#include "engine/ui/Label.h"

// Empty labels are skipped: "A", "" and "B" give "A|B|".
std::string CardFixture::TextsOf(const Object& object)
{
    std::string texts;
    for (const Ref<Label>& label : object.GetAllInChildren<Label>())
    {
        if (!label->VisibleText().empty())
            texts += label->VisibleText() + "|";
    }
    return texts;
}
