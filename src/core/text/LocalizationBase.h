#pragma once

#include "core/data/enums/SupportedLanguage.h"
#include "engine/scene/Object.h"

// Holds the language of the interface, and is the base of the components that follow it.
class LocalizationBase : public Component
{
public:
    static void Describe(Members<LocalizationBase>& m);

    static SupportedLanguage Language() { return sLanguage; }
    // Also sets the interface's direction, which mirrored layouts follow.
    static void SetLanguage(SupportedLanguage language);
    static bool IsRightToLeft(SupportedLanguage language);
    // Applies the language to every enabled component, and to every label that names a string id.
    static void UpdateEnabledList();

    // For a screen that has changed the component's id.
    void Apply() { OnLanguageChanged(); }

    int FontMaxSize = 25;
    int FontSize = 25;

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnLanguageChanged() = 0;

private:
    static inline SupportedLanguage sLanguage = SupportedLanguage::KR;
    static inline std::vector<Ref<LocalizationBase>> sEnabledList;
};

// A localised component that drives a `Target` on its own object.
template <class Target>
class LocalizationOf : public LocalizationBase
{
public:
    // Empty when the object has none.
    const Ref<Target>& GetTargetUIComponent()
    {
        if (!mTarget)
            mTarget = Get<Target>();
        return mTarget;
    }

private:
    Ref<Target> mTarget;
};
