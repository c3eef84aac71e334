#include "platform/SoundDevice.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The audio library's own silent output: it plays nothing and reports no errors.
const char* const SILENT_DRIVER = "null";

// In the child: exit 0 when the default device opens.
[[noreturn]] void probeAndExit() {
    // The library's own complaints about a missing device are not the player's concern.
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
    }
    void* lib = dlopen("libopenal.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!lib) _exit(1);
    using OpenFn = void* (*)(const char*);
    using CloseFn = char (*)(void*);
    auto openDevice = reinterpret_cast<OpenFn>(dlsym(lib, "alcOpenDevice"));
    auto closeDevice = reinterpret_cast<CloseFn>(dlsym(lib, "alcCloseDevice"));
    if (!openDevice || !closeDevice) _exit(1);
    void* device = openDevice(nullptr);
    if (!device) _exit(1);
    closeDevice(device);
    _exit(0);
}
}  // namespace

bool soundDeviceOpens() {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    if (drivers && std::strcmp(drivers, SILENT_DRIVER) == 0) return true;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child < 0) return true;  // cannot tell: leave the library to its own devices
    if (child == 0) probeAndExit();
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return true;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool prepareSoundOutput() {
    if (soundDeviceOpens()) return true;
    std::fprintf(stderr, "quorvant: no sound device could be opened; playing without sound\n");
    setenv("ALSOFT_DRIVERS", SILENT_DRIVER, 1);
    return false;
}
