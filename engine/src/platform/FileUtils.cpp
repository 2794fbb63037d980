/*
 * Turns resource names into paths on disk and reads whole files. Lookup goes through
 * fullPathForFilename, which the existence test and both readers share, so they agree on which
 * file a name means. The resource root and search paths should be set before names are looked up,
 * because nothing is cached and each lookup uses their current values.
 */
#include "pond/platform/FileUtils.h"

#include "pond/base/Log.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace pond {

namespace {

namespace fs = std::filesystem;

bool isRegularFile(const fs::path& path) {
    // The error_code form makes a missing or inaccessible path answer false instead of throwing.
    // Folders answer false as well.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Reads a whole file into any byte container; false when it cannot be opened or read.
template <class Container> bool readWhole(const std::string& path, Container& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// A missing file and an empty one both give an empty container; only the warning tells them apart.
template <class Container> Container readResource(const FileUtils& files, const std::string& name) {
    Container content;
    const std::string path = files.fullPathForFilename(name);
    if (path.empty()) {
        logWarning("file '" + name + "' is not in any search path");
    } else if (!readWhole(path, content)) {
        logWarning("file '" + path + "' could not be read");
        content.clear();
    }
    return content;
}

} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setResourceRoot(const std::string& directory) {
    root_ = directory;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    const fs::path file(name);
    if (file.is_absolute()) return isRegularFile(file) ? file.lexically_normal().string() : "";
    const fs::path root(root_);
    // The first match wins, so earlier search paths override later ones. With root "data" and
    // search paths "hd" and "sd", "a.png" is tried as data/hd/a.png, then data/sd/a.png, then
    // data/a.png.
    for (const std::string& searchPath : searchPaths_) {
        const fs::path candidate =
            root / fs::path(searchPath) / file; // an absolute path replaces the root
        if (isRegularFile(candidate)) return candidate.lexically_normal().string();
    }
    // The root itself comes last, so names written relative to the data folder work too.
    const fs::path atRoot = root / file;
    return isRegularFile(atRoot) ? atRoot.lexically_normal().string() : "";
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    // The bytes come unchanged, without line-ending conversion.
    return readResource<std::string>(*this, name);
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) const {
    return readResource<std::vector<unsigned char>>(*this, name);
}

} // namespace pond
