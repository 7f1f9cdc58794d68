/*
 * Shows a page with its soul's record, and later swaps that record only for one of the same
 * ProtoID.
 */
#include "souls/panel/SoulTabBase.h"

void SoulTabBase::Describe(Members<SoulTabBase>& m)
{
    m.Base<DialogBase>();
}

void SoulTabBase::Open(Shared<BaseSoulData> soul)
{
    SetActiveCanvas(true);
    mSoulData = std::move(soul);
}

void SoulTabBase::Follow(const Shared<BaseSoulData>& soul)
{
    if (mSoulData && soul && mSoulData->ProtoID == soul->ProtoID)
        mSoulData = soul;
}
