// libFuzzer target for the scene-document loader: builds each input as a document into a running
// scene. With DORVANEL_ASSETS naming the build's assets, sprite frames, textures and fonts that
// inputs name really load; without it every resource is missing.
#include "DocumentExercise.h"

#include "l10n/LocalizationManager.h"

#include <pond/platform/FileUtils.h>
#include <pond/render/SpriteFrame.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pond::FileUtils& files = pond::FileUtils::getInstance();
    if (const char* assets = std::getenv("DORVANEL_ASSETS"); assets != nullptr && *assets != '\0') {
        files.setResourceRoot(assets);
        files.setSearchPaths({"data", "textures/sd"});
        pond::SpriteFrameCache::getInstance().addSpriteFramesWithFile("ui0.plist");
    } else {
        files.setResourceRoot("/nonexistent"); // nothing an input names can be read
    }
    l10n::LocalizationManager::instance().load(l10n::Language::English, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The loader takes null-terminated text; an embedded NUL simply ends it early.
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!fuzzing::ExerciseSceneDocument(text)) __builtin_trap();
    return 0;
}
