#pragma once

#include "engine/scene/Object.h"

class Image;
class Label;
struct Sprite;

// A price beside the icon of what it is paid in.
class PriceInfo : public Component
{
public:
    static void Describe(Members<PriceInfo>& m);

    // Also shows it.
    void Setup(std::shared_ptr<Sprite> icon, std::string price);
    void SetActive(bool active) { Owner().SetActive(active); }
    void SetIcon(std::shared_ptr<Sprite> icon);
    void SetText(std::string text);

private:
    Ref<Image> mIconImage;
    Ref<Label> mPriceText;
};
