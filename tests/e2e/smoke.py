"""End-to-end smoke: the game in a real X server, played with xdotool and
read back through the accessibility tree, as a screen reader would."""

import os
import re
import subprocess
import sys
import time

import pyatspi
from splash import give_keyboard, greeting_over, main_window_id, splash_shown

GAME = os.environ["KWINTESSA_GAME"]
ARTIFACTS = os.environ["KWINTESSA_ARTIFACTS"]


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def run(*args, timeout=20):
    return subprocess.run(args, check=True, capture_output=True, text=True,
                          timeout=timeout).stdout.strip()


def wait_for(what, probe, seconds=30.0):
    deadline = time.time() + seconds
    while True:
        value = probe()
        if value:
            return value
        if time.time() > deadline:
            fail(f"waited {seconds:.0f} s for {what}")
        time.sleep(0.1)


def find_app(name):
    def app():
        for a in pyatspi.Registry.getDesktop(0):
            if a is not None and (a.name or "").lower() == name.lower():
                return a
        return None
    return wait_for(f"the accessible application {name}", app, 60)


def find(root, name, role=None):
    def match(node):
        return node is not None and node.name == name and (
            role is None or node.getRole() == role)
    found = pyatspi.utils.findDescendant(root, match, True)
    if found is None:
        fail(f"no accessible object named {name!r}")
    return found


def value_of(root, caption):
    """The value that the label `caption` labels, as a screen reader pairs
    them."""
    label = find(root, caption, pyatspi.ROLE_LABEL)
    for relation in label.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR:
            return relation.getTarget(0)
    fail(f"the label {caption!r} labels nothing")


def label_text(node):
    """What a label shows: its text, or for a value that a screen reader
    hears with its caption ("Roll N°: 1"), what follows the caption."""
    try:
        text = node.queryText()
        return text.getText(0, -1)
    except NotImplementedError:
        return re.split(r"\s*:\s*", node.name or "")[-1]


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:  # an object that went away
        return False


def find_dice_settled(app):
    """True once no die is heard rolling ("Die 3: rolling")."""
    dice = []
    queue = [app]
    while queue:
        node = queue.pop(0)
        if node is None:
            continue
        name = node.name or ""
        if re.match(r"^Die \d: ", name):
            dice.append(name)
        queue.extend(node[i] for i in range(node.childCount))
    return len(dice) == 5 and not any(d.endswith("rolling") for d in dice)


def click_at_centre(node):
    ext = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = ext.x + ext.width // 2, ext.y + ext.height // 2
    run("xdotool", "mousemove", "--sync", str(x), str(y), "click", "1")


def screenshot(name):
    path = os.path.join(ARTIFACTS, name)
    run("import", "-window", "root", path)
    print("screenshot:", path)


def main():
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    game = subprocess.Popen([GAME], env=env, cwd=os.path.dirname(GAME))
    try:
        window = main_window_id()
        app = find_app("Kwintessa")
        give_keyboard(window)
        # The greeting shows over the roll button, and closes by itself.
        wait_for("the greeting to show", lambda: splash_shown(app) or greeting_over(app), 60)
        screenshot("start-with-splash.png")
        wait_for("the greeting to close over the active main window",
                 lambda: greeting_over(app), 120)
        label4 = value_of(app, "Roll N° :")
        if label_text(label4) != "0":
            fail(f"roll counter starts at {label_text(label4)!r}")

        roll = find(app, "Roll Dice", pyatspi.ROLE_PUSH_BUTTON)
        click_at_centre(roll)   # start the dice
        wait_for("the dice to turn", lambda: roll.name == "Stop Dice")
        click_at_centre(roll)   # stop them: one roll
        wait_for("the roll counter to show 1 after two presses",
                 lambda: label_text(label4) == "1")
        wait_for("the dice to settle", lambda: find_dice_settled(app))
        screenshot("main-window.png")

        run("xdotool", "key", "F1")   # About ...
        run("timeout", "60", "xdotool", "search", "--sync", "--onlyvisible",
            "--name", "^About", timeout=70)
        wait_for("the about box on the accessibility bus",
                 lambda: any(showing(w) and w.name == "About" for w in app), 60)
        screenshot("about-box.png")
        print("PASS: the roll counter shows 1 after two presses of Roll")
    finally:
        game.terminate()
        try:
            game.wait(timeout=10)
        except subprocess.TimeoutExpired:
            game.kill()


if __name__ == "__main__":
    main()
