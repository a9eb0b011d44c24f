// Runs part of a test as an ordinary player would: permissions mean nothing
// to root, so when the test runs as root the part runs in a child process
// that has become the unprivileged user "nobody" (whatever it touches must be
// open to others); otherwise it runs here.
#pragma once

#include <functional>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

// `body`'s result (0..255); 253 to 255 when the child could not be made or
// become "nobody".
inline int asPlayer(const std::function<int()> &body)
{
    if (::geteuid() != 0)
        return body();
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody)
        return 255;
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
            ::_exit(254);
        ::_exit(body() & 0xFF);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return 253;
    return WEXITSTATUS(status);
}

// Gives up root for the rest of this process (a child of the test's own),
// becoming "nobody"; does nothing for another user.
inline bool becomePlayer()
{
    if (::geteuid() != 0)
        return true;
    const passwd *nobody = ::getpwnam("nobody");
    return nobody && ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0;
}
