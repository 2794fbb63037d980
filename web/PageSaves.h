#pragma once

#include <string>
#include <sys/types.h>

namespace web {

// The settings store lives in the page's IndexedDB, mounted as a folder: the files are kept in
// memory and copied to the database when told. After each frame, a store that has changed since
// the last copy is copied again, so each committed write is on its way to the database before
// the next frame begins.
class PageSaves {
public:
    explicit PageSaves(std::string storePath) : storePath_(std::move(storePath)) {}

    // Starts a copy when the store's files changed since the last one.
    void syncIfChanged();

private:
    std::string storePath_;
    std::string lastSeen_; // the files' sizes and change times at the last copy
};

} // namespace web
