#pragma once

#include "core/text/LocalizationBase.h"

// Stands on the other side of its parent while the interface reads from right to left: its anchors, pivot, margin
// and offset turn round across the parent, as a mirrored layout's corner controls do.
class MirroredPlacement : public LocalizationBase
{
public:
    static void Describe(Members<MirroredPlacement>& m);

protected:
    void OnLanguageChanged() override;

private:
    bool mIsMirrored = false;
};
