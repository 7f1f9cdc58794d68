#include "core/text/StringTable.h"
#include "engine/io/Files.h"
#include "engine/platform/BuildPaths.h"
#include "net/NetworkError.h"

#include <gtest/gtest.h>
#include <regex>

namespace
{
// The text between a call's parentheses, from the one after `open`.
std::string_view Arguments(std::string_view text, size_t open)
{
    int depth = 0;
    for (size_t at = open; at < text.size(); ++at)
    {
        if (text[at] == '(')
            ++depth;
        else if (text[at] == ')' && --depth == 0)
            return text.substr(open + 1, at - open - 1);
    }
    return {};
}

// Every error name that the server's sources hand to a refusal: the first text given to `Refusal`, and the last one
// given to the calls that take the name last (`Require`, and the spending and claiming that refuse in its name).
std::map<std::string, std::string> RefusalNames()
{
    static const std::regex kCall(R"(\b(Refusal|Require|SpendItem|Claimed)\()");
    // The clan's refusals keep the older names of words and spaces.
    static const std::regex kText(R"re("([A-Za-z_][A-Za-z_ ]*)")re");
    std::map<std::string, std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(BuildPaths::Source() / "devserver"))
    {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")
            continue;
        const std::string text = Files::Read(entry.path());
        for (auto call = std::sregex_iterator(text.begin(), text.end(), kCall); call != std::sregex_iterator(); ++call)
        {
            const std::string arguments(Arguments(text, call->position() + call->length() - 1));
            std::vector<std::string> texts;
            for (auto found = std::sregex_iterator(arguments.begin(), arguments.end(), kText);
                 found != std::sregex_iterator(); ++found)
                texts.push_back((*found)[1]);
            const bool isRefusal = (*call)[1] == "Refusal";
            // A refusal built from a name held elsewhere, or a call that passes its name on, names nothing here.
            if (texts.empty() || (isRefusal && !arguments.starts_with('"')))
                continue;
            names.emplace(isRefusal ? texts.front() : texts.back(), entry.path().filename().string());
        }
    }
    // The shortage of each currency is refused with the name that its row holds.
    const std::string currencies = Files::Read(BuildPaths::Source() / "devserver/account/Account.cpp");
    const size_t table = currencies.find("kCurrencies[] = {");
    static const std::regex kShortage(R"re(, "(\w+)"\})re");
    for (auto found = std::sregex_iterator(
             currencies.begin() + static_cast<std::ptrdiff_t>(table),
             currencies.begin() + static_cast<std::ptrdiff_t>(currencies.find("};", table)), kShortage);
         found != std::sregex_iterator(); ++found)
        names.emplace((*found)[1], "Account.cpp");
    return names;
}
} // namespace

// A name that the client does not know reaches the player as an unknown error, whatever the server meant.
TEST(RefusalNames, EveryNameThatTheServerRefusesWithIsOneThatTheClientShows)
{
    const std::map<std::string, std::string> names = RefusalNames();
    ASSERT_GT(names.size(), 50u) << "the sources were read";
    EXPECT_TRUE(names.contains("LowBattlePoint") && names.contains("Max clan user")) << "every kind of name was read";
    for (const auto& [name, file] : names)
        if (name.find(' ') != std::string::npos)
            EXPECT_NE(StringTable::ProcessErrorMessage("/n_clan/join", name), "") << name << " in " << file;
        else
            EXPECT_NE(NetworkErrorExtension::Parse(name), NetworkError::InvalidError) << name << " in " << file;
}
