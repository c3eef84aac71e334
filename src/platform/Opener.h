#pragma once
// Opens an address or a file with the desktop's opener (xdg-open), started directly without a
// shell so that nothing in the text is interpreted. Returns whether the opener started.
#include <string>

bool openWithDesktop(const std::string& target);
