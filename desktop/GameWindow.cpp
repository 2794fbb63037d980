/*
 * Opens an SDL window with a renderer and turns SDL's events into time-stamped game input.
 * StampedInput polls the events, sets the queue's time before each one is handled, and passes
 * window actions such as a resize back to GameWindow. Mouse positions go the other way through
 * toView. open() has to succeed before the other window methods are used, since they reach through
 * the window and renderer without checking them.
 */
#include "GameWindow.h"

#include "UnmanagedWindow.h"

#include <algorithm>

namespace shell {

bool GameWindow::open(int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) return false;
    window_.reset(SDL_CreateWindow("Dorvanel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) return false;
    renderer_ = pond::SdlRenderBackend::createForWindow(window_.get(), true);
    return renderer_ != nullptr;
}

GameWindow::~GameWindow() {
    // The renderer was created for this window, so it has to go while the window still exists.
    renderer_.reset();
    window_.reset();
    // SDL's video stays up until the process ends: shutting it down unloads the display
    // libraries, and what they still hold then shows up as unattributable leaks.
}

pond::Size GameWindow::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_->getRenderer(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void GameWindow::resized() const {
    const pond::Size size = outputSize();
    renderer_->setOutputSize(static_cast<int>(size.width), static_cast<int>(size.height));
}

void GameWindow::toggleFullscreen() {
    const bool full = isFullscreen();
    if (!full) SDL_GetWindowSize(window_.get(), &windowedWidth_, &windowedHeight_);
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Back to the size it had, which SDL alone does not restore without a window manager.
    if (full && windowedWidth_ > 0) SDL_SetWindowSize(window_.get(), windowedWidth_, windowedHeight_);
    ResizeWithoutWindowManager(window_.get());
    // The back end gets the new drawable size here, whether or not a resize event follows.
    resized();
}

bool GameWindow::isFullscreen() const {
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GameWindow::sizeInPoints(int& width, int& height) const {
    SDL_GetWindowSize(window_.get(), &width, &height);
}

pond::Vec2 GameWindow::toView(int x, int y) const {
    // Mouse positions come in window points; the letterbox is in drawable pixels (high DPI).
    int pointsW = 1, pointsH = 1;
    SDL_GetWindowSize(window_.get(), &pointsW, &pointsH);
    const pond::Size pixels = outputSize();
    // With 800 points across 1600 pixels, x = 400 becomes 800 before the letterbox is applied. The
    // max keeps a zero-sized window from dividing by zero.
    return renderer_->windowToDesign(
        {x * pixels.width / std::max(pointsW, 1), y * pixels.height / std::max(pointsH, 1)});
}

double SteadySeconds() {
    // Set on the first call, so times count from then.
    static const Uint64 start = SDL_GetPerformanceCounter();
    static const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerSecond;
}

StampedInput::StampedInput(GameWindow& window, InputQueue& queue)
    : window_(window), queue_(queue),
      input_(queue, [&window](int x, int y) { return window.toView(x, y); }) {}

bool StampedInput::collect() {
    const double now = SteadySeconds();
    const Uint32 ticks = SDL_GetTicks();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        const Uint32 age = ticks >= event.common.timestamp ? ticks - event.common.timestamp : 0;
        // An event stamped 4984 ms and read at tick 5000 is 16 ms old, so at now = 10.0 it gets
        // 9.984. The max keeps times from running backwards; an event stamped after `ticks` was
        // read counts as age 0.
        last_ = std::max(last_, now - age / 1000.0);
        queue_.setTime(last_);
        if (!handle(event)) return false;
    }
    // Held input belongs to the present, not to the last event's time.
    last_ = std::max(last_, now);
    queue_.setTime(last_);
    input_.held(ticks);
    return true;
}

bool StampedInput::handle(const SDL_Event& event) {
    switch (input_.handle(event)) {
    case SdlInput::WindowAction::Quit:
        return false;
    case SdlInput::WindowAction::ToggleFullscreen:
        window_.toggleFullscreen();
        break;
    case SdlInput::WindowAction::Resized:
        window_.resized();
        break;
    case SdlInput::WindowAction::None:
        break;
    }
    return true;
}

} // namespace shell
