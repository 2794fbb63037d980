#include "PageSaves.h"

#include <emscripten.h>

#include <sys/stat.h>

namespace web {

namespace {

// What tells a change of one file: its size and change time ("-" when absent).
std::string FileMark(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return "-";
    return std::to_string(info.st_size) + ":" + std::to_string(info.st_mtim.tv_sec) + "." +
           std::to_string(info.st_mtim.tv_nsec);
}

} // namespace

void PageSaves::syncIfChanged() {
    std::string seen;
    for (const char* suffix : {"", "-wal", "-journal"})
        seen += FileMark(storePath_ + suffix) + " ";
    if (seen == lastSeen_) return;
    lastSeen_ = seen;
    // The page copies the folder to the database, one copy at a time, and again after one that
    // was asked for while another was under way.
    EM_ASM({ Module.dorvanelSaveToDatabase(); });
}

} // namespace web
