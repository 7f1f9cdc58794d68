#pragma once

#include "core/data/records/SkillProto.h"

// The working memory of one sentence: three words, each read as a count or a used mark, or else as an amount, as the
// sentence's type needs. The two names of a word are one storage.
struct BattleSentenceData
{
    union {
        int IntVal_01 = 0;
        float FloatVal_01;
    };
    union {
        int IntVal_02 = 0;
        float FloatVal_02;
    };
    union {
        int IntVal_03 = 0;
        float FloatVal_03;
    };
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
