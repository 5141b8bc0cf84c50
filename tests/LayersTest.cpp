// The code has one direction: the windows use the core, the core uses the platform, never
// the other way, and no folders include each other in a circle. Read from the #include lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The order is the rank that the first test compares: a file may include headers of its own layer
// or a lower one. Outside comes last and has no entry in LayerNames, so it must be skipped before
// any name is looked up.
enum Layer { Platform, Core, Windows, Outside };

// Indexed by Layer to build the failure message, so it holds names for the three ranked layers
// only.
const char* const LayerNames[] = {"platform", "core", "windows"};

// A file's layer is its top folder's.
Layer layerOf(const std::string& path)
{
    // When there is no '/', find returns npos and substr keeps the whole path. So "main.cpp" is
    // its own top folder and falls Outside, while "library/LibraryRecord.h" gives "library", a
    // Core folder.
    const std::string top = path.substr(0, path.find('/'));
    if (top == "platform") return Platform;
    if (top == "player" || top == "playback" || top == "library" || top == "subtitles" || top == "effects" ||
        top == "desktop")
        return Core;
    if (top == "app") return Windows;
    return Outside;
}

// For "library/LibraryRecord.h" this gives "library", and for "app/flash/NoticeWindow.h" it gives
// "app/flash". A file at the root gives an empty folder.
std::string folderOf(const std::string& path) { return fs::path(path).parent_path().string(); }

// from is the including file's path relative to the root, and to is the include text as written.
// Both are in the same root-relative form, so layerOf and folderOf read them alike.
struct Include {
    std::string from, to;
};

std::vector<Include> projectIncludes()
{
    // Both the scanned files and the include targets are resolved against this root, so an include
    // of "platform/X.h" means root/platform/X.h.
    const fs::path root = MORAVELLE_SOURCE_DIR;
    // Only quoted includes match, with optional spaces before and after '#'. Angle-bracket
    // includes, such as those of the standard library, gtest and Qt, never match.
    const std::regex include(R"(^\s*#\s*include\s+"([^"]+)\")");
    std::vector<Include> found;
    // These are the same folders that layerOf ranks. The tests folder is not scanned, so test
    // files are never checked.
    for (const char* top : {"platform", "player", "playback", "library", "subtitles", "effects", "desktop", "app"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            // generic_string gives '/' separators on every platform, and layerOf and folderOf
            // split on '/'.
            const std::string from = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::smatch match;
            for (std::string line; std::getline(in, line);)
                if (std::regex_search(line, match, include) && fs::exists(root / match[1].str()))
                    found.push_back({from, match[1].str()});
        }
    }
    return found;
}

// One circle through the folder graph as "a -> b -> a", or empty when there is none.
std::string folderCircle(const std::map<std::string, std::set<std::string>>& graph)
{
    // operator[] creates a missing folder with state 0, so a folder that has no edges of its own
    // needs no key in graph.
    std::map<std::string, int> state;   // 0 unseen, 1 on the path, 2 done
    std::vector<std::string> path;
    std::string circle;
    // Held in a std::function so that the lambda can call itself.
    std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        path.push_back(folder);
        const auto next = graph.find(folder);
        if (next != graph.end())
            for (const std::string& to : next->second) {
                // A target that is still on the path closes a circle: the path from that target's
                // place to its end, then the target again. With path [a, b, c] and c including b,
                // the result is "b -> c -> b".
                if (state[to] == 1) {
                    for (auto at = std::find(path.begin(), path.end(), to); at != path.end(); ++at) circle += *at + " -> ";
                    circle += to;
                    return true;
                }
                // A folder in state 2 was walked to the end without a circle, so it is not entered
                // again.
                if (state[to] == 0 && visit(to)) return true;
            }
        // Reached only when no edge closed a circle. After a circle is found, path and state are
        // left as they are, because the search stops there.
        path.pop_back();
        state[folder] = 2;
        return false;
    };
    // Every folder with edges is tried as a start, so circles in unconnected parts of the graph
    // are found too. The first circle found is returned.
    for (const auto& [folder, edges] : graph)
        if (state[folder] == 0 && visit(folder)) return circle;
    return {};
}

TEST(Layers, NoFileIncludesAHeaderOfAHigherLayer)
{
    const std::vector<Include> includes = projectIncludes();
    // Without this guard, a wrong root would find nothing, and both checks would pass on an empty
    // list.
    ASSERT_GT(includes.size(), 100u) << "the sources were not found under " << MORAVELLE_SOURCE_DIR;
    std::string offending;
    int count = 0;
    for (const Include& include : includes) {
        const Layer from = layerOf(include.from), to = layerOf(include.to);
        // The same layer or a lower one passes. For example, app including library (Core 1 ≤
        // Windows 2) is skipped, while library including app (Windows 2 > Core 1) is reported.
        if (from == Outside || to == Outside || to <= from) continue;
        // All offending includes are gathered into one message instead of failing at the first.
        offending += "\n  " + include.from + " (" + LayerNames[from] + ") includes " + include.to + " (" +
                     LayerNames[to] + ")";
        ++count;
    }
    EXPECT_EQ(count, 0) << offending;
}

TEST(Layers, FoldersIncludeEachOtherInNoCircle)
{
    std::map<std::string, std::set<std::string>> graph;
    for (const Include& include : projectIncludes()) {
        const std::string from = folderOf(include.from), to = folderOf(include.to);
        // Folders are whole parent paths, so "app/flash" and "app" are separate nodes. An include
        // inside one folder adds no edge, so a folder never circles back to itself.
        if (from != to) graph[from].insert(to);
    }
    EXPECT_EQ(folderCircle(graph), "");
}

} // namespace
