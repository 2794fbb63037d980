#pragma once

#include <string>
#include <vector>

namespace pond {

// Finds and reads resource files: relative names are looked up in the search paths, in order,
// each relative to the resource root (the installation's data folder) unless absolute, and last
// in the resource root itself. Only regular files are found.
class FileUtils {
public:
    static FileUtils& getInstance();

    void setResourceRoot(const std::string& directory);
    const std::string& getResourceRoot() const { return root_; }
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Full path of the first match, or "" when the file is nowhere. An absolute name is its own
    // full path when it exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // Reading a file that is missing or unreadable gives "" / no bytes and one line on stderr.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<unsigned char> getDataFromFile(const std::string& name) const;

private:
    std::string root_;
    std::vector<std::string> searchPaths_;
};

} // namespace pond
