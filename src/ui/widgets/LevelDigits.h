#pragma once

#include "engine/scene/Object.h"

class Image;
class Label;

// A level drawn in the number pictures: one digit below 10, else the first two. An interface whose digits are not
// Latin writes it whole in them.
class LevelDigits : public Component
{
public:
    static void Describe(Members<LevelDigits>& m);

    void Show(int level);

private:
    Ref<Object> mObjImgText;
    Ref<Image> mImgNumber;
    Ref<Object> mObjImgText2;
    Ref<Image> mImgNumber2_1;
    Ref<Image> mImgNumber2_2;
    Ref<Label> mWrittenLevel; // In the interface's own digits, which the number pictures do not have.
};
