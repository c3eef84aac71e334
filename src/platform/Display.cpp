#include "platform/Display.h"

#include <cstdlib>

#include <X11/Xlib.h>

bool displayReachable(std::string& why) {
    const char* name = std::getenv("DISPLAY");
    // The connection stays open for the whole run: an X server whose last client leaves resets
    // itself and refuses connections meanwhile, which would make the window's own connection,
    // opened a moment later, fail.
    static Display* display = nullptr;
    if (!display) display = XOpenDisplay(nullptr);
    if (display) return true;
    if (!name || !*name) {
        why = "no display (DISPLAY is not set); run it in a graphical session, or with --headless";
    } else {
        why = std::string("cannot connect to the display \"") + name + "\"";
    }
    return false;
}
