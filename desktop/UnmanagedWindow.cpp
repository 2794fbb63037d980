/*
 * Compares the size the X server reports with the size SDL holds and, where they differ, sends the
 * resize over SDL's own connection.
 */
#include "UnmanagedWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>

namespace shell {

#if defined(SDL_VIDEO_DRIVER_X11)
void ResizeWithoutWindowManager(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const ::Window handle = info.info.x11.window;
    // Waits until the server has handled earlier requests, so the size read next is current.
    XSync(display, False);
    XWindowAttributes real;
    if (XGetWindowAttributes(display, handle, &real) == 0) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0 || (real.width == w && real.height == h)) return;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    // The mask contains the plain full-screen bit too, so either kind of full screen starts at its
    // display's corner.
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        SDL_Rect bounds{};
        // A failed lookup, -1, becomes display 0.
        SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &bounds);
        x = bounds.x;
        y = bounds.y;
    }
    XMoveResizeWindow(display, handle, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
    XRaiseWindow(display, handle);
    XSync(display, False);
}
#else
void ResizeWithoutWindowManager(SDL_Window*) {}
#endif

} // namespace shell
