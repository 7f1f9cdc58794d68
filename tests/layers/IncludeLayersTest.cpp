#include "engine/platform/BuildPaths.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <regex>
#include <set>

// Includes point one way: engine <- core/data <- core <- net <- the battle's rules and ui <- the battle's view <-
// screens <- lessons. A screen folder may use another's shared widgets and opener headers (`souls/SoulOpeners.h`), and
// nothing else of it; of the other screen folders only the opener files include the navigation hub, which makes the
// screens.
namespace
{
struct Layer
{
    std::string_view Folder;
    int Level;
    // A program beside the game, which may stand only on the levels up to this one.
    int Reaches = -1;
};

// The battle's rules and the interface stand side by side: neither includes the other.
constexpr int kApart = 4;
constexpr int kScreens = 6;
constexpr Layer kLayers[] = {
    {"src/engine", 0},
    {"src/core/containers", 1},
    {"src/core/data", 1},
    {"src/core/log", 1},
    {"src/core", 2},
    {"src/net", 3},
    // The rules: the model, the fighters, their sentences, the modes, the hand-offs and the clock. They reach the view
    // through the events, opener slots and interfaces that they declare.
    {"src/battle", kApart},
    {"src/ui", kApart},
    // The flows, the formations and the story set a battle on its screen.
    {"src/battle/view", kApart + 1},
    {"src/battle/flows", kApart + 1},
    {"src/battle/formations", kApart + 1},
    {"src/battle/story", kApart + 1},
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

// Known breaches, each to be mended by an event or an opener slot that the lower layer declares, or by an opener.
// Remove a line once it is mended; the test fails on a line that no longer matches.
const std::set<std::string> kKnown = {};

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
    const bool program = header.starts_with("devserver/") || header.starts_with("tools/");
    const std::string target = program ? std::string(header) : "src/" + std::string(header);
    const Layer* to = LayerOf(target);
    if (!to || to == &from)
        return true;
    if (from.Reaches >= 0)
        return to->Level <= from.Reaches;
    if (to->Level == from.Level && from.Level == kApart)
        return false;
    if (to->Level != from.Level || from.Level != kScreens)
        return to->Level <= from.Level;
    if (header == kHub)
        return file.ends_with("Openers.cpp");
    return FeatureOf(file) == FeatureOf(target) || header.ends_with("Openers.h") ||
           header.find("/widgets/") != std::string_view::npos;
}

std::set<std::string> Breaches()
{
    const std::regex include(R"(^\s*#\s*include\s+"([^"]+)\")");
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
            std::ifstream stream(entry.path());
            std::smatch match;
            for (std::string line; std::getline(stream, line);)
                if (std::regex_search(line, match, include) && !Allowed(file, *layer, match[1].str()))
                    found.insert(file + " -> " + match[1].str());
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
    EXPECT_THAT(added, testing::IsEmpty()) << "These includes point up the layers; raise an event or use an opener.";
    EXPECT_THAT(mended, testing::IsEmpty()) << "These are mended: take them off the known list.";
}

TEST(IncludeLayers, TheRulesCatchAnUpwardInclude)
{
    const Layer& engine = *LayerOf("src/engine/runtime/Ref.h");
    const Layer& souls = *LayerOf("src/souls/team/TeamSettingPanel.cpp");
    const Layer& server = *LayerOf("devserver/Call.cpp");
    EXPECT_FALSE(Allowed("src/engine/runtime/Ref.h", engine, "core/data/GameTables.h"));
    EXPECT_TRUE(Allowed("src/souls/team/TeamSettingPanel.cpp", souls, "items/widgets/EquipSlot.h"));
    EXPECT_TRUE(Allowed("src/souls/team/TeamSettingPanel.cpp", souls, "store/StoreOpeners.h"));
    EXPECT_FALSE(Allowed("src/souls/team/TeamSettingPanel.cpp", souls, "store/summon/SummonStorePanel.h"));
    EXPECT_TRUE(Allowed("src/souls/SoulOpeners.cpp", souls, "shell/MainWindowLinker.h"));
    EXPECT_FALSE(Allowed("src/souls/team/TeamSettingPanel.cpp", souls, "shell/MainWindowLinker.h"));
    EXPECT_TRUE(Allowed("devserver/Call.cpp", server, "core/data/GameTables.h"));
    EXPECT_FALSE(Allowed("devserver/Call.cpp", server, "core/state/PlayerData.h"));
    const auto allowed = [](std::string_view file, std::string_view header) {
        return Allowed(file, *LayerOf(file), header);
    };
    EXPECT_FALSE(allowed("src/battle/fighters/FighterDamage.cpp", "battle/view/actors/BattleActor.h"));
    EXPECT_FALSE(allowed("src/battle/fighters/FighterDamage.cpp", "ui/window/WindowResult.h"));
    EXPECT_FALSE(allowed("src/ui/format/NumberFormats.cpp", "battle/rules/BattleUtility.h"));
    EXPECT_TRUE(allowed("src/battle/view/actors/BattleActor.cpp", "battle/fighters/FighterRef.h"));
    EXPECT_TRUE(allowed("src/battle/view/actors/BattleActor.cpp", "ui/window/WindowResult.h"));
    EXPECT_TRUE(allowed("src/battle/flows/StageFlow.cpp", "battle/view/screen/BattleRootPanel.h"));
    EXPECT_FALSE(allowed("src/battle/view/screen/BattleRootPanel.cpp", "souls/team/TeamSettingPanel.h"));
}
