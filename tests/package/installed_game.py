"""The installed game, started as a player would start it: checks that no
message box greets the first start, plays a whole game of thirteen entries
with real input (the cheat box puts chosen faces on the dice before each
entry), records a name in the hall of fame and leaves by the menu's Exit key.

    installed_game.py <game program> <artifacts folder>

Run inside its own X server and D-Bus session, as the player. Prints the
final score and the name it recorded on the last lines, for the caller to
check the player's high-score file against."""

import os
import re
import subprocess
import sys
import time

import pyatspi

GAME, ARTIFACTS = sys.argv[1], sys.argv[2]
NAME = "Zo\u00e9"  # typed for real: its last letter is one byte in Windows-1252

# One turn per category, named as the score sheet captions it: its button and
# the caption of its result carry that name. The faces the cheat box puts on
# the dice, and the points they are worth there. Five equal dice go in
# QUINTAK only, so that no extra bonus counts.
TURNS = [
    ("Ace", (1, 1, 1, 1, 2), 4),
    ("Two", (2, 2, 2, 2, 1), 8),
    ("Three", (3, 3, 3, 3, 1), 12),
    ("Four", (4, 4, 4, 4, 1), 16),
    ("Five", (5, 5, 5, 5, 1), 20),
    ("Six", (6, 6, 6, 6, 1), 24),
    ("3 of a Kind", (6, 6, 6, 5, 4), 27),
    ("4 of a Kind", (6, 6, 6, 6, 5), 29),
    ("Full House", (3, 3, 3, 2, 2), 25),
    ("Small Straight", (1, 2, 3, 4, 6), 30),
    ("Large Straight", (2, 3, 4, 5, 6), 40),
    ("QUINTAK", (6, 6, 6, 6, 6), 50),
    ("Chance", (6, 6, 6, 6, 5), 29),
]
UPPER = sum(points for _, _, points in TURNS[:6])
FINAL = UPPER + (35 if UPPER >= 63 else 0) + sum(points for _, _, points in TURNS[6:])

# Slider geometry of the cheat box: the first step's centre lies this far in
# from the left edge, and the steps share the width less that room each side.
SLIDER_SIDE_ROOM = 8
# A screen reader hears a die as "Die 3: five".
FACE_WORDS = {1: "one", 2: "two", 3: "three", 4: "four", 5: "five", 6: "six"}


def fail(message):
    screenshot("failure.png")
    print("FAIL:", message, flush=True)
    sys.exit(1)


def run(*args, timeout=20):
    return subprocess.run(args, check=True, capture_output=True, text=True,
                          timeout=timeout).stdout.strip()


def screenshot(name):
    path = os.path.join(ARTIFACTS, name)
    subprocess.run(["import", "-window", "root", path], check=False, timeout=20)
    print("screenshot:", path, flush=True)


game = None  # the game's process


def wait_for(what, test, seconds=10.0):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if game is not None and game.poll() is not None:
            fail(f"the game ended (exit code {game.returncode}) while waiting for {what}; "
                 "see game.log")
        value = test()
        if value:
            return value
        time.sleep(0.1)
    fail(f"waited {seconds:.0f} s for {what}")


def find_app():
    def app():
        for a in pyatspi.Registry.getDesktop(0):
            if a is not None and (a.name or "").lower() == "kwintessa":
                return a
        return None
    return wait_for("the game on the accessibility bus", app, 30)


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:  # an object that went away
        return False


def find(root, name, role=None):
    """The showing object of that name (and role), searched breadth first."""
    queue = [root]
    while queue:
        node = queue.pop(0)
        if node is None:
            continue
        try:
            if node.name == name and (role is None or node.getRole() == role) and showing(node):
                return node
            queue.extend(node[i] for i in range(node.childCount))
        except Exception:
            continue
    return None


_found = {}


def need(root, name, role=None, seconds=10.0):
    """Like find, but waits for the object; a walk of the tree is slow, so an
    object found once is asked again directly while it is still shown."""
    key = (name, role)
    node = _found.get(key)
    if node is not None and showing(node):
        return node
    node = wait_for(f"{name!r} on the screen", lambda: find(root, name, role), seconds)
    _found[key] = node
    return node


def need_value(root, caption, seconds=10.0):
    """The value that the label `caption` labels, as a screen reader pairs
    them."""
    label = need(root, caption, pyatspi.ROLE_LABEL, seconds)
    for relation in label.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR:
            return relation.getTarget(0)
    fail(f"the label {caption!r} labels nothing")


def gone(node):
    return not showing(node)


def text_of(node):
    """What a label or field shows: its text, or for a value that a screen
    reader hears with its caption ("Ace: 3"), what follows the caption."""
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return re.split(r"\s*:\s*", node.name or "")[-1]


def centre(node):
    ext = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return ext.x + ext.width // 2, ext.y + ext.height // 2


_pointer = None


def click_at(x, y, clicks=1):
    global _pointer
    # xdotool's --sync waits for the pointer to move, for seconds when it
    # stands there already.
    move = ["mousemove", "--sync", str(x), str(y)] if _pointer != (x, y) else []
    run("xdotool", *move, "click", "--repeat", str(clicks), "--delay", "80", "1")
    _pointer = (x, y)


def click(node, clicks=1):
    click_at(*centre(node), clicks=clicks)


# The hall of fame is a dialog too, and the one a game's end must show.
HALL_OF_FAME = "High Score"


def boxes_shown(app):
    """Message boxes and other dialogs of the game that are on the screen,
    the hall of fame left out."""
    found = []
    for i in range(app.childCount):
        window = app[i]
        if window is not None and showing(window) and window.getRole() in (
                pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG, pyatspi.ROLE_FILE_CHOOSER) \
                and window.name != HALL_OF_FAME:
            texts = []
            stack = [window]
            while stack:
                node = stack.pop()
                if node.getRole() == pyatspi.ROLE_LABEL and node.name:
                    texts.append(node.name)
                stack.extend(node[j] for j in range(node.childCount))
            found.append(f"{window.getRoleName()} {window.name!r}: {' / '.join(texts)}")
    return found


def set_slider(slider, face):
    ext = slider.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    span = ext.width - 2 * SLIDER_SIDE_ROOM
    x = ext.x + SLIDER_SIDE_ROOM + round((face - 1) * span / 5)
    click_at(x, ext.y + ext.height // 2)
    value = slider.queryValue()
    wait_for(f"{slider.name} at {face}", lambda: round(value.currentValue) == face, 3)


def play_turn(app, category, faces, points, turn):
    began = time.time()
    label1, label4 = need_value(app, "Turn N° :"), need_value(app, "Roll N° :")
    roll = need(app, "Roll Dice", pyatspi.ROLE_PUSH_BUTTON)
    click(roll)  # the dice start turning ...
    time.sleep(0.3)
    click(roll)  # ... and stop: one roll
    wait_for("the first roll of the turn", lambda: text_of(label4) == "1")

    # The cheat box opens on a double click on the title "Score Board".
    click_at(*centre(need(app, "Score Board", pyatspi.ROLE_LABEL)), clicks=2)
    cheatbox = need(app, "Cheat box")
    for i, face in enumerate(faces, start=1):
        set_slider(need(cheatbox, f"Cheat die {i}", pyatspi.ROLE_SLIDER), face)
    click(need(cheatbox, "OK", pyatspi.ROLE_PUSH_BUTTON))
    wait_for("the cheat box to close", lambda: gone(cheatbox), 3)
    for i, face in enumerate(faces, start=1):
        need(app, f"Die {i}: {FACE_WORDS[face]}", seconds=3)

    # An open category is heard as "Full House, open".
    click(need(app, f"{category}, open", pyatspi.ROLE_PUSH_BUTTON))
    if turn < 13:
        wait_for(f"turn {turn + 1}", lambda: text_of(label1) == str(turn))
        result = need_value(app, category)
        if text_of(result) != str(points):
            fail(f"{category} shows {text_of(result)!r} for {faces}, not {points}")
    print(f"entry {turn}: {faces} in {category} ({time.time() - began:.1f} s)", flush=True)


def main():
    global game
    os.makedirs(ARTIFACTS, exist_ok=True)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    log = open(os.path.join(ARTIFACTS, "game.log"), "w")
    log.write(f"DISPLAY={env.get('DISPLAY')} XAUTHORITY={env.get('XAUTHORITY')}\n")
    log.flush()
    game = subprocess.Popen([GAME], env=env, cwd=os.environ["HOME"], stdout=log, stderr=log)
    try:
        app = find_app()
        # The main window shows once the hall of fame's file has been read: a
        # box about that file would come first, and hold it back.
        def started_or_box():
            boxes = boxes_shown(app)
            if boxes:
                fail("a message box greets the first start: " + "; ".join(boxes))
            return find(app, "Roll N° :", pyatspi.ROLE_LABEL) is not None
        wait_for("the main window", started_or_box, 30)
        time.sleep(1.0)
        screenshot("first-start.png")
        deadline = time.time() + 5.5  # the splash screen's five seconds
        while time.time() < deadline:
            boxes = boxes_shown(app)
            if boxes:
                fail("a message box greets the first start: " + "; ".join(boxes))
            time.sleep(0.25)
        print("no message box at the first start", flush=True)

        for turn, (category, faces, points) in enumerate(TURNS, start=1):
            play_turn(app, category, faces, points, turn)
            boxes = boxes_shown(app)
            if boxes:
                fail(f"a message box after entry {turn}: " + "; ".join(boxes))
        print(f"thirteen entries made, expected final score {FINAL}", flush=True)

        # The hall of fame takes the screen, a dialog with the name field ready.
        need(app, HALL_OF_FAME, pyatspi.ROLE_DIALOG, seconds=10)
        edit = need(app, "NAME", pyatspi.ROLE_TEXT, seconds=10)
        click(edit)
        run("xdotool", "key", "--clearmodifiers", "ctrl+a")
        run("xdotool", "type", "--delay", "120", NAME)
        wait_for(f"{NAME!r} in the name field", lambda: text_of(edit) == NAME, 5)
        screenshot("name-typed.png")
        run("xdotool", "key", "Return")
        wait_for("the name field to go", lambda: gone(edit), 5)
        time.sleep(0.5)
        boxes = boxes_shown(app)
        if boxes:
            fail("a message box when the name was recorded: " + "; ".join(boxes))
        screenshot("hall-of-fame.png")

        click(need(app, "Close", pyatspi.ROLE_PUSH_BUTTON))
        tot4 = need_value(app, "FINAL SCORE :")
        if text_of(tot4) != str(FINAL):
            fail(f"the final score shows {text_of(tot4)!r}, not {FINAL}")
        time.sleep(0.5)
        screenshot("game-over.png")

        run("xdotool", "key", "ctrl+x")  # File > Exit
        try:
            code = game.wait(timeout=15)
        except subprocess.TimeoutExpired:
            fail("the game did not end on Ctrl+X")
        if code != 0:
            fail(f"the game ended with exit code {code}")
        print(f"FINAL {FINAL}")
        print(f"NAME {NAME}")
    finally:
        if game.poll() is None:
            game.terminate()
            try:
                game.wait(timeout=10)
            except subprocess.TimeoutExpired:
                game.kill()
        log.close()


if __name__ == "__main__":
    main()
