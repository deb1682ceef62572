// The folders of game/ are layers: a folder includes only the folders before it in the order below,
// and nothing in engine/ includes the game. The check reads the sources, so a wrong include fails
// here with its file and line rather than as a link cycle later.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> Layers{"util", "debug", "state", "audio", "world", "progress", "services", "ui", "scenes"};

struct Include {
    std::string file;
    int line;
    std::string target;  // the path inside the quotes
};

std::vector<Include> includesUnder(const fs::path& root)
{
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int line = 1; std::getline(in, text); ++line)
            if (std::smatch m; std::regex_search(text, m, include))
                found.push_back({fs::relative(entry.path(), SLAMSHAFT_SOURCE_DIR).string(), line, m[1]});
    }
    return found;
}

// The layer of a path such as "game/ui/UIPause.h", or -1 outside game/.
int layerOf(const std::string& path)
{
    if (path.rfind("game/", 0) != 0)
        return -1;
    const std::string folder = path.substr(5, path.find('/', 5) - 5);
    const auto it = std::find(Layers.begin(), Layers.end(), folder);
    return it == Layers.end() ? -1 : static_cast<int>(it - Layers.begin());
}

TEST(LayerTest, EveryGameFolderIsALayer)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(SLAMSHAFT_SOURCE_DIR) / "game")) {
        if (entry.is_directory()) {
            EXPECT_NE(layerOf("game/" + entry.path().filename().string() + "/"), -1)
                << entry.path().filename() << " has no place in the layer order";
        }
    }
}

TEST(LayerTest, AGameFolderIncludesOnlyTheFoldersBeforeIt)
{
    int checked = 0;
    for (const Include& include : includesUnder(fs::path(SLAMSHAFT_SOURCE_DIR) / "game")) {
        const int from = layerOf(include.file);
        const int to = layerOf(include.target);
        if (to < 0)
            continue;
        ++checked;
        EXPECT_LE(to, from) << include.file << ":" << include.line << " includes " << include.target << ", a layer above "
                            << Layers[static_cast<size_t>(from)];
    }
    EXPECT_GT(checked, 100) << "the sources were not found";
}

// Each folder's library links only the libraries of the folders before it, so the graph of the game's
// libraries has no cycle.
TEST(LayerTest, AGameLibraryLinksOnlyTheLibrariesBeforeIt)
{
    static const std::regex library(R"(\bgame_(\w+))");
    for (const std::string& folder : Layers) {
        std::ifstream in(fs::path(SLAMSHAFT_SOURCE_DIR) / "game" / folder / "CMakeLists.txt");
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        ASSERT_FALSE(text.empty()) << folder;
        const int own = layerOf("game/" + folder + "/");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), library); it != std::sregex_iterator(); ++it) {
            const std::string linked = (*it)[1];
            if (linked == folder)
                continue;
            EXPECT_LT(layerOf("game/" + linked + "/"), own) << "game_" << folder << " links game_" << linked;
            EXPECT_NE(layerOf("game/" + linked + "/"), -1) << "game_" << folder << " links game_" << linked;
        }
    }
}

TEST(LayerTest, TheEngineIncludesNothingOfTheGame)
{
    for (const Include& include : includesUnder(fs::path(SLAMSHAFT_SOURCE_DIR) / "engine"))
        EXPECT_NE(include.target.rfind("game/", 0), 0u) << include.file << ":" << include.line << " includes "
                                                         << include.target;
}

}  // namespace
