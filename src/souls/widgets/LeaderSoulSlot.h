#pragma once

#include "souls/widgets/SoulCard.h"

class RawImage;

// The card of another player's leader soul, in the friend and clan lists.
class LeaderSoulSlot : public SoulCard
{
public:
    static void Describe(Members<LeaderSoulSlot>& m);

    // `illust` chooses the full illustration over the face.
    void Setup(const BaseSoulData& soul, bool illust = false);

private:
    Ref<Image> mIconImage;
    Ref<RawImage> mIllustImage;
    // Stars that also show the grade step; without them the plain ones serve.
    Ref<Object> mStarRoot;
    std::vector<Ref<Object>> mObj_StarRoots;
};
