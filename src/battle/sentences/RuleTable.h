#pragma once

#include "core/data/records/SkillProto.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Rounding.h"

#include <functional>

// A sentence type's rule is a function that takes its hook's context and then the sentence's parameters, in their
// order. A `float` is the parameter as it stands, an `int` or an enumeration is rounded, and a missing one is 0.
namespace Sentences
{
struct Chance
{
    float Value;

    // Draws anew each time, from the generator of the battle that the rule runs in.
    bool Passes(RandomGenerator& draws) const { return draws.Value() < Value; }
};

// Chooses between two options. Exactly one half is neither high nor low, so each rule asks for the one it means.
struct Switch
{
    float Value;

    bool IsHigh() const { return Value > 0.5f; }
    bool IsLow() const { return Value < 0.5f; }
};

// The id of a row of the effect table.
enum class EffectId
{
};

struct Unused
{
    float Value;
};

// What one hook does for each sentence type that it knows.
template <class Context>
class RuleTable
{
public:
    struct Rule
    {
        template <class... Params>
        Rule(BattleSentenceType type, void (*rule)(const Context&, Params...))
            : Type(type), Call(Bind(rule, std::index_sequence_for<Params...>()))
        {
        }

        BattleSentenceType Type;
        std::function<void(const Context&, const ProtoData::BattleSentence&)> Call;
    };

    RuleTable(std::initializer_list<Rule> rules) : mRules(rules) {}

    void Run(const ProtoData::BattleSentence& sentence, const Context& context) const
    {
        for (const Rule& rule : mRules)
        {
            if (rule.Type == sentence.Type)
                return rule.Call(context, sentence);
        }
    }

private:
    template <class Param>
    static Param Read(float value)
    {
        if constexpr (std::is_enum_v<Param> || std::is_same_v<Param, int>)
            return static_cast<Param>(Rounding::RoundToInt(value));
        else
            return Param{value};
    }

    template <class... Params, size_t... Index>
    static auto Bind(void (*rule)(const Context&, Params...), std::index_sequence<Index...>)
    {
        return [rule](const Context& context, [[maybe_unused]] const ProtoData::BattleSentence& sentence) {
            rule(context, Read<Params>(sentence.Param(Index))...);
        };
    }

    std::vector<Rule> mRules;
};
} // namespace Sentences
