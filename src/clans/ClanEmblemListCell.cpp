/*
 * Shows one clan emblem in a recycled list cell: the bound number is kept in CurrentIndex and
 * picks the image, while the list's selection state toggles the marker.
 */
#include "clans/ClanEmblemListCell.h"

#include "core/assets/BundleNames.h"
#include "engine/ui/Image.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/OptionalParts.h"

REGISTER_COMPONENT(ClanEmblemListCell);
REGISTER_COMPONENT(ClanEmblemScrollView);

using OptionalParts::Show;

void ClanEmblemListCell::Describe(Members<ClanEmblemListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mImage_Emblem)).Field(NAMED(mObj_Selected));
}

void ClanEmblemListCell::UpdateContent(const int& emblem)
{
    CurrentIndex = emblem;
    InterfaceExtensionMethods::LoadImageAsync(this, mImage_Emblem, BundleNames::Clan, "", emblem, true);
}

void ClanEmblemListCell::OnSelectionUpdate(int selected)
{
    // The clan creation page's IsSelectedFunc yields 1 for the chosen emblem and 0 otherwise.
    Show(mObj_Selected, selected == 1);
}
