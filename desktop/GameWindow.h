#pragma once

#include "InputQueue.h"
#include "SdlInput.h"

#include <pond/base/Geometry.h>
#include <pond/render/SdlRenderBackend.h>

#include <SDL.h>

#include <memory>

namespace shell {

struct WindowCloser {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowCloser>;

// The open window (a browser's canvas) and what draws into it; SDL's video stays up while this
// lives.
class GameWindow {
public:
    // Opens a resizable window of this size in points; false when SDL cannot.
    bool open(int width, int height);
    ~GameWindow();

    // Takes the window's new size in pixels for the picture.
    void resized() const;
    void toggleFullscreen();
    bool isFullscreen() const;
    // The window's size in points (as SDL_CreateWindow takes it).
    void sizeInPoints(int& width, int& height) const;
    // A window location in points as a view location (design units, origin bottom left).
    pond::Vec2 toView(int x, int y) const;
    pond::SdlRenderBackend* renderer() const { return renderer_.get(); }
    SDL_Window* sdlWindow() const { return window_.get(); }
    pond::Size outputSize() const;

private:
    WindowPtr window_;
    std::unique_ptr<pond::SdlRenderBackend> renderer_;
    int windowedWidth_ = 0; // the size before full screen, in points
    int windowedHeight_ = 0;
};

// Seconds since the first call, on the steady high-resolution clock.
double SteadySeconds();

// Input with the moment each event happened (SDL stamps events in milliseconds), never earlier
// than the one before it, so the game hears it at the same step at any display rate.
class StampedInput {
public:
    StampedInput(GameWindow& window, InputQueue& queue);

    // Takes every event waiting; false once the window is closed.
    bool collect();

private:
    bool handle(const SDL_Event& event);

    GameWindow& window_;
    InputQueue& queue_;
    SdlInput input_;
    double last_ = 0.0;
};

} // namespace shell
