#include "engine/anim/Animator.h"

namespace
{
// Works the popup of the sample scene, which shows every preset.
class Gallery : public Component
{
public:
    static void Describe(Members<Gallery>& m)
    {
        m.Field(NAMED(mPopup)).Action(NAMED(OnOpenPopup)).Action(NAMED(OnClosePopup));
    }

private:
    void OnOpenPopup()
    {
        mPopup->Owner().SetActive(true);
        mPopup->Play("In");
    }

    void OnClosePopup() { mPopup->Owner().SetActive(false); }

    Ref<Animator> mPopup;
};
} // namespace

REGISTER_COMPONENT(Gallery);
