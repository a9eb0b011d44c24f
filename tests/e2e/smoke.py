"""End-to-end smoke: the game in a real X server, played with xdotool and
read back through the accessibility tree, as a screen reader would."""

import os
import re
import subprocess
import sys
import time

import pyatspi

GAME = os.environ["KWINTESSA_GAME"]
ARTIFACTS = os.environ["KWINTESSA_ARTIFACTS"]


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def run(*args, timeout=20):
    return subprocess.run(args, check=True, capture_output=True, text=True,
                          timeout=timeout).stdout.strip()


def find_app(name, deadline):
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and (app.name or "").lower() == name.lower():
                return app
        time.sleep(0.2)
    fail(f"no accessible application named {name}")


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
        deadline = time.time() + 30
        run("timeout", "30", "xdotool", "search", "--sync", "--onlyvisible",
            "--name", "^Kwintessa$", timeout=40)
        app = find_app("Kwintessa", deadline)
        time.sleep(1.0)
        screenshot("start-with-splash.png")

        # The splash screen closes itself about five seconds after start-up.
        time.sleep(5.0)
        label4 = value_of(app, "Roll N° :")
        if label_text(label4) != "0":
            fail(f"roll counter starts at {label_text(label4)!r}")

        roll = find(app, "Roll Dice", pyatspi.ROLE_PUSH_BUTTON)
        click_at_centre(roll)   # start the dice
        time.sleep(0.5)
        click_at_centre(roll)   # stop them: one roll
        for _ in range(50):
            if label_text(label4) == "1":
                break
            time.sleep(0.1)
        if label_text(label4) != "1":
            fail(f"roll counter shows {label_text(label4)!r} after two presses")
        time.sleep(0.5)
        screenshot("main-window.png")

        run("xdotool", "key", "F1")   # About ...
        time.sleep(1.5)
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
