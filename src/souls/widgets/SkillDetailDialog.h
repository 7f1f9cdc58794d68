#pragma once

#include "ui/window/DialogBase.h"

class Label;

// Holds the two lines on when a skill can next be raised.
class SkillDetailDialog : public DialogBase
{
public:
    static void Describe(Members<SkillDetailDialog>& m);

private:
    Ref<Label> mNeededSoulLevelText;
    Ref<Label> mNextAvailableLevelText;
};
