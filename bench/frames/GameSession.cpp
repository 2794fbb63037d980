/*
 * Launches the game inside the benchmark process and drives it by script. The constructor hooks a
 * renderer and a recording audio backend into the launch, play() then advances the same
 * application from wherever the last call left it, and the destructor undoes the hook-up. The
 * director is a process-wide singleton, so sessions share it.
 */
#include "GameSession.h"

#include "GameLaunch.h"
#include "InputQueue.h"
#include "Options.h"
#include "Script.h"
#include "ScriptRunner.h"

#include <pond/audio/RecordingAudioBackend.h>
#include <pond/scene/Director.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace bench {

GameSession::GameSession() : GameSession(pond::SdlRenderBackend::createOffscreen(1136, 640)) {}

GameSession::GameSession(std::unique_ptr<pond::SdlRenderBackend> renderer)
    : options_(std::make_unique<shell::Options>()), renderer_(std::move(renderer)) {
    // mkdtemp fills in the X's in place, so this must be a writable array.
    char folder[] = "/tmp/dorvanel-bench-XXXXXX";
    if (mkdtemp(folder) != nullptr) folder_ = folder;
    options_->assetsDir = DORVANEL_ASSETS_DIR;
    options_->storePath = folder_ + "/settings.db";
    options_->language = "en";
    options_->seed = 5;
    launch_ = std::make_unique<shell::GameLaunch>(*options_);
    launch_->installAudio(std::make_unique<pond::RecordingAudioBackend>());
    pond::Director& director = pond::Director::getInstance();
    director.setRenderBackend(renderer_.get());
    director.setFixedStep(options_->step);
    const pond::Size screen{float(renderer_->getOutputWidth()), float(renderer_->getOutputHeight())};
    application_ = launch_->launch(screen);
    if (application_ == nullptr) std::fprintf(stderr, "bench: the game did not launch\n");
    renderer_->setDesignSize(director.getWinSize());
    renderer_->setOutputSize(int(screen.width), int(screen.height));
}

GameSession::~GameSession() {
    // The director outlives this session, so it must drop its raw pointer before renderer_ is
    // destroyed.
    pond::Director::getInstance().setRenderBackend(nullptr);
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

void GameSession::play(const std::string& script) {
    const shell::ParsedScript parsed = shell::ParseScript(script);
    shell::InputQueue input;
    // The same step the director was given.
    shell::ScriptRunner runner(input, application_, options_->step, {});
    runner.run(parsed.commands);
}

pond::Scene* GameSession::runningScene() const {
    return pond::Director::getInstance().getRunningScene();
}

} // namespace bench
