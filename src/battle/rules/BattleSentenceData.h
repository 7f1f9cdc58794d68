#pragma once

#include "core/data/records/SkillProto.h"

// The working memory of one sentence: a count or a used mark, or else an amount, as the sentence's type needs.
struct BattleSentenceData
{
    int IntVal_01 = 0;
    float FloatVal_01 = 0;
};

// One sentence of an active skill, as one fighter runs it.
struct SkillData
{
    ProtoData::BattleSentence Sentence;
    BattleSentenceData Data;
};

// One sentence of a passive or a leader skill, as one fighter runs it.
struct PassiveData
{
    bool IsLeaderPassive = false;
    ProtoData::BattleSentence Sentence;
    BattleSentenceData Data;
};
