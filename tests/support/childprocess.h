#pragma once

#include <sys/wait.h>
#include <unistd.h>

// Runs body in a child process, for what must not touch the test process (resource limits);
// true when body returned true there.
template <typename Body>
bool inChildProcess(Body body)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(body() ? 0 : 1);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
