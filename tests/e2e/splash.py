"""The game's greeting, as the end-to-end tests wait for it: the splash
screen shows when the main window is first activated and closes itself a few
seconds later. Under Xvfb there is no window manager to activate a new
window, so the tests give it the keyboard as one would."""

import subprocess

import pyatspi


def main_window_id():
    """The X window of the main window (the game's only visible window of that
    title besides the greeting, which shows only once it is active)."""
    return subprocess.run(["timeout", "60", "xdotool", "search", "--sync", "--onlyvisible",
                           "--name", "^Kwintessa$"], check=True, capture_output=True,
                          text=True, timeout=70).stdout.split()[0]


def give_keyboard(window):
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True, timeout=60)


def _showing(node, state):
    try:
        return node.getState().contains(state)
    except Exception:  # an object that went away
        return False


def greeting_over(app):
    """True once the main window is active and no other window of the game
    shows: the greeting, shown on that activation, has closed again."""
    windows = [w for w in app if w is not None]
    main = [w for w in windows if (w.name or "") == "Kwintessa"
            and _showing(w, pyatspi.STATE_ACTIVE)]
    others = [w for w in windows if w not in main and _showing(w, pyatspi.STATE_SHOWING)]
    return bool(main) and not others


def splash_shown(app):
    """True while a window of the game other than the main window shows."""
    return any(_showing(w, pyatspi.STATE_SHOWING) and (w.name or "") != "Kwintessa"
               for w in app if w is not None)
