#include "platform/Display.h"

#include <cstdlib>

#include <X11/Xlib.h>

bool displayReachable(std::string& why) {
    const char* name = std::getenv("DISPLAY");
    Display* display = XOpenDisplay(nullptr);
    if (display) {
        XCloseDisplay(display);
        return true;
    }
    if (!name || !*name) {
        why = "no display (DISPLAY is not set); run it in a graphical session, or with --headless";
    } else {
        why = std::string("cannot connect to the display \"") + name + "\"";
    }
    return false;
}
