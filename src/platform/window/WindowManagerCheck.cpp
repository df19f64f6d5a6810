// Apart from the rest: Xlib's names (None, Bool, Status) clash with other headers.
#include "platform/window/WindowManagerCheck.h"

#if defined(PELLORA_HAVE_X11)
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform {

bool HasWindowManager([[maybe_unused]] SDL_Window* window) {
#if defined(PELLORA_HAVE_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // A null window, a failed query or a window outside X11 counts as managed.
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    Display* d = info.info.x11.display;
    // Passing True looks the atom up without creating it. None means that no client has ever named
    // it on this server, so no window manager can have set the property.
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &after, &data) == Success &&
                       data && count == 1;
    // Xlib allocated the buffer, so it is freed even when the count did not match.
    if (data) XFree(data);
    return found;
#else
    return true;
#endif
}

}  // namespace platform
