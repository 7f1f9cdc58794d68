#pragma once

#include "core/state/RaidData.h"
#include "engine/scene/Object.h"

class Animator;
class Image;
class Label;

// A raid boss that the stage just won uncovered, inside the stage result.
class PopupRaidDiscover : public Component
{
public:
    static void Describe(Members<PopupRaidDiscover>& m);

    void Open(const RaidData& raid);
    void Close() { Owner().SetActive(false); }

private:
    Routine CoWaitForAnimation();

    Ref<Label> mText_BossName;
    Ref<Label> mText_Level;
    Ref<Image> mImage_Monster;
    Ref<Animator> mAnimator;
};
