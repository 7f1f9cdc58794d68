#pragma once

#include "core/data/enums/ArenaEnums.h"
#include "core/state/ArenaRecords.h"
#include "engine/runtime/Format.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;

// A tier's picture, level and name; each part may be left out.
class ArenaTierIcon : public Component
{
public:
    static void Describe(Members<ArenaTierIcon>& m);

    void Setup(Enumerations::ArenaTierGradeType tier, int level);
    void Setup(int grade);
    void SetupToNextTier(int grade) { Setup(grade + 1); }

private:
    Ref<Image> mImageTierIcon;
    Ref<Label> mTextTierLevel;
    Ref<Label> mTextTierName;
};
