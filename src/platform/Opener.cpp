#include "platform/Opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

extern char** environ;

bool openWithDesktop(const std::string& target) {
    // The opener is never waited for; ignoring SIGCHLD lets the system reap it.
    std::signal(SIGCHLD, SIG_IGN);
    std::string program = "xdg-open";
    std::string argument = target;
    char* argv[] = {&program[0], &argument[0], nullptr};
    pid_t child = 0;
    return posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) == 0;
}
