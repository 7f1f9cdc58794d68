#pragma once

#include "core/data/enums/SupportedLanguage.h"
#include "core/data/records/PromotionProtos.h"
#include "engine/runtime/OrderedMap.h"
#include "engine/scene/Object.h"

class Image;

// The lobby's rolling banner: one picture that cycles through the banner table, in the player's language.
class NewBannel : public Component
{
public:
    static void Describe(Members<NewBannel>& m);

    void OnclickedBannel();
    void OnclickedBtn();

private:
    struct RollingBannerInfo
    {
        Shared<ProtoData::RollingBannerProto> protoData;
        // Loaded as it is shown: the pictures of the other languages, and those not shown yet, cost nothing.
        std::string spriteName;
        std::string bundleName;
    };

    void OnStart() override;
    void BuildList(SupportedLanguage language);
    void SettingSprite();
    void SetSprite();
    void StepToNext();
    Routine RollingBannel();
    const std::vector<RollingBannerInfo>& ShownList() { return mDicSprite[mCurrnetNation]; }

    Ref<Image> mImageBannel;
    float fRollingTime = 3;
    // The languages that have pictures of their own; the others, and one whose bundle is not here yet, get the English
    // ones.
    std::vector<SupportedLanguage> mSupportedLanguages;
    OrderedMap<SupportedLanguage, std::vector<RollingBannerInfo>> mDicSprite;
    SupportedLanguage mCurrnetNation = SupportedLanguage::EN;
    int mCurrentIdx = 0;
    bool stopRolling = false;
};
