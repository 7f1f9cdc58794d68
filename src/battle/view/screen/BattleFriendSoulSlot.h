#pragma once

#include "battle/view/screen/SoulFace.h"

class Grayscale;
class SoulController;
struct BaseSoulData;

// The friend's soul, which waits to step in for the first soul that falls.
class BattleFriendSoulSlot : public SoulFace
{
public:
    static void Describe(Members<BattleFriendSoulSlot>& m);

    void Setup(const BaseSoulData& soul);
    void OnSpawn(SoulController& fighter);

private:
    void OnFighterStarted();
    void OnFighterDead();

    Ref<Object> mActiveMark;
    Ref<Grayscale> mDeadEffect;
};
