"""The time from F6 to the advice shown, through the real program: the game
is started afresh for each run, its main window waited for and its splash
screen waited out; then F6 is pressed, by the X server's test extension
from this process so that no program has to start first, and the clock runs
until
  - the X server maps the advisor window (its MapNotify, on this process's
    own connection): the window shows what it was given before it was mapped;
  - the advisor window's heading reads the turn's advice ("Expected final
    score: ..."), as a screen reader reads it (AT-SPI: looked at after every
    event the program sends, and every 5 ms besides); the accessibility bus's
    own round trips count in this figure.
Prints one line per run and the medians; run by advice_latency.sh."""

import ctypes
import os
import statistics
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

GAME = os.environ["KWINTESSA_GAME"]
RUNS = int(sys.argv[1]) if len(sys.argv) > 1 else 5
ADVICE = "Expected final score"
CAPTION = "Advice"


def run(*args, timeout=30):
    return subprocess.run(args, check=True, capture_output=True, text=True,
                          timeout=timeout).stdout.strip()


class XServer:
    """The few Xlib and XTest calls the measurement needs, through ctypes."""

    MAP_NOTIFY = 19
    SUBSTRUCTURE_NOTIFY_MASK = 1 << 19

    def __init__(self):
        self.x = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        for name in ("XDefaultRootWindow", "XSelectInput", "XKeysymToKeycode", "XFlush",
                     "XPending", "XNextEvent", "XFetchName", "XFree", "XSync"):
            getattr(self.x, name).argtypes = None
        self.display = ctypes.c_void_p(self.x.XOpenDisplay(None))
        if not self.display:
            sys.exit("FAIL: no X display")
        self.root = ctypes.c_ulong(self.x.XDefaultRootWindow(self.display))
        self.x.XSelectInput(self.display, self.root, ctypes.c_long(self.SUBSTRUCTURE_NOTIFY_MASK))
        self.x.XSync(self.display, 0)

    def press(self, key):
        keysym = ctypes.c_ulong(self.x.XStringToKeysym(key.encode()))
        code = ctypes.c_uint(self.x.XKeysymToKeycode(self.display, keysym))
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, ctypes.c_ulong(0))
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, ctypes.c_ulong(0))
        self.x.XFlush(self.display)

    def mapped_titles(self):
        """The titles of the top-level windows mapped since the last look."""
        titles = []
        event = (ctypes.c_long * 24)()
        while self.x.XPending(self.display):
            self.x.XNextEvent(self.display, ctypes.byref(event))
            if ctypes.c_int.from_buffer(event).value != self.MAP_NOTIFY:
                continue
            window = ctypes.c_ulong(event[5])  # XMapEvent.window
            name = ctypes.c_char_p()
            if self.x.XFetchName(self.display, window, ctypes.byref(name)) and name.value:
                titles.append(name.value.decode(errors="replace"))
        return titles


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, probe, seconds):
    deadline = time.monotonic() + seconds
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            sys.exit(f"FAIL: waited {seconds} s for {what}")
        pump()
        time.sleep(0.01)


def name_of(node):
    try:
        return node.name or ""
    except Exception:
        return ""


def find_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and name_of(app).lower() == "kwintessa":
            return app
    return None


def focused_name(app):
    found = pyatspi.utils.findDescendant(
        app, lambda n: n is not None and n.getState().contains(pyatspi.STATE_FOCUSED), True)
    return name_of(found) if found else ""


def advice_shown(app):
    """The advisor window's heading, when the window is shown and holds the
    turn's advice."""
    for window in app:
        if window is None or name_of(window) != CAPTION:
            continue
        if not window.getState().contains(pyatspi.STATE_SHOWING):
            return None
        for child in window:
            if name_of(child).startswith(ADVICE):
                return name_of(child)
    return None


def one_run(x):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    game = subprocess.Popen([GAME], env=env, cwd=os.path.dirname(GAME),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        run("timeout", "60", "xdotool", "search", "--sync", "--onlyvisible",
            "--name", "^Kwintessa$", timeout=70)
        app = wait_for("the game on the accessibility bus", find_app, 30)
        # The splash screen greets the player and closes itself; the keyboard
        # then rests on Roll.
        wait_for("the keyboard on the roll button",
                 lambda: focused_name(app) == "Roll Dice", 30)
        events = []
        kinds = ["object:property-change:accessible-name", "object:text-changed",
                 "object:state-changed:showing", "window:create", "window:activate"]
        listener = lambda event: events.append(event)
        pyatspi.Registry.registerEventListener(listener, *kinds)
        pump()
        x.mapped_titles()
        start = time.monotonic()
        x.press("F6")
        shown = None
        mapped = None
        last_look = 0.0
        deadline = start + 300
        while not shown:
            now = time.monotonic()
            if mapped is None and CAPTION in x.mapped_titles():
                mapped = now
            pump()
            if events or now - last_look >= 0.005:
                events.clear()
                last_look = now
                shown = advice_shown(app)
            if now > deadline:
                sys.exit("FAIL: no advice within 300 s of F6")
            if not shown:
                time.sleep(0.001)
        took = (time.monotonic() - start) * 1000
        pyatspi.Registry.deregisterEventListener(listener, *kinds)
        if mapped is None and CAPTION in x.mapped_titles():
            mapped = time.monotonic()
        return (mapped - start) * 1000 if mapped else float("nan"), took, shown
    finally:
        game.terminate()
        try:
            game.wait(timeout=10)
        except subprocess.TimeoutExpired:
            game.kill()


def main():
    x = XServer()
    maps = []
    times = []
    for n in range(RUNS):
        mapped, took, shown = one_run(x)
        maps.append(mapped)
        times.append(took)
        print(f"run {n + 1}: advisor window mapped after {mapped:.1f} ms; "
              f"\"{shown}\" read after {took:.1f} ms", flush=True)
    print(f"f6_to_mapped_ms median {statistics.median(maps):.1f} "
          f"min {min(maps):.1f} max {max(maps):.1f} runs {len(maps)}", flush=True)
    print(f"f6_to_advice_ms median {statistics.median(times):.1f} "
          f"min {min(times):.1f} max {max(times):.1f} runs {len(times)}", flush=True)


main()
