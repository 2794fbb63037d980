#include "app/RequiredData.h"

#include "serialization/JsonText.h"

#include <pond/platform/FileUtils.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace app {

namespace {

namespace fs = std::filesystem;

// Every document the game loads, so none is found missing in the middle of a session (a run
// without its results would go straight home and never award its experience).
constexpr const char* kMustExist[] = {
    "splash.json",         "main_menu.json",         "game_ui.json",
    "gameplay_config.json", "l10n/en/strings.json",  "results_dialog.json",
    "revive_dialog.json",   "new_rank_dialog.json",  "perk_buy_dialog.json",
    "pause_dialog.json",    "settings_dialog.json",  "shop_dialog.json",
    "simple_messagebox.json", "credits_dialog.json", "tutorial.json",
    "gameplay_settings.json"};
// The data files that are no scene documents: every other one describes a node.
constexpr const char* kNotScenes[] = {"gameplay_config.json", "l10n/en/strings.json"};

// The reason `file` is not a JSON object (a scene document: one that names its class); empty
// when it is one.
std::string ObjectProblem(const fs::path& file, bool scene) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return "it is missing";
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) return "it cannot be read";
    const std::string content = text.str();
    if (content.find('\0') != std::string::npos) return "it holds a NUL byte";
    rapidjson::Document document;
    if (!serialization::ParseDocument(document, content.c_str()))
        return serialization::GetErrorString(content.c_str(), document.GetParseError(),
                                             static_cast<int>(document.GetErrorOffset()));
    if (!document.IsObject()) return "its root is not an object";
    if (scene && !(document.HasMember("__class") && document["__class"].IsString()))
        return "it names no class for its root";
    return {};
}

// Every file the check reads, relative to the data folder, in a fixed order.
std::vector<std::string> RequiredFiles(const fs::path& data) {
    std::vector<std::string> files(std::begin(kMustExist), std::end(kMustExist));
    std::vector<std::string> documents;
    std::error_code error;
    // Only the top level is scanned. If the folder cannot be opened the loop is empty, and the
    // fixed names are still checked.
    for (const auto& entry : fs::directory_iterator(data, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".json" &&
            std::find(files.begin(), files.end(), name) == files.end())
            documents.push_back(name);
    }
    // Directory order is unspecified; sorting makes the same broken file come first on each run.
    std::sort(documents.begin(), documents.end());
    files.insert(files.end(), documents.begin(), documents.end());
    return files;
}

} // namespace

std::string FindBrokenRequiredData() {
    const fs::path data = fs::path(pond::FileUtils::getInstance().getResourceRoot()) / "data";
    for (const std::string& name : RequiredFiles(data)) {
        const bool scene = std::find(std::begin(kNotScenes), std::end(kNotScenes), name) ==
                           std::end(kNotScenes);
        if (const std::string problem = ObjectProblem(data / name, scene); !problem.empty())
            return "the game cannot start: " + (data / name).string() + " is broken (" + problem +
                   ")";
    }
    return {};
}

} // namespace app
