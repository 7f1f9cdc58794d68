#pragma once

#include "core/state/BaseSoulData.h"
#include "engine/ui/UiComponent.h"

class Image;
class Label;

// What every card of a soul has: its element, its class and its level. Each part is optional.
class SoulCard : public UiComponent
{
public:
    static void Describe(Members<SoulCard>& m);

protected:
    void ShowElementAndClass(const ProtoData::SoulProto& soul);
    void ShowLevel(const BaseSoulData& soul);
    void ShowLevel(std::string text, Color color);
    void HideLevel();

private:
    // Takes the element's colour.
    Ref<Image> mBackdrop;
    Ref<Image> mAttribugeBG;
    Ref<Image> mClassTypeIcon;
    Ref<Label> mLevelText;
};
