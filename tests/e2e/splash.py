"""The game's greeting, as the end-to-end tests wait for it: the splash
screen shows when the main window is first activated and closes itself a few
seconds later. It is told from the main window, which has the same title, by
its window type."""

import subprocess
import time


def splash_shown():
    """True while a splash window of the game is on the screen."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Kwintessa$"],
                           capture_output=True, text=True, timeout=60).stdout.split()
    for window in found:
        kind = subprocess.run(["xprop", "-id", window, "_NET_WM_WINDOW_TYPE"],
                              capture_output=True, text=True, timeout=60).stdout
        if "_NET_WM_WINDOW_TYPE_SPLASH" in kind:
            return True
    return False


def wait_for_greeting(fail, seconds=120):
    """Waits for the splash screen to show and then to close; calls `fail`
    with what was awaited when it does not within `seconds`."""
    deadline = time.time() + seconds
    for what, shown in (("the splash screen to show", True),
                        ("the splash screen to close", False)):
        while splash_shown() != shown:
            if time.time() > deadline:
                fail(f"waited {seconds} s for {what}")
            time.sleep(0.1)
