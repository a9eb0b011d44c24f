// The system calls of the code under test, watched and steered by the test
// from in between.
//
// While armed, the calls that change a file or report on its bytes (write,
// pwrite, fallocate, fchmod, fsync, fdatasync, ftruncate, dup, close,
// rename, unlink) are counted, and one of them can be stopped: the n-th
// kills the process before it runs, as a player's kill would land between two
// steps of a save; or the n-th of one kind fails with an error number of the
// test's choice, as a disk full at the flush or at the close would. An
// opening of one path (open, open64, openat) can run an action just before
// it: what lies there can change between a look and the opening.
//
// Linked into a test program as objects of its own, so that these
// definitions come before the C library's (and reach calls made from shared
// libraries too). Only the thread that arms the hooks is watched.
#pragma once

#include <functional>
#include <string>

namespace syscallhooks {

enum class Call
{
    Write, // write and pwrite
    Allocate,
    Fchmod,
    Fsync, // fsync and fdatasync
    Ftruncate,
    Dup,
    Close,
    Rename,
    Unlink,
};

// Counts the calls from now on; the `n`-th (from 1) kills the process with
// SIGKILL before it runs.
void killAt(int n);
// The `n`-th call of kind `call` from now on fails with `error` without
// running.
void failAt(Call call, int n, int error);
// Just before the next opening of `path`, runs `action`, once.
void beforeOpening(const std::string &path, std::function<void()> action);
// The calls counted since the last arming.
int counted();
// Counts from now on, stopping nothing.
void count();
void disarm();

// Runs `body` in a child process (this program, forked) that is killed at its
// `n`-th counted call; `setUp` runs first in the child, unwatched (to give up
// privileges, say). True when the child was killed there, false when it ran
// to its end; the test fails when it ended any other way.
bool runKilledAt(int n, const std::function<void()> &body, const std::function<void()> &setUp = {});

} // namespace syscallhooks
