"""End-to-end: the game played with the keyboard alone and heard only
through the accessibility tree, as a player who cannot see the screen plays
it with a screen reader.

Two scenarios, chosen by the first argument:

  game    a whole game to the hall of fame, a name recorded, then a few turns
          in French; every key is an xdotool key event (no pointer event at
          all) and every state the player needs (dice, holds, the roll
          button, entered scores, totals, the final score, the recorded
          place) is read from the names of the accessibility tree, never
          from pixels. The log of the game, and the tree of the main window
          in both languages (roles and names), are written to the artifacts
          folder.
  events  the events a screen reader listens to: a roll's stop and an entry
          each raise the events it announces.
  orca    a game played while Debian's screen reader Orca listens, its
          speech taken from its debug log (no sound is needed): a turn with
          holds, the advice (F6) at a turn's start and after a roll, an undo,
          the rest of the game at one roll a turn, and the hall of fame (the
          dialog with the final score and the banner, the name field, the
          place recorded); the transcript as it would be spoken.
"""

import os
import pty
import re
import shutil
import subprocess
import sys
import threading
import time
import tty

import pyatspi
from gi.repository import GLib
from splash import give_keyboard, main_window_id

GAME = os.environ["KWINTESSA_GAME"]
ARTIFACTS = os.environ["KWINTESSA_ARTIFACTS"]
PLAYER = "Sightless"

# What the game says, in each language: the captions a player hears.
SPEECH = {
    "en": {
        "ready": "Roll Dice",
        "turning": "Stop Dice",
        "new game": "New Game",
        "die": r"^Die (\d): (\w+)(, held)?$",
        "hold": "Hold die {}: ",
        "rolling": "rolling",
        "faces": ["one", "two", "three", "four", "five", "six"],
        "open": "{}, open",
        "entered": "{}: {}",
        "final": r"^FINAL SCORE: (\d+)$",
        "turn": "Turn N°: {}",
        "rolls": "Roll N°: {}",
        "news": "{}: {}. FINAL SCORE: {}",
        "categories": ["Ace", "Two", "Three", "Four", "Five", "Six", "3 of a Kind",
                       "4 of a Kind", "Full House", "Small Straight", "Large Straight",
                       "QUINTAK", "Chance"],
    },
    "fr": {
        "ready": "Lancer les dés",
        "turning": "Arrêter les dés",
        "new game": "Nouveau Jeu",
        "die": r"^Dé (\d) : (\w+)(, tenu)?$",
        "hold": "Tenir le dé {} : ",
        "rolling": "roule",
        "faces": ["un", "deux", "trois", "quatre", "cinq", "six"],
        "open": "{}, libre",
        "entered": "{} : {}",
        "final": r"^SCORE FINAL : (\d+)$",
        "turn": "Tour N° : {}",
        "rolls": "Lancé N° : {}",
        "news": "{} : {}. SCORE FINAL : {}",
        "categories": ["As", "Deux", "Trois", "Quatre", "Cinq", "Six", "Brelan", "Carre",
                       "Full", "Petite suite", "Grande suite", "QUINTAK", "Chance"],
    },
}

log_file = None


def say(line):
    """One line of the game's log."""
    print(line, flush=True)
    if log_file:
        log_file.write(line + "\n")
        log_file.flush()


def fail(message):
    say("FAIL: " + message)
    sys.exit(1)


def run(*args, timeout=20):
    return subprocess.run(args, check=True, capture_output=True, text=True,
                          timeout=timeout).stdout.strip()


def keys(*names):
    """Key events only: xdotool sends them to the window that has the
    keyboard."""
    run("xdotool", "key", "--delay", "40", *names)


def pump(seconds=0.0):
    """Lets the accessibility events in, for pyatspi's listeners."""
    deadline = time.time() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        if time.time() >= deadline:
            return
        time.sleep(0.02)


# How long a step of the game may take to be seen in the tree: a key reaches
# the game only once the accessibility registry has let it through, which a
# busy machine can hold up for many seconds.
PATIENCE = 60


def wait_for(what, probe, seconds=30.0):
    deadline = time.time() + seconds
    while True:
        value = probe()
        if value:
            return value
        if time.time() > deadline:
            fail(f"waited {seconds:.0f} s for {what}")
        pump(0.05)


def wait_quietly(probe, seconds):
    """Whether `probe` came true within `seconds`, for a caller that says
    itself what it waited for."""
    deadline = time.time() + seconds
    while not probe():
        if time.time() > deadline:
            return False
        pump(0.05)
    return True


def name_of(node):
    try:
        return node.name or ""
    except Exception:  # an object that went away
        return ""


def states(node):
    try:
        return node.getState()
    except Exception:
        return None


def showing(node):
    s = states(node)
    return s is not None and s.contains(pyatspi.STATE_SHOWING)


def has_state(node, state):
    s = states(node)
    return s is not None and s.contains(state)


def walk(root):
    queue = [root]
    while queue:
        node = queue.pop(0)
        if node is None:
            continue
        yield node
        try:
            queue.extend(node[i] for i in range(node.childCount))
        except Exception:
            continue


def find_app(seconds=60):
    def app():
        for a in pyatspi.Registry.getDesktop(0):
            if a is not None and name_of(a).lower() == "kwintessa":
                return a
        return None
    return wait_for("the game on the accessibility bus", app, seconds)


def find(root, match, role=None):
    for node in walk(root):
        if (role is None or node.getRole() == role) and match(name_of(node)) and showing(node):
            return node
    return None


def need(root, match, role=None, what=None, seconds=30.0):
    if isinstance(match, str):
        text = match
        match = lambda n: n == text  # noqa: E731
        what = what or repr(text)
    return wait_for(what or "an object", lambda: find(root, match, role), seconds)


def focused(root):
    for node in walk(root):
        if has_state(node, pyatspi.STATE_FOCUSED) and showing(node):
            return node
    return None


def dump(root, path, title):
    """The tree under `root`: one line per object, its role, name and
    description, and the states a player hears (focused, checked, disabled);
    hidden objects are left out."""
    lines = [title]

    def visit(node, depth):
        if node is None or not showing(node):
            return
        marks = []
        if has_state(node, pyatspi.STATE_FOCUSED):
            marks.append("focused")
        if has_state(node, pyatspi.STATE_CHECKED):
            marks.append("checked")
        if not has_state(node, pyatspi.STATE_ENABLED):
            marks.append("disabled")
        try:
            description = node.description
        except Exception:
            description = ""
        line = f"{'  ' * depth}[{node.getRoleName()}] {name_of(node)!r}"
        if description:
            line += f" ({description!r})"
        if marks:
            line += " {" + ", ".join(marks) + "}"
        lines.append(line)
        for i in range(node.childCount):
            visit(node[i], depth + 1)

    visit(root, 0)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    say(f"tree: {path} ({len(lines) - 1} objects)")


# --- The rules, as the player knows them --------------------------------------

def score(category, dice):
    """The points of category 1..13 for five dice."""
    counts = [dice.count(f) for f in range(1, 7)]
    if category <= 6:
        return category * counts[category - 1]
    faces = set(dice)
    if category == 7:
        return sum(dice) if max(counts) >= 3 else 0
    if category == 8:
        return sum(dice) if max(counts) >= 4 else 0
    if category == 9:
        return 25 if sorted(counts)[-2:] in ([2, 3], [0, 5]) else 0
    if category == 10:
        return 30 if any(set(run_) <= faces for run_ in ({1, 2, 3, 4}, {2, 3, 4, 5},
                                                          {3, 4, 5, 6})) else 0
    if category == 11:
        return 40 if faces in ({1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}) else 0
    if category == 12:
        return 50 if max(counts) == 5 else 0
    return sum(dice)


class Sheet:
    """The score sheet as the player keeps it in mind, to check what the game
    says."""

    def __init__(self):
        self.scores = {}
        self.extras = 0

    def total(self):
        upper = sum(s for c, s in self.scores.items() if c <= 6)
        lower = sum(s for c, s in self.scores.items() if c > 6)
        return upper + (35 if upper >= 63 else 0) + lower + 100 * self.extras

    def enter(self, category, dice):
        if self.scores.get(12) == 50 and category != 12 and max(dice.count(f)
                                                                for f in set(dice)) == 5:
            self.extras += 1
        self.scores[category] = score(category, dice)
        return self.scores[category]

    def choose(self, dice):
        """An open category for these dice: the most points, keeping Chance
        for last; with nothing to score, the category least likely to score."""
        open_ = [c for c in range(1, 14) if c not in self.scores]
        scoring = [c for c in open_ if score(c, dice) > 0 and c != 13]
        if scoring:
            return max(scoring, key=lambda c: (score(c, dice) - (3 * c if c <= 6 else 0), -c))
        if 13 in open_ and sum(dice) >= 20:
            return 13
        for c in (12, 11, 1, 8, 10, 9, 7, 2, 3, 4, 5, 6, 13):
            if c in open_:
                return c
        fail("no open category")


# --- The table, heard ---------------------------------------------------------

class Table:
    """The main window's controls that the player listens to, found once by
    what they are called and asked again at every step."""

    def __init__(self, app, lang):
        self.app = app
        self.lang = lang
        self.s = SPEECH[lang]
        self.dice = [None] * 5
        die = re.compile(self.s["die"])
        self.holds = [None] * 5
        self.categories = [None] * 13
        self.final = None
        for node in walk(app):
            if not showing(node):
                continue
            name = name_of(node)
            role = node.getRole()
            m = die.match(name)
            if m:
                self.dice[int(m.group(1)) - 1] = node
            elif role == pyatspi.ROLE_CHECK_BOX:
                for i in range(5):
                    if name.startswith(self.s["hold"].format(i + 1)):
                        self.holds[i] = node
            elif role == pyatspi.ROLE_PUSH_BUTTON:
                for c, caption in enumerate(self.s["categories"], start=1):
                    if name in (self.s["open"].format(caption),) or name.startswith(
                            self.s["entered"].format(caption, "")):
                        self.categories[c - 1] = node
            elif role == pyatspi.ROLE_LABEL and re.match(self.s["final"], name):
                self.final = node
        missing = [what for what, nodes in (("dice", self.dice), ("holds", self.holds),
                                            ("categories", self.categories))
                   if None in nodes]
        if missing or self.final is None:
            fail(f"the table is not heard whole ({lang}): missing {missing or 'the final score'}")

    def roll_button(self):
        """The roll button, by what it says; None while it is hidden."""
        for caption in (self.s["ready"], self.s["turning"]):
            node = find(self.app, lambda n, c=caption: n == c, pyatspi.ROLE_PUSH_BUTTON)
            if node is not None:
                return node
        return None

    def heard_dice(self):
        """The five dice as heard: [(face or None while rolling, held)]."""
        die = re.compile(self.s["die"])
        heard = []
        for node in self.dice:
            m = die.match(name_of(node))
            if not m:
                fail(f"a die is heard as {name_of(node)!r}")
            word = m.group(2)
            face = None if word == self.s["rolling"] else self.s["faces"].index(word) + 1
            heard.append((face, bool(m.group(3))))
        return heard

    def settled(self):
        heard = self.heard_dice()
        return None if any(face is None for face, _ in heard) else heard

    def final_score(self):
        m = re.match(self.s["final"], name_of(self.final))
        return int(m.group(1)) if m else None

    def focus_name(self):
        node = focused(self.app)
        return name_of(node) if node is not None else None


def play_turn(table, sheet, turn, log_prefix=""):
    s = table.s
    began = time.time()
    need(table.app, s["rolls"].format(0), pyatspi.ROLE_LABEL)
    need(table.app, s["turn"].format(turn - 1), pyatspi.ROLE_LABEL)
    lines = []
    for roll in (1, 2, 3):
        wait_for("the keyboard on the roll button",
                 lambda: table.focus_name() == s["ready"], PATIENCE)
        keys("space")
        wait_for("the dice to turn", lambda: table.roll_button() is not None and
                 name_of(table.roll_button()) == s["turning"], PATIENCE)
        # The dice are heard rolling until the next press stops them. The new
        # caption may be read before the reader has taken in the dice's new
        # names, so they are listened to for a while.
        wait_for("a die heard rolling",
                 lambda: any(face is None for face, _ in table.heard_dice()), PATIENCE)
        keys("space")
        dice_heard = wait_for("the dice to settle", table.settled, PATIENCE)
        dice = [face for face, _ in dice_heard]
        need(table.app, s["rolls"].format(roll), pyatspi.ROLE_LABEL)
        held = "".join(str(i + 1) for i, (_, h) in enumerate(dice_heard) if h)
        lines.append(f"roll {roll}: {' '.join(map(str, dice))}"
                     + (f" (held {held})" if held else ""))
        if roll == 3:
            if table.roll_button() is not None:
                fail("the roll button is still there after the third roll")
            break
        best = sheet.choose(dice)
        if best in (9, 10, 11, 12) and score(best, dice) > 0:
            break  # good enough: enter it now
        # Hold the dice of the face that most of them show.
        face = max(set(dice), key=lambda f: (dice.count(f), f))
        wanted = [d == face for d in dice]
        toggle = [str(i + 1) for i in range(5) if dice_heard[i][1] != wanted[i]]
        if toggle:
            keys(*toggle)
            wait_for(f"holds {''.join(toggle)} toggled",
                     lambda: [h for _, h in table.heard_dice()] == wanted, PATIENCE)
            for i in range(5):
                if has_state(table.holds[i], pyatspi.STATE_CHECKED) != wanted[i]:
                    fail(f"hold box {i + 1} is heard {'un' if wanted[i] else ''}ticked")
            lines.append(f"keys {' '.join(toggle)}: hold the {face}s")

    category = sheet.choose(dice)
    caption = s["categories"][category - 1]
    target = s["open"].format(caption)
    pressed = []
    open_names = {s["open"].format(c) for c in s["categories"]}
    if table.focus_name() not in open_names:
        keys("Tab")  # into the score sheet, at its first open category
        pressed.append("Tab")
    for _ in range(13):
        name = wait_for("the keyboard in the score sheet", table.focus_name, PATIENCE)
        if name == target:
            break
        keys("Down")
        pressed.append("Down")
    else:
        fail(f"the arrows never reached {target!r}")
    points = sheet.enter(category, dice)
    total = sheet.total()
    keys("Return")
    pressed.append("Return")
    entered = s["entered"].format(caption, points)
    wait_for(f"{entered!r} on the sheet", lambda: name_of(table.categories[category - 1])
             == entered, PATIENCE)
    wait_for(f"the final score {total}", lambda: table.final_score() == total, PATIENCE)
    lines.append(f"keys {' '.join(pressed)}: {entered}; {name_of(table.final)}")
    if turn < 13:
        news = s["news"].format(caption, points, total)
        roll_button = wait_for("the keyboard back on the roll button",
                               lambda: table.roll_button() if table.focus_name() == s["ready"]
                               else None, PATIENCE)
        description = roll_button.description
        if not description.startswith(news.split(". ")[0]) or not description.endswith(
                news.split(". ")[-1]):
            fail(f"the roll button tells {description!r} after the entry, not {news!r}")
        lines.append(f"heard on {s['ready']!r}: {description!r}")
    say(f"{log_prefix}turn {turn} ({time.time() - began:.1f} s): " + " | ".join(lines))
    return total


def start_game():
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    game_log = open(os.path.join(ARTIFACTS, "keyboard-game-program.log"), "w")
    game = subprocess.Popen([GAME], env=env, cwd=os.path.dirname(GAME),
                            stdout=game_log, stderr=game_log)
    window = main_window_id()
    app = find_app()
    # No window manager gives a new window the keyboard: the test does.
    give_keyboard(window)
    return game, app


def stop_game(game):
    if game.poll() is None:
        game.terminate()
        try:
            game.wait(timeout=10)
        except subprocess.TimeoutExpired:
            game.kill()


def end_accessibility_bus():
    """The accessibility bus was started on demand inside this test's desktop
    bus; it can outlive that bus, so it is ended here, by its process id."""
    try:
        reply = run("dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                    "/org/freedesktop/DBus", "org.freedesktop.DBus.GetConnectionUnixProcessID",
                    "string:org.a11y.Bus")
    except subprocess.CalledProcessError:
        return
    pid = int(reply.split()[-1])
    os.kill(pid, 15)


def main_window(app):
    return need(app, "Kwintessa", pyatspi.ROLE_FRAME)


def play_game():
    global log_file
    log_file = open(os.path.join(ARTIFACTS, "keyboard-game.log"), "w")
    pointer = run("xdotool", "getmouselocation")
    game, app = start_game()
    try:
        window = main_window(app)
        wait_for("the keyboard on the roll button",
                 lambda: name_of(focused(app)) == "Roll Dice", 30)
        dump(window, os.path.join(ARTIFACTS, "a11y-tree-en.txt"),
             "The main window at start, in English: [role] name (description) {states}")
        table = Table(app, "en")
        sheet = Sheet()
        for turn in range(1, 14):
            total = play_turn(table, sheet, turn)
        say(f"thirteen entries made; the final score heard is {total}")

        # The hall of fame takes the screen and the keyboard, name field first.
        edit = wait_for("the name field with the keyboard",
                        lambda: find(app, lambda n: n == "NAME", pyatspi.ROLE_TEXT), 30)
        wait_for("the keyboard in the name field",
                 lambda: has_state(edit, pyatspi.STATE_FOCUSED), PATIENCE)
        line = need(app, lambda n: n.startswith("Your final score is : "), pyatspi.ROLE_LABEL,
                    "the final score line")
        say(f"hall of fame: {name_of(line)!r}")
        if name_of(line) != f"Your final score is : {total} points":
            fail(f"the hall of fame says {name_of(line)!r}")
        run("xdotool", "type", "--delay", "60", PLAYER)
        keys("Return")
        place = name_of(need(app, lambda n: re.match(rf"^Place \d: {PLAYER}, {total}$", n),
                             pyatspi.ROLE_LABEL, "the recorded place"))
        places = [name_of(find(app, lambda n, k=k: n.startswith(f"Place {k}: "),
                               pyatspi.ROLE_LABEL)) for k in range(1, 6)]
        say(f"recorded: {place!r}; the table heard: {places}")
        expected_place = 1 + sum(1 for s in TABLE_SCORES if s >= total)
        if not place.startswith(f"Place {expected_place}: "):
            fail(f"recorded as {place!r}, not in place {expected_place}")
        keys("Escape")  # closes the hall of fame as Close does
        wait_for("the main window back, the keyboard on New Game",
                 lambda: name_of(focused(app)) == "New Game", 30)
        say("keys Escape: the hall of fame closed; the keyboard is on 'New Game'")
        read_review(app, total)

        # A few turns in French.
        keys("ctrl+f")
        wait_for("the French table", lambda: name_of(focused(app)) == "Nouveau Jeu", PATIENCE)
        say("keys ctrl+f: French; the keyboard is on 'Nouveau Jeu'")
        keys("Return")
        wait_for("a new game", lambda: name_of(focused(app)) == "Lancer les dés", PATIENCE)
        say("keys Return: a new game; the keyboard is on 'Lancer les dés'")
        dump(main_window(app), os.path.join(ARTIFACTS, "a11y-tree-fr.txt"),
             "The main window in French at a new game: [role] name (description) {states}")
        table = Table(app, "fr")
        sheet = Sheet()
        for turn in range(1, 4):
            play_turn(table, sheet, turn, "en français, ")

        keys("ctrl+x")
        try:
            code = game.wait(timeout=15)
        except subprocess.TimeoutExpired:
            fail("the game did not end on Ctrl+X")
        if code != 0:
            fail(f"the game ended with exit code {code}")
        if run("xdotool", "getmouselocation") != pointer:
            fail("the pointer moved")
        say(f"the pointer never moved ({pointer}); the game ended on Ctrl+X")
        say(f"PASS: a whole game by keyboard alone, final score {total}, recorded as "
            f"{place!r}; three turns in French")
    finally:
        stop_game(game)
        log_file.close()


REVIEW_COLUMNS = ["Turn", "Roll", "Dice", "Your choice", "Best choice", "Expected after yours",
                  "Expected after best", "Given up", "Spread after yours", "Spread after best",
                  "Note"]


def read_review(app, total):
    """The review of the game just played, opened and read from the keyboard:
    the advice (F6), Tab to its review button, Space; the list of decisions
    read row by row as a table, each chart's figures from its description;
    Escape closes it and gives the keyboard back to the game."""
    keys("F6")
    wait_for("the advice with the keyboard", lambda: advice_label(app), PATIENCE)
    keys("Tab")
    wait_for("the keyboard on the review button",
             lambda: name_of(focused(app)).startswith("Game review"), PATIENCE)
    keys("space")
    frame = need(app, "Game review", pyatspi.ROLE_FRAME, "the review", PATIENCE)
    # No window manager gives the new window the keyboard: the test does.
    give_keyboard(run("timeout", "60", "xdotool", "search", "--sync", "--onlyvisible", "--name",
                      "^Game review$", timeout=70).split()[0])
    table = need(frame, "Decisions", pyatspi.ROLE_TABLE, "the list of decisions")
    # The list or one of its cells has the keyboard. (Qt also reports the
    # current page tab of the window as focused, whatever has the keyboard:
    # the first focused object of the window is not the answer here.)
    if not wait_quietly(lambda: focused(table) is not None, PATIENCE):
        node = focused(app)
        where = f"the {node.getRoleName()} {name_of(node)!r}" if node is not None else "nothing"
        fail(f"waited {PATIENCE:.0f} s for the keyboard on the list of decisions; it is on {where}")
    say(f"keys F6, Tab, space: the review opened; the keyboard is on the "
        f"{focused(table).getRoleName()} {name_of(focused(table))!r}")

    cells = table.queryTable()
    headers = [name_of(cells.getColumnHeader(c)) for c in range(cells.nColumns)]
    if headers != REVIEW_COLUMNS:
        fail(f"the list's columns are {headers}")
    rows = [[name_of(cells.getAccessibleAt(r, c)) for c in range(cells.nColumns)]
            for r in range(cells.nRows)]
    for row in rows[:3]:
        say("a row of the list: " + "; ".join(f"{h}: {v}" for h, v in zip(headers, row)))
    entries = [row for row in rows if row[3].startswith("Enter in ")]
    turns = [int(row[0]) for row in rows]
    if len(entries) != 13 or turns != sorted(turns) or set(turns) != set(range(1, 14)):
        fail(f"the list holds {len(rows)} rows, {len(entries)} entries, turns {turns}")
    for row in rows:
        if not all(re.match(r"^\d+\.\d\d$", v) for v in row[5:10]):
            fail(f"a row's figures are not read as numbers: {row}")
    say(f"the list: {len(rows)} decisions, 13 entries, every figure read")

    charts = [
        ("Expected final score, turn by turn",
         r"^Expected final score \d+\.\d\d at the start, \d+\.\d\d after turn 13; "
         r"lowest \d+\.\d\d, in turn \d+\."),
        ("Points given up per turn",
         r"^Points given up: (\d+\.\d\d in all\. Costliest turns: turn \d+, \d+\.\d\d|none)"),
        ("Final scores of the optimal player (exact distribution)",
         rf"^Your {total} is better than \d+\.\d% of the optimal player's games\.$"),
    ]
    linked = {"Expected final score, turn by turn", "Points given up per turn"}
    for name, description in charts:
        chart = need(frame, name, pyatspi.ROLE_CHART, f"the chart {name!r}")
        heard = chart.description or ""
        if not re.match(description, heard):
            fail(f"the chart {name!r} describes itself as {heard!r}")
        say(f"chart {name!r}: {heard!r}")
        if name in linked:
            # The list is the chart's table: each moves the other.
            related = {(r.getRelationType(), name_of(r.getTarget(i)))
                       for r in chart.getRelationSet() for i in range(r.getNTargets())}
            for kind in (pyatspi.RELATION_CONTROLLER_FOR, pyatspi.RELATION_CONTROLLED_BY):
                if (kind, "Decisions") not in related:
                    fail(f"the chart {name!r} is not related to the list of decisions "
                         f"by {kind}: its relations are {sorted(related)}")
            say(f"chart {name!r}: controls and is controlled by the list 'Decisions'")

    keys("Escape")
    wait_for("the review to close", lambda: not showing(frame), PATIENCE)
    wait_for("the keyboard back on New Game",
             lambda: name_of(focused(app)) == "New Game", PATIENCE)
    say("keys Escape: the review closed; the keyboard is on 'New Game'")


# --- The events a screen reader announces -------------------------------------

def listen_to_events():
    global log_file
    log_file = open(os.path.join(ARTIFACTS, "keyboard-events.log"), "w")
    heard = []
    everything = []  # never cleared

    def on_event(event):
        # What the event is about is read from its source: Qt 6.4 sends the
        # source itself as the data of a name or description change, not the
        # new text. An announcement's data is its message.
        try:
            source = event.source
            data = event.any_data if isinstance(event.any_data, str) else ""
            heard.append((event.type, source.getRole(), name_of(source),
                          data or source.description or "", event.detail1,
                          source.getRoleName(), showing(source)))
            everything.append(heard[-1])
        except Exception:
            pass

    kinds = ["object:property-change:accessible-name",
             "object:property-change:accessible-description",
             "object:state-changed:focused"]
    if ANNOUNCES:
        kinds.append("object:announcement")
    pyatspi.Registry.registerEventListener(on_event, *kinds)
    game, app = start_game()
    try:
        wait_for("the keyboard on the roll button",
                 lambda: name_of(focused(app)) == "Roll Dice", 30)
        table = Table(app, "en")
        pump(0.5)

        def expect(what, match, seconds=30):
            def seen():
                for h in heard:
                    if match(*h[:5]):
                        return h
                return None
            found = wait_for(what, seen, seconds)
            # The role's printed name is for the log only: roles are compared
            # by their constants (at-spi2-core 2.46 prints "push button" where
            # 2.56 prints "button").
            say(f"heard {what}: {found[0]} on [{found[5]}] {found[2]!r}"
                + (f" ({found[3]!r})" if found[3] else ""))

        heard.clear()
        keys("space")
        expect("the roll button renamed 'Stop Dice'",
               lambda t, r, n, d, _: t.endswith("accessible-name") and n == "Stop Dice")
        heard.clear()
        keys("space")
        expect("the roll button renamed 'Roll Dice'",
               lambda t, r, n, d, _: t.endswith("accessible-name")
               and r == pyatspi.ROLE_PUSH_BUTTON and n == "Roll Dice")
        dice = wait_for("the dice to settle", table.settled, PATIENCE)
        summary = "Dice: " + ", ".join(str(f) for f, _ in dice)
        expect("the dice told on the focused roll button",
               lambda t, r, n, d, _: t.endswith("accessible-description") and n == "Roll Dice"
               and d == summary)
        for i, (face, _) in enumerate(dice, start=1):
            word = SPEECH["en"]["faces"][face - 1]
            expect(f"die {i} renamed by its face",
                   lambda t, r, n, d, _, i=i, w=word: t.endswith("accessible-name")
                   and n == f"Die {i}: {w}")
        if ANNOUNCES:
            expect("the dice announced",
                   lambda t, r, n, d, _: t == "object:announcement" and d == summary)
            heard.clear()
            keys("3")
            expect("the hold of die 3 announced",
                   lambda t, r, n, d, _: t == "object:announcement" and d == "Die 3 held")
            keys("3")
            expect("the release of die 3 announced",
                   lambda t, r, n, d, _: t == "object:announcement" and d == "Die 3 released")

        heard.clear()
        keys("Tab")
        expect("the keyboard in the score sheet",
               lambda t, r, n, d, f: t.endswith("focused") and f == 1 and n == "Ace, open")
        heard.clear()
        aces = 1 * [f for f, _ in dice].count(1)
        keys("Return")
        expect("the entry's score on the category",
               lambda t, r, n, d, _: t.endswith("accessible-name") and n == f"Ace: {aces}")
        expect("the keyboard back on the roll button",
               lambda t, r, n, d, f: t.endswith("focused") and f == 1 and n == "Roll Dice")
        news = f"Ace: {aces}. FINAL SCORE: {aces}"
        expect("the entry told on the roll button",
               lambda t, r, n, d, _: t.endswith("accessible-description") and n == "Roll Dice"
               and d == news)
        if ANNOUNCES:
            expect("the entry announced",
                   lambda t, r, n, d, _: t == "object:announcement" and d == news)
        # Only what shows speaks: the advice never opened and the hidden New
        # Game button raised no change through the roll and the entry.
        pump(0.5)
        hidden = [h for h in everything if h[0].startswith("object:property-change") and not h[6]]
        if hidden:
            fail("hidden controls raised changes: " + "; ".join(
                f"{h[0]} on [{h[5]}] {h[2]!r} ({h[3]!r})" for h in hidden))
        say("heard nothing of hidden controls")

        # Decoration is no text: the rules of the score sheet are separators
        # without a name.
        window = main_window(app)
        for node in walk(window):
            if node.getRole() == pyatspi.ROLE_LABEL and name_of(node).strip("_") == "" \
                    and name_of(node):
                fail(f"a rule is heard as the label {name_of(node)!r}")
        rules = [n for n in walk(window) if n.getRole() == pyatspi.ROLE_SEPARATOR]
        if not rules or any(name_of(n) for n in rules):
            fail(f"the rules are not nameless separators: {[name_of(n) for n in rules]}")
        say("the score sheet's rules are separators")

        # The about box reads as what it shows: a dialog that tells its lines,
        # its picture named, no unnamed object carrying its texts.
        keys("F1")
        box = need(app, "About", pyatspi.ROLE_DIALOG, "the about box as a dialog")
        lines = ["Kwintessa", "V 1.0.0.1 EN/FR", "(c) 2026 Remy Quillon", "remy@kwintessa.example",
                 "For Lisette, for Bram and little Oona, and for grandpa Teodor, who taught us "
                 "all to count the pips twice.", "FREEWARE"]
        if box.description != "\n".join(lines):
            fail(f"the about box tells {box.description!r}")
        need(box, "Picture of the maker", pyatspi.ROLE_IMAGE, "the maker's picture")
        for node in walk(box):
            if node is not box and not name_of(node) and node.description and \
                    node.getRole() != pyatspi.ROLE_SEPARATOR:
                fail(f"an unnamed [{node.getRoleName()}] tells {node.description!r}")
        keys("Return")
        wait_for("the about box closed", lambda: not showing(box), PATIENCE)
        say("the about box is a dialog that tells its lines")

        say("PASS: a roll's stop and an entry raise the events a screen reader announces"
            + (", and what no focus carries is announced" if ANNOUNCES else "")
            + "; hidden controls are quiet, decoration is no text, the about box reads")
    finally:
        pyatspi.Registry.deregisterEventListener(on_event, *kinds)
        stop_game(game)
        log_file.close()


# --- A turn as Orca speaks it ---------------------------------------------------

class OrcaLog:
    """Orca's debug log, read line by line as Orca writes it. Orca writes the
    log through Python, which holds what it writes to a file back in blocks
    (so a line such as "Screen reader on." may not reach the file for
    minutes) but writes a terminal line by line: Orca is given a
    pseudo-terminal of ours as its log file. Each line is taken with the time
    it arrived and kept, and copied to `path`."""

    # Orca 43 and 48 both log what they say as
    #   SPEECH OUTPUT: 'Roll Dice push button.'   (43; "button" in 48)
    # each line led by a time stamp, and mostly followed by the voice, whose
    # wording differs between the two ("'{'established'..." in 43, after a
    # space in 48).
    SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?:\s|\{|$)")

    def __init__(self, path):
        master, slave = pty.openpty()
        tty.setraw(slave)
        self.path = os.ttyname(slave)
        self._slave = slave  # held open: the log never ends while Orca restarts it
        self._lines = []
        self._lock = threading.Lock()
        self._copy = open(path, "w")
        threading.Thread(target=self._read, args=(master,), daemon=True).start()

    def _read(self, master):
        pending = b""
        while True:
            try:
                chunk = os.read(master, 65536)
            except OSError:
                return
            if not chunk:
                return
            pending += chunk
            *whole, pending = pending.split(b"\n")
            now = time.time()
            with self._lock:
                for raw in whole:
                    line = raw.decode("utf-8", "replace").rstrip("\r")
                    self._lines.append((now, line))
                    self._copy.write(line + "\n")
                self._copy.flush()

    def lines(self):
        with self._lock:
            return list(self._lines)

    def spoken(self, since=0.0):
        """What Orca said from `since` on: [(time, text)]."""
        said = []
        for t, line in self.lines():
            m = self.SPOKEN.search(line)
            if m and t >= since:
                said.append((t, m.group(1).strip()))
        return said

    def dropped(self):
        # "SPEECH: bad content sent to speak()" in Orca 43, "Bad content" in 48.
        return sum(1 for _, line in self.lines()
                   if "bad content sent to speak()" in line.lower())


def check_role(node, role, what):
    """Roles are compared by their constants, never by the printed name."""
    if node.getRole() != role:
        fail(f"{what} is a {node.getRoleName()}, not a {role}")


def advice_label(app, match=lambda name: True):
    """The advice, when it has the keyboard."""
    node = focused(app)
    if node is None or name_of(node) == "" or not match(name_of(node)):
        return None
    try:
        window = node.parent
        if window is None or name_of(window) != "Advice":
            return None
    except Exception:
        return None
    return node


def focused_name_ending(app, ending):
    node = focused(app)
    return node if node is not None and name_of(node).endswith(ending) else None


def orca_transcript():
    orca = shutil.which("orca")
    if orca is None:
        fail("orca is not installed (scripts/install-deps.sh installs it)")
    global log_file
    log_file = open(os.path.join(ARTIFACTS, "orca-transcript.txt"), "w")
    log = OrcaLog(os.path.join(ARTIFACTS, "orca-debug.log"))
    events = []  # (time, what)
    patience = 90  # seconds for Orca to say a thing, on a busy machine

    def press(*names):
        events.append((time.time(), "keys: " + " ".join(names)))
        keys(*names)

    def hear(what, match, since):
        """Waits for Orca to say a line that `match`es, from `since` on."""
        def said():
            for t, text in log.spoken(since):
                if match(text):
                    return t, text
            return None
        return wait_for(f"Orca to speak {what}", said, patience)

    def hear_after(first, then, since):
        """A line that matches `first` directly followed by one that matches
        `then`: a control and its description."""
        def said():
            lines = log.spoken(since)
            for (t, a), (_, b) in zip(lines, lines[1:]):
                if first(a) and then(b):
                    return t, f"{a} / {b}"
            return None
        return said

    def dice_line(dice):
        return "Dice: " + ", ".join(f"{face} held" if held else str(face) for face, held in dice)

    # SPEECHD_CMD: speech stays on without a synthesiser (none could sound
    # here, and a real one without a sound device can stall Orca), so every
    # line Orca would say reaches its log.
    env = dict(os.environ, SPEECHD_CMD="/usr/bin/false")
    reader_log = open(os.path.join(ARTIFACTS, "orca-output.log"), "w")
    started = time.time()
    reader = subprocess.Popen([orca, "--replace", "--debug-file", log.path],
                              env=env, stdout=reader_log, stderr=reader_log)
    game = None
    try:
        def ready():
            if reader.poll() is not None:
                fail(f"Orca ended (exit code {reader.returncode}); see orca-output.log")
            return any(text == "Screen reader on." for _, text in log.spoken())
        wait_for("Orca to say \"Screen reader on.\" (its debug log)", ready, patience)
        say(f"Orca ready after {time.time() - started:.1f} s")
        started = time.time()
        game, app = start_game()
        wait_for("the keyboard on the roll button",
                 lambda: name_of(focused(app)) == "Roll Dice", 30)
        hear("the roll button, where the keyboard starts",
             lambda text: text.startswith("Roll Dice "), started)
        table = Table(app, "en")
        heard_dice = {}
        for roll in (1, 2, 3):
            press("space")
            wait_for("the dice to turn", lambda: not table.settled(), PATIENCE)
            press("space")
            stopped = time.time()
            dice = wait_for("the dice to settle", table.settled, PATIENCE)
            need(table.app, SPEECH["en"]["rolls"].format(roll), pyatspi.ROLE_LABEL, seconds=20)
            if ANNOUNCES:
                heard_dice[roll] = hear(f"the dice of roll {roll}",
                                        lambda text, d=dice_line(dice): text.rstrip(".") == d,
                                        stopped)
            if roll == 1:
                pressed = time.time()
                press("1")  # holds the first die
                wait_for("die 1 held", lambda: table.heard_dice()[0][1], PATIENCE)
                if ANNOUNCES:
                    hear("the hold of die 1", lambda text: text.rstrip(".") == "Die 1 held",
                         pressed)
        # After the third roll the keyboard goes to the score sheet, which
        # tells the dice with its category.
        category_with_dice = hear_after(
            lambda text: re.match(r"^.+, open\b", text) is not None,
            lambda text: re.match(r"^Dice: \d( held)?(, \d( held)?){4}\.?$", text) is not None,
            stopped)
        wait_for("Orca to speak a category with the dice of the third roll", category_with_dice,
                 patience)
        wait_for("the keyboard in the score sheet", lambda: (table.focus_name() or "")
                 .endswith(", open"), PATIENCE)
        moved = time.time()
        press("Down")
        hear("the next category", lambda text: ", open" in text, moved)
        entered = time.time()
        press("Return")
        wait_for("the keyboard back on the roll button",
                 lambda: name_of(focused(app)) == "Roll Dice", PATIENCE)
        hear("the entry's score", lambda text: re.match(r"^.+: \d+\. FINAL SCORE: \d+\.?$", text)
             is not None, entered)

        # F6: the advice takes the keyboard and is read; Escape gives it back.
        asked = time.time()
        press("F6")
        advice = wait_for("the advice with the keyboard", lambda: advice_label(app), 30)
        check_role(advice, pyatspi.ROLE_LABEL, "the advice")
        if not name_of(advice).startswith("Expected final score: "):
            fail(f"the advice at a turn's start is {name_of(advice)!r}")
        hear("the advice", lambda text, a=name_of(advice): text.startswith(a), asked)
        press("Escape")
        wait_for("the keyboard back on the roll button",
                 lambda: name_of(focused(app)) == "Roll Dice", PATIENCE)
        # Undo: the keyboard goes to the category taken back, which says so.
        undone = time.time()
        press("ctrl+z")
        reopened = wait_for("the keyboard on the category taken back",
                            lambda: focused_name_ending(app, ", open"), PATIENCE)
        caption = name_of(reopened)[:-len(", open")]
        news = f"Undone: {caption}. FINAL SCORE: "
        if not (reopened.description or "").startswith(news):
            fail(f"the category taken back tells {reopened.description!r}")
        hear("the entry taken back", lambda text: text.startswith(news), undone)
        press("Return")  # entered again
        wait_for("the keyboard back on the roll button",
                 lambda: name_of(focused(app)) == "Roll Dice", PATIENCE)

        # After a roll, F6 again reads the advice as it now stands.
        press("space")
        wait_for("the dice to turn", lambda: not table.settled(), PATIENCE)
        press("space")
        wait_for("the dice to settle", table.settled, PATIENCE)
        asked = time.time()
        press("F6")
        advice = wait_for("the advice of the roll with the keyboard", lambda: advice_label(
            app, lambda n: " \u2014 " in n), 30)
        hear("the advice of the roll",
             lambda text, a=name_of(advice): text.startswith(a.split(" \u2014 ")[0]), asked)
        press("Escape")
        wait_for("the keyboard back on the roll button",
                 lambda: name_of(focused(app)) == "Roll Dice", PATIENCE)

        # The rest of the game, one roll a turn, into the first open category.
        for _ in range(12):
            wait_for("the keyboard on the roll button",
                     lambda: name_of(focused(app)) == "Roll Dice", 30)
            press("space")
            wait_for("the dice to turn", lambda: not table.settled(), PATIENCE)
            press("space")
            wait_for("the dice to settle", table.settled, PATIENCE)
            press("Tab")
            wait_for("the keyboard in the score sheet",
                     lambda: focused_name_ending(app, ", open"), PATIENCE)
            press("Return")
        # The hall of fame: a dialog that says the final score and the banner.
        hall = wait_for("the hall of fame", lambda: find(app, lambda n: n == "High Score"), 30)
        final = table.final_score()
        check_role(hall, pyatspi.ROLE_DIALOG, "the hall of fame")
        banner = "You've reached a high score. Congratulation!!! Please, enter your name."
        told = f"Your final score is : {final} points. {banner}"
        if hall.description != told:
            fail(f"the hall of fame tells {hall.description!r}, not {told!r}")
        ended = events[-1][0]
        hear("the hall of fame", lambda text: text.startswith("High Score"), ended)
        # On its own line after the window's name (Orca 43), or announced.
        hear("the final score and the banner", lambda text: told.rstrip(".") in text, ended)
        hear("the name field", lambda text: text.startswith("NAME"), ended)
        events.append((time.time(), "typed: Zed"))
        run("xdotool", "type", "--delay", "60", "Zed")
        recorded = time.time()
        press("Return")
        close = wait_for("the keyboard on Close", lambda: focused_name_ending(app, "Close"), PATIENCE)
        place = close.description or ""
        if not re.match(rf"^Place \d: Zed, {final}$", place):
            fail(f"Close tells {place!r} after the name was recorded")
        hear("the recorded place", lambda text: text.rstrip(".") == place, recorded)
    finally:
        if game is not None:
            stop_game(game)
        reader.terminate()
        try:
            reader.wait(timeout=30)
        except subprocess.TimeoutExpired:
            reader.kill()
    try:
        say("A game of Kwintessa as Orca speaks it (from its debug log), with the keys "
            "pressed; seconds from the start of the game.")
        heard = [(t, "Orca: " + text) for t, text in log.spoken(started)]
        for t, what in sorted(heard + events, key=lambda line: line[0]):
            say(f"{t - started:7.2f}  {what}")
        say(f"Orca dropped {log.dropped()} name or description changes it could not speak.")
        if ANNOUNCES:
            say("Announced (Qt 6.8 on): the dice after rolls 1, 2 and 3 and the hold by key.")
        else:
            say("This Qt (before 6.8) announces nothing: Orca speaks what the keyboard moves to, "
                "with its name and description.")
        say(f"PASS: Orca spoke the game, the advice, the undo and the hall of fame; transcript in "
            f"{log_file.name}")
    finally:
        log_file.close()


# The hall of fame the game starts with (see keyboard.sh).
TABLE_SCORES = [int(s) for s in os.environ.get("KWINTESSA_TABLE_SCORES", "").split()]
# The Qt the game was built with; from 6.8 on it announces what no focus
# carries (the dice after a roll, a hold by key, an entry).
QT_VERSION = tuple(int(p) for p in os.environ.get("KWINTESSA_QT_VERSION", "0.0").split(".")[:2])
ANNOUNCES = QT_VERSION >= (6, 8)

if __name__ == "__main__":
    scenarios = {"game": play_game, "events": listen_to_events, "orca": orca_transcript}
    if len(sys.argv) != 2 or sys.argv[1] not in scenarios:
        sys.exit("usage: keyboard.py " + "|".join(scenarios))
    try:
        scenarios[sys.argv[1]]()
    finally:
        end_accessibility_bus()
