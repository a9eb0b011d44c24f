// Runs part of a test in a child process (this program, forked) and waits
// for it a bounded time: for code that, broken, would wait for ever.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

// Runs `body` in a child process and waits `seconds` at most for it to end.
// False, with the child killed, when it had not ended by then; otherwise
// true, with `*result` saying whether `body` returned true.
inline bool endsWithin(int seconds, const std::function<bool()> &body, bool *result)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body() ? 0 : 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    *result = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return true;
}
