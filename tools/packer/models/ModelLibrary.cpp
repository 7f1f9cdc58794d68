/*
 * Reads descriptions made of lines of words and gathers them into blocks, found by kind and name.
 * The constructor turns each line into a Statement, which sorts its words into names, numbers and
 * options; a verb that is a block kind opens a block, and the lines after it fill that block.
 * Option values stay text until a caller asks for numbers, which Number, Pair and Triple read
 * through List and Texts. Wrong input ends in Fail, which throws with the statement's place.
 */
#include "tools/packer/models/ModelLibrary.h"

#include <charconv>
#include <sstream>

namespace
{
constexpr std::string_view kBlockKinds[] = {"rig", "motion", "part", "model", "portrait"};

// The whole word has to be a number: `12a` parses only up to the letter, so it counts as a name.
std::optional<float> ToNumber(const std::string& word)
{
    float number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    return error == std::errc() && end == word.data() + word.size() ? std::optional(number) : std::nullopt;
}

// Words that do not start with a lower-case letter pass unchecked, which lets `use` take palette
// colours as options. The added spaces make whole words match, so `a` is not found inside `at`.
void RequireKnown(const Statement& line, const std::string& word, std::string_view known)
{
    if (std::islower(static_cast<unsigned char>(word[0])) &&
        fmt::format(" {} ", known).find(' ' + word + ' ') == std::string::npos)
        line.Fail(fmt::format("{} does not take \"{}\"", line.Verb, word));
}
} // namespace

// The line needs at least its verb. `use wheel at=0,1,0 mirror` gives the names wheel and mirror,
// and the option at with the text 0,1,0. A repeated option keeps its last value.
Statement::Statement(const WordLine& line) : Where(line.Where), Verb(line.Words.front())
{
    for (size_t index = 1; index < line.Words.size(); ++index)
    {
        const std::string& word = line.Words[index];
        Rest += word + ' ';
        if (const size_t equals = word.find('='); equals != std::string::npos)
            Options[word.substr(0, equals)] = word.substr(equals + 1);
        else if (const std::optional<float> number = ToNumber(word))
            Numbers.push_back(*number);
        else
            Names.push_back(word);
    }
}

void Statement::Fail(const std::string& problem) const
{
    throw ContentError(Where, problem);
}

// The first name is passed over, since it is the statement's subject, such as a model's name or a
// shape's colour, and not a flag.
void Statement::Allow(std::string_view known) const
{
    for (size_t index = 1; index < Names.size(); ++index)
        RequireKnown(*this, Names[index], known);
    AllowOptions(known);
}

void Statement::AllowOptions(std::string_view known) const
{
    for (const auto& [option, value] : Options)
        RequireKnown(*this, option, known);
}

const std::string& Statement::Name(size_t index) const
{
    if (index >= Names.size())
        Fail(Verb + " lacks a name");
    return Names[index];
}

bool Statement::Has(std::string_view flag) const
{
    return std::ranges::find(Names, flag) != Names.end();
}

std::string Statement::Text(const std::string& option, std::string fallback) const
{
    const auto found = Options.find(option);
    return found == Options.end() ? fallback : found->second;
}

// An empty text gives no items, while `1,,2` gives an empty one in the middle, which List refuses.
std::vector<std::string> Statement::Texts(const std::string& option) const
{
    std::vector<std::string> items;
    if (!Options.contains(option))
        return items;
    std::istringstream stream(Text(option));
    for (std::string item; std::getline(stream, item, ',');)
        items.push_back(item);
    return items;
}

std::vector<float> Statement::List(const std::string& option) const
{
    std::vector<float> numbers;
    for (const std::string& item : Texts(option))
    {
        const std::optional<float> number = ToNumber(item);
        if (!number)
            Fail(option + " takes numbers");
        numbers.push_back(*number);
    }
    return numbers;
}

float Statement::Number(const std::string& option, float fallback) const
{
    return Pair(option, Vec2(fallback)).x;
}

// One number serves as both ends, so `spin=90` is a range that can only draw 90.
Vec2 Statement::Pair(const std::string& option, Vec2 fallback) const
{
    const std::vector<float> numbers = List(option);
    if (numbers.size() > 2)
        Fail(option + " has too many numbers");
    return numbers.empty() ? fallback : Vec2(numbers.front(), numbers.back());
}

Vec3 Statement::Triple(const std::string& option, Vec3 fallback) const
{
    const std::vector<float> numbers = List(option);
    if (numbers.size() == 2 || numbers.size() > 3)
        Fail(option + " takes one number or three");
    // The middle index is 0 for one number and 1 for three, so `scale=2` gives 2, 2, 2.
    return numbers.empty() ? fallback : Vec3(numbers.front(), numbers[numbers.size() / 2], numbers.back());
}

Vec3 Statement::Point(size_t first) const
{
    // Written as a sum because the size is unsigned, and subtracting 3 from a shorter list would
    // wrap around.
    if (first + 3 > Numbers.size())
        Fail(Verb + " lacks numbers");
    return {Numbers[first], Numbers[first + 1], Numbers[first + 2]};
}

ModelLibrary::ModelLibrary(const std::vector<SourceFile>& sources)
{
    for (const SourceFile& source : sources)
    {
        // Reset for each source, so a block cannot run on into the next one, and lines before the
        // first header are refused.
        Block* block = nullptr;
        for (const WordLine& line : source.ReadWordLines())
        {
            const Statement statement(line);
            mFullText += fmt::format("{} {}\n", statement.Verb, statement.Rest);
            if (std::ranges::count(kBlockKinds, statement.Verb) > 0)
            {
                // The key is kind and name together: a rig and a model may share a name, but two
                // rigs may not, even from different sources.
                const auto [entry, isNew] =
                    mBlocks.emplace(std::pair(statement.Verb, statement.Name(0)), Block{statement, source.Target});
                if (!isNew)
                    statement.Fail("the name is also used by " + entry->second.Head.Where.Text());
                block = &entry->second;
            }
            else if (block)
                block->Lines.push_back(statement);
            else
                statement.Fail("a description starts with rig, motion, part, model or portrait");
        }
    }
}

// `user` is the statement that asked, so a missing block is reported at its place. The reference
// points into the library, which has to outlive it.
const Block& ModelLibrary::Require(const std::string& kind, const std::string& name, const Statement& user) const
{
    const auto found = mBlocks.find({kind, name});
    if (found == mBlocks.end())
        user.Fail(fmt::format("there is no {} \"{}\"", kind, name));
    return found->second;
}

std::vector<const Block*> ModelLibrary::All(std::string_view kind) const
{
    std::vector<const Block*> blocks;
    for (const auto& [key, block] : mBlocks)
        if (key.first == kind)
            blocks.push_back(&block);
    return blocks;
}
