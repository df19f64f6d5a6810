// Xlib's names (None, Bool, Status, …) clash with other headers: kept apart here.
#include <X11/Xlib.h>

#include <string>

// Takes the keyboard focus away from every window, as clicking elsewhere does.
bool XFocusAway(const std::string& display) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return false;
    XSetInputFocus(d, DefaultRootWindow(d), RevertToPointerRoot, CurrentTime);
    XSync(d, False);
    XCloseDisplay(d);
    return true;
}
