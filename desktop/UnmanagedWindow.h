#pragma once

struct SDL_Window;

namespace shell {

// Full screen and its end are requests to the window manager; without one on an X display nothing
// resizes the window, and SDL, which takes the asked size as given, draws a picture of that size
// into the unchanged window (cropped). When the X window's real size is not the one SDL now
// expects, this moves and sizes it as a window manager would. Does nothing on other displays.
void ResizeWithoutWindowManager(SDL_Window* window);

} // namespace shell
