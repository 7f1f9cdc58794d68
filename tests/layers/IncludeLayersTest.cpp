#include "engine/platform/BuildPaths.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <map>
#include <regex>
#include <set>

// Includes point one way: engine <- core/data <- core/state <- net <- battle and ui <- screens <- lessons. A screen
// folder may use another's shared widgets and the navigation hub, and reaches the rest of another screen folder through
// the hub.
namespace
{
struct Layer
{
    std::string_view Folder;
    int Level;
    // A program beside the game, which may stand only on the levels up to this one.
    int Reaches = -1;
};

constexpr int kScreens = 5;
constexpr Layer kLayers[] = {
    {"src/engine", 0},
    {"src/core/containers", 1},
    {"src/core/data", 1},
    {"src/core/log", 1},
    {"src/core", 2},
    {"src/net", 3},
    {"src/battle", 4},
    {"src/ui", 4},
    {"src/shell", kScreens},
    {"src/souls", kScreens},
    {"src/items", kScreens},
    {"src/adventure", kScreens},
    {"src/arena", kScreens},
    {"src/clans", kScreens},
    {"src/store", kScreens},
    {"src/social", kScreens},
    {"src/tower", kScreens},
    {"src/dungeons", kScreens},
    {"src/raids", kScreens},
    // Lessons drive the very screens that they teach.
    {"src/tutorial", kScreens + 1},
    {"devserver", kScreens + 2, 1},
    {"tools/packer", kScreens + 2, 1},
};
constexpr std::string_view kHub = "shell/MainWindowLinker.h";
// Inside the battle the rules stand below the view, which they reach through events, opener slots and interfaces that
// they declare. The flows, the formations and the story set a battle on its screen, and stand above it: a rule may
// include one of their headers only if that reaches nothing of the view either.
constexpr std::string_view kBattleRules[] = {"src/battle/model/",     "src/battle/rules/", "src/battle/fighters/",
                                             "src/battle/sentences/", "src/battle/modes/", "src/battle/handoff/",
                                             "src/battle/time/"};
constexpr std::string_view kBattleView = "battle/view/";

// Known breaches, each to be mended by an event or an opener slot that the lower layer declares, or by the navigation
// hub. Remove a line once it is mended; the test fails on a line that no longer matches.
const std::set<std::string> kKnown = {
    // The stage result shows the raid boss that the stage uncovered.
    "src/adventure/stages/PopupStageResult.cpp -> raids/PopupRaidDiscover.h",
    // The soul window's rune tab opens the rune popups of the items.
    "src/souls/panel/ItemListCells.cpp -> items/runes/RuneProcessing.h",
    "src/souls/panel/SoulPageTabs.h -> items/runes/RuneProcessing.h",
    "src/souls/panel/SoulTabInfo.cpp -> items/runes/RuneProcessing.h",
    "src/souls/panel/SoulTabRuneCostume.cpp -> items/runes/RuneProcessing.h",
    // The soul window's item pages open the equipment popups of the items.
    "src/souls/panel/ItemDetailDialogs.cpp -> items/equipment/ItemGrowth.h",
    "src/souls/panel/MainSoulPanel.cpp -> items/equipment/ItemGrowth.h",
};

using IncludesOf = std::function<std::vector<std::string>(const std::string& header)>;

std::vector<std::string> IncludesIn(const std::filesystem::path& file)
{
    static const std::regex include(R"(^\s*#\s*include\s+"([^"]+)\")");
    std::vector<std::string> found;
    std::ifstream stream(file);
    std::smatch match;
    for (std::string line; std::getline(stream, line);)
        if (std::regex_search(line, match, include))
            found.push_back(match[1].str());
    return found;
}

const std::vector<std::string>& SourceIncludes(const std::string& header)
{
    static std::map<std::string, std::vector<std::string>> read;
    const auto found = read.find(header);
    return found != read.end() ? found->second : read[header] = IncludesIn(BuildPaths::Source() / "src" / header);
}

// Whether a header of the battle is of the view or includes one, however many battle headers deep.
bool ReachesView(const std::string& header, const IncludesOf& includesOf, std::set<std::string>& seen)
{
    if (header.starts_with(kBattleView))
        return true;
    if (!header.starts_with("battle/") || !seen.insert(header).second)
        return false;
    return std::ranges::any_of(includesOf(header),
                               [&](const std::string& included) { return ReachesView(included, includesOf, seen); });
}

bool ReachesView(const std::string& header)
{
    std::set<std::string> seen;
    return ReachesView(header, SourceIncludes, seen);
}

const Layer* LayerOf(std::string_view path)
{
    const Layer* found = nullptr;
    for (const Layer& layer : kLayers)
        if (path.starts_with(layer.Folder) && path.substr(layer.Folder.size()).starts_with('/') &&
            (!found || layer.Folder.size() > found->Folder.size()))
            found = &layer;
    return found;
}

std::string_view FeatureOf(std::string_view path)
{
    return path.substr(0, path.find('/', path.find('/') + 1));
}

bool Allowed(std::string_view file, const Layer& from, std::string_view header)
{
    if (std::ranges::any_of(kBattleRules, [&](std::string_view rules) { return file.starts_with(rules); }) &&
        ReachesView(std::string(header)))
        return false;
    const bool program = header.starts_with("devserver/") || header.starts_with("tools/");
    const std::string target = program ? std::string(header) : "src/" + std::string(header);
    const Layer* to = LayerOf(target);
    if (!to || to == &from)
        return true;
    if (from.Reaches >= 0)
        return to->Level <= from.Reaches;
    if (to->Level != from.Level || from.Level != kScreens)
        return to->Level <= from.Level;
    return FeatureOf(file) == FeatureOf(target) || header == kHub || header.find("/widgets/") != std::string_view::npos;
}

std::set<std::string> Breaches()
{
    const std::filesystem::path root = BuildPaths::Source();
    std::set<std::string> found;
    for (const char* top : {"src", "devserver", "tools"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top))
        {
            const std::string extension = entry.path().extension();
            if (extension != ".h" && extension != ".cpp")
                continue;
            const std::string file = entry.path().lexically_relative(root).generic_string();
            const Layer* layer = LayerOf(file);
            if (!layer)
                continue;
            for (const std::string& header : IncludesIn(entry.path()))
                if (!Allowed(file, *layer, header))
                    found.insert(file + " -> " + header);
        }
    return found;
}
} // namespace

TEST(IncludeLayers, IncludesPointDownTheLayers)
{
    const std::set<std::string> found = Breaches();
    std::vector<std::string> added, mended;
    std::ranges::set_difference(found, kKnown, std::back_inserter(added));
    std::ranges::set_difference(kKnown, found, std::back_inserter(mended));
    EXPECT_THAT(added, testing::IsEmpty()) << "These includes point up the layers; raise an event or use the hub.";
    EXPECT_THAT(mended, testing::IsEmpty()) << "These are mended: take them off the known list.";
}

TEST(IncludeLayers, TheRulesCatchAnUpwardInclude)
{
    const Layer& engine = *LayerOf("src/engine/runtime/Ref.h");
    const Layer& souls = *LayerOf("src/souls/team/TeamSettingPanel.cpp");
    const Layer& server = *LayerOf("devserver/Call.cpp");
    EXPECT_FALSE(Allowed("src/engine/runtime/Ref.h", engine, "core/data/GameTables.h"));
    EXPECT_TRUE(Allowed("src/souls/team/TeamSettingPanel.cpp", souls, "items/widgets/EquipSlot.h"));
    EXPECT_TRUE(Allowed("src/souls/team/TeamSettingPanel.cpp", souls, "shell/MainWindowLinker.h"));
    EXPECT_FALSE(Allowed("src/souls/team/TeamSettingPanel.cpp", souls, "store/summon/SummonStorePanel.h"));
    EXPECT_TRUE(Allowed("devserver/Call.cpp", server, "core/data/GameTables.h"));
    EXPECT_FALSE(Allowed("devserver/Call.cpp", server, "core/state/PlayerData.h"));
    const Layer& battle = *LayerOf("src/battle/fighters/FighterDamage.cpp");
    EXPECT_FALSE(Allowed("src/battle/fighters/FighterDamage.cpp", battle, "battle/view/actors/BattleActor.h"));
    EXPECT_TRUE(Allowed("src/battle/view/actors/BattleActor.cpp", battle, "battle/fighters/FighterRef.h"));
    EXPECT_TRUE(Allowed("src/battle/flows/StageFlow.cpp", battle, "battle/view/screen/BattleRootPanel.h"));
}

TEST(IncludeLayers, TheRulesCatchTheViewBehindAFlowsHeader)
{
    const std::map<std::string, std::vector<std::string>> includes = {
        {"battle/flows/Manager.h", {"battle/flows/Team.h", "core/state/UserData.h"}},
        {"battle/flows/Team.h", {"battle/flows/Manager.h", "battle/view/cameras/Camera.h"}},
        {"battle/flows/Clean.h", {"battle/model/BattleGroup.h", "engine/scene/Object.h"}},
    };
    const IncludesOf includesOf = [&](const std::string& header) {
        const auto found = includes.find(header);
        return found == includes.end() ? std::vector<std::string>{} : found->second;
    };
    for (const auto& [header, reaches] : {std::pair{"battle/flows/Manager.h", true},
                                          {"battle/flows/Team.h", true},
                                          {"battle/flows/Clean.h", false},
                                          {"core/state/UserData.h", false}})
    {
        std::set<std::string> seen;
        EXPECT_EQ(ReachesView(header, includesOf, seen), reaches) << header;
    }
}
