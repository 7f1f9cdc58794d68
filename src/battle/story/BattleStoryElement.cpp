/*
 * Names the members of a story step for the reflection layer, all of them optional, since a step's
 * type uses only some.
 */
#include "battle/story/BattleStoryElement.h"

#include "engine/audio/SoundClip.h"
#include "engine/scene/Template.h"

// A member added to the struct has to be listed here as well to be described.
void BattleStoryElement::Describe(Members<BattleStoryElement>& m)
{
    m.Optional(NAMED(Type)).Optional(NAMED(Execute));
    m.Optional(NAMED(Actor)).Optional(NAMED(StartPosition)).Optional(NAMED(StartRotation));
    m.Optional(NAMED(Position)).Optional(NAMED(Rotation)).Optional(NAMED(Teleport));
    m.Optional(NAMED(TargetIndex)).Optional(NAMED(AnimationName)).Optional(NAMED(IsSkilBlending));
    m.Optional(NAMED(Effect)).Optional(NAMED(AudioClip)).Optional(NAMED(TalkGroupIndex));
    m.Optional(NAMED(DelayTime)).Optional(NAMED(TutorialType));
}
