#include "DataFiles.h"

#include <gtest/gtest.h>

namespace {

// Looks up "$" references of scene documents: a label's "string" names a text key, a label's
// "ttfConfig" font path a resource key. The document loader shows a missing text as its bare
// key and gives a missing font an empty path, so both would reach the player unnoticed.
class DollarKeyChecker {
public:
    DollarKeyChecker() : strings_(datafiles::loadTable(datafiles::stringsPath("en")).asMap()) {
        for (const std::string& code : datafiles::kLanguageCodes) {
            const datafiles::Table table = datafiles::loadTable(datafiles::resourcesPath(code));
            resources_.emplace_back(code, table.asMap());
        }
    }

    void check(const rapidjson::Value& value, const std::string& document) {
        if (value.IsArray()) {
            for (const auto& element : value.GetArray()) check(element, document);
        }
        if (!value.IsObject()) return;
        const std::string text = referenceIn(value, "string");
        if (!text.empty() && !strings_.count(text)) {
            problems_.push_back(document + ": text \"$" + text + "\"");
        }
        if (value.HasMember("ttfConfig")) {
            const std::string key = referenceIn(value["ttfConfig"], "fontFilePath");
            for (const auto& [code, table] : resources_) {
                if (!key.empty() && !table.count(key)) {
                    problems_.push_back(document + ": resource \"$" + key + "\" in " + code);
                }
            }
        }
        for (const auto& member : value.GetObject()) check(member.value, document);
    }

    const std::vector<std::string>& problems() const { return problems_; }

private:
    // The key after "$" of a string member, or "" when the member is no "$" reference.
    static std::string referenceIn(const rapidjson::Value& object, const char* name) {
        if (!object.IsObject() || !object.HasMember(name) || !object[name].IsString()) return {};
        const std::string text = object[name].GetString();
        return text.size() > 1 && text.front() == '$' ? text.substr(1) : std::string();
    }

    std::map<std::string, std::string> strings_;
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> resources_;
    std::vector<std::string> problems_;
};

TEST(SceneDocumentKeysTest, EveryDollarReferenceIsInTheTables) {
    DollarKeyChecker checker;
    const std::filesystem::path l10n = datafiles::dataDir() / "l10n";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(datafiles::dataDir())) {
        const std::filesystem::path& path = entry.path();
        if (!entry.is_regular_file() || path.extension() != ".json") continue;
        if (path.string().rfind(l10n.string(), 0) == 0) continue;
        const std::string text = datafiles::readText(path).value_or("");
        rapidjson::Document document;
        if (!serialization::ParseDocument(document, text.c_str())) {
            ADD_FAILURE() << path << " is not valid JSON";
            continue;
        }
        checker.check(document, std::filesystem::relative(path, datafiles::dataDir()).string());
    }
    std::string report;
    for (const std::string& problem : checker.problems()) report += "\n  " + problem;
    EXPECT_TRUE(checker.problems().empty()) << "unknown keys:" << report;
}

} // namespace
