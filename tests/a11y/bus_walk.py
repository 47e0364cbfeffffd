#!/usr/bin/python3
"""Plays the application through the accessibility bus, as a blind user would.

Started with the path of the built application, it starts itself again inside its
own X server and session bus (xvfb-run, dbus-run-session), starts the application
there with a fresh settings and history folder, and then uses nothing but AT-SPI:
it reads the tree and calls actions, never a key and never the mouse. On every
screen it checks that the screen's title is there, that nothing of a covered page
is offered, that something named has focus, and that every button and list item
offers "Press" first and no action twice. It also listens as a screen reader that
keeps a copy of the tree does: a page covered by the next screen must be announced
gone from the tree, and announced back when the screen above it goes. It exits 77
(skipped) only when the X server or bus tools are missing.

The application reads the quizzes of the fixture folder next to this file. Their
questions last ten minutes, which no loaded machine runs out while the walk waits on
the screen; one quiz starts with a short question, for the checks that are about time
running (its last seconds announced, or a question that waits with no time limit).
Every wait is on a state the walk reads, bounded only so that a failure is reported.
The quiz played with misses is remembered: the drawer's review entry says when its
misses come back, and once the one missed last is due (a minute on) it opens their round.

With --language en or ar, the walk first chooses "English" or "العربية" on the settings
screen, hears the screen change language at once, and starts the application again: the
choice is kept, and the whole walk runs in that language, every text it looks for as the
catalogue of translations/ gives it; in Arabic the layout reads from the right.
"""

import importlib.util
import json
import xml.etree.ElementTree as ElementTree

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
INNER = "BRAINHOP_BUS_WALK_INNER"
# Without -noreset the server restarts whenever its last client leaves, and a
# client connecting at that moment fails.
XVFB_RUN = ["xvfb-run", "-a", "-s", "-noreset -screen 0 1280x1024x24"]
BUS_LAUNCHERS = ("/usr/libexec/at-spi-bus-launcher",
                 "/usr/lib/at-spi2-core/at-spi-bus-launcher")

# Seconds for any one thing to appear: a bound for reporting a failure, never a pause; a
# walk that passes waits only as long as the application takes.
WAIT = 60.0
POLL = 0.1

FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures", "walk")
# The quiz played from start to end, and the one whose first question is short.
LONG_QUIZ = "Planets"
SHORT_QUIZ = "Last seconds"
CATALOGUES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "translations")
# Each language as its choice on the settings screen names it, and its catalogue.
LANGUAGES = {"en": ("English", "brainhop_en.ts"), "ar": ("العربية", "brainhop_ar.ts")}

# The texts as shipped; the walk looks for each as the language it runs in says it (T).
HOME_BUTTONS = ("المحاور", "الامتحانات", "Quiz History")
DRAWER_ENTRIES = ("Home", "Start Quiz", "Quiz Category", "Quiz History", "Progress",
                  "Settings", "About", "Exit")
TIME_CHOICES = ("As the quiz sets", "Double time", "Ten times the time", "No time limit")
ZOOM_CHOICES = ("100%", "125%", "150%", "200%")
RESULT_MESSAGES = ("Congratulations!", "TRY AGAIN YOU HAVE BEEN FAILED :( !")
SCORE_TEXT = re.compile(r"^(\d+)\.0/(\d+)$")
# The explanation of the question passed over, heard when it is practised.
PRACTICE_EXPLANATION = "Mercury orbits nearest the Sun."
# A question missed in a round comes back after its first step: a minute.
REVIEW_STEP = 60.0


class Catalogue:
    """The app's texts in one language: each source text as a catalogue translates it, or as
    shipped without one. A text translated in more than one way is refused: the walk could
    not tell which to look for."""

    def __init__(self, file_name=None):
        self.texts = {}
        if not file_name:
            return
        root = ElementTree.parse(os.path.join(CATALOGUES, file_name)).getroot()
        for message in root.iter("message"):
            translation = message.find("translation")
            forms = tuple(form.text or "" for form in translation.iter("numerusform"))
            said = forms if message.get("numerus") == "yes" else (translation.text or "",)
            source = message.findtext("source")
            if self.texts.setdefault(source, said) != said:
                raise WalkFailed(f"'{source}' is translated in two ways: {self.texts[source]}, "
                                 f"{said}")

    def forms(self, source):
        return self.texts.get(source, (source,))

    def __call__(self, source):
        return self.forms(source)[0]

    def pattern(self, source, words=(), **fills):
        """What matches the text in any of its plural forms, from start to end: %n and the
        numbers %1, %2, ... each read as digits, in groups named n, a1, a2, ..., those named
        in `words` as any text, unless `fills` gives the text of one (a1="later today")."""
        def form(text):
            out = ""
            for part in re.split(r"(%n|%\d)", text):
                name = "n" if part == "%n" else "a" + part[1:] if re.fullmatch(r"%\d", part) else None
                if name is None:
                    out += re.escape(part)
                elif name in fills:
                    out += re.escape(fills[name])
                elif name in words:
                    out += rf"(?P<{name}>.+?)"
                else:
                    out += rf"(?P<{name}>-?\d+)"
            return re.compile("^" + out + "$")
        return Pattern([form(text) for text in self.forms(source)])


class Pattern:
    """Matches a text against each of its forms."""

    def __init__(self, forms):
        self.forms = forms

    def match(self, text):
        for form in self.forms:
            found = form.match(text)
            if found:
                return found
        return None


# The texts of the language the walk runs in; as shipped until one is chosen.
T = Catalogue()


def seconds_text():
    return re.compile(r"^-?\d+" + re.escape(T(" Seconds")) + "$")


def time_bar_text():
    return T.pattern("%1 of %2 seconds")


def question_number():
    return T.pattern("Question %1 of %2")


# The sentence a screen reader hears for a reviewed question, by how it ended.
REVIEW_ROWS = {
    "skipped": "Question %1, %2: no answer, skipped; %3.",
    "timed out": "Question %1, %2: no answer, the time ran out; %3.",
    "right": "Question %1, %2: your answer %3 was right; %4.",
    "wrong": "Question %1, %2: your answer %3 was wrong; %4.",
    "not shown": "Question %1: %2 %3",
}
CORRECT_CLAUSES = ("the correct answer is %1", "the correct answers are %1")


def review_row(name):
    """How the reviewed question `name` tells of ended, and its number; None when it is no
    review row. Each sentence of a question shown ends with its correct option, and one not
    shown says why."""
    for kind, source in REVIEW_ROWS.items():
        found = T.pattern(source, words=("a2", "a3", "a4")).match(name)
        if not found:
            continue
        if kind == "not shown":
            why = (T("This question has changed in the quiz file since the attempt."),
                   T("This quiz is no longer in the quiz file."))
            return (kind, found.group("a1")) if any(name.find(w) > 0 for w in why) else None
        clause = found.group("a4" if "a4" in found.groupdict() else "a3")
        if (clause == T("the question has no correct option")
                or any(T.pattern(c, words=("a1",)).match(clause) for c in CORRECT_CLAUSES)):
            return kind, found.group("a1")
    return None


def review_entry(name):
    """Whether `name` is the drawer's entry for the questions due, and how many it says are
    due (None before it knows)."""
    counted = T.pattern("Review %n due questions").match(name)
    if counted:
        return True, int(counted.group("n"))
    if T.pattern("Review 1 due question").match(name):
        return True, 1
    return bool(T.pattern("Review due questions").match(name)), None


def nothing_due(description):
    """What the entry says while none is due and the next come later today."""
    today = T("later today")
    return (T.pattern("Nothing is due. Next: %1, %n questions", a1=today).match(description)
            or T.pattern("Nothing is due. Next: %1, 1 question", a1=today).match(description))


def fixture_durations():
    """The time of each question of the fixture, by its text."""
    with open(os.path.join(FIXTURE, "assets", "data", "quiz.json"), encoding="utf-8") as file:
        quizzes = json.load(file)
    return {question["text"]: question["duration"]
            for quiz in quizzes for question in quiz["questions"]}


def main():
    arguments = sys.argv[1:]
    language = None
    if len(arguments) == 3 and arguments[0] == "--language" and arguments[1] in LANGUAGES:
        language, arguments = arguments[1], arguments[2:]
    if len(arguments) != 1:
        print("usage: bus_walk.py [--language en|ar] <path of the brainhop binary>",
              file=sys.stderr)
        return 2
    if os.environ.get(INNER) == "1":
        return Walk(arguments[0], language).run()
    return relaunch_inside_session(sys.argv[1:])


def relaunch_inside_session(arguments):
    missing = [tool for tool in ("xvfb-run", "dbus-run-session") if not shutil.which(tool)]
    if not any(os.path.exists(path) for path in BUS_LAUNCHERS):
        missing.append("at-spi-bus-launcher (at-spi2-core)")
    if importlib.util.find_spec("pyatspi") is None:
        missing.append("pyatspi (python3-pyatspi)")
    if missing:
        print("SKIP: the accessibility bus cannot run here; missing: " + ", ".join(missing))
        return SKIPPED
    env = dict(os.environ, **{INNER: "1"})
    command = XVFB_RUN + ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__)]
    command += arguments
    return subprocess.call(command, env=env)


class WalkFailed(Exception):
    pass


class Node:
    """One accessible object as read at one moment."""

    def __init__(self, acc, pyatspi, inside):
        self.acc = acc
        self.role = acc.getRole()
        self.role_name = acc.getRoleName()
        self.name = acc.name or ""
        self.description = acc.description or ""
        states = acc.getState()
        self.showing = states.contains(pyatspi.STATE_SHOWING)
        self.focused = states.contains(pyatspi.STATE_FOCUSED)
        self.checked = states.contains(pyatspi.STATE_CHECKED)
        self.inside = inside  # names of the dialogs this object lies in
        try:
            action = acc.queryAction()
            self.actions = [action.getName(i) for i in range(action.nActions)]
        except NotImplementedError:
            self.actions = []

    def __repr__(self):
        return f"{self.role_name} '{self.name}'"


class Walk:
    def __init__(self, binary, language=None):
        import pyatspi
        from gi.repository import Atspi, GLib
        self.pyatspi = pyatspi
        self.atspi = Atspi
        self.glib = GLib
        self.binary = os.path.abspath(binary)
        self.language = language
        self.app_name = os.path.basename(self.binary)
        self.failures = []
        self.screen = "start"
        self.process = None
        self.app = None
        self.heard = []  # (event type, object path, detail1) as they arrive
        # (role, name, focused) of each object announced showing, read as it was announced:
        # what a screen reader hears even when the object is gone by the next read.
        self.heard_shown = []
        self.durations = fixture_durations()  # question text -> its time in seconds
        self.ticked = []  # questions whose check boxes were ticked
        self.answers_read = []  # the answers shown after questions, as heard
        self.TEXT_ROLES = frozenset((pyatspi.ROLE_STATIC, pyatspi.ROLE_LABEL, pyatspi.ROLE_TEXT))

    # --- running -------------------------------------------------------------

    def run(self):
        with tempfile.TemporaryDirectory(prefix="brainhop-a11y-") as home:
            try:
                if self.language:
                    self.start_app(home)
                    self.choose_language()
                    self.stop_app()
                self.start_app(home)
                self.walk()
            except WalkFailed as failure:
                self.failures.append(str(failure))
            finally:
                self.stop_app()
        if self.failures:
            print("\nFAILED, %d problem(s):" % len(self.failures))
            for failure in self.failures:
                print("  - " + failure)
            return 1
        print("\nPASSED: every screen checked through the accessibility bus")
        return 0

    def start_app(self, home):
        env = dict(os.environ)
        for var, sub in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"),
                         ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache"),
                         ("XDG_RUNTIME_DIR", "runtime")):
            path = os.path.join(home, sub)
            os.makedirs(path, mode=0o700, exist_ok=True)
            env[var] = path
        env.pop(INNER, None)
        env.update(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        print(f"starting {self.binary} with settings under {home}")
        self.process = subprocess.Popen([self.binary, "--assets", FIXTURE], env=env)
        self.app = self.wait("the application on the bus", self.find_app)
        # Reads go to the application each time: a cached tree would miss changes
        # whose events nobody dispatches here.
        self.atspi.Accessible.set_cache_mask(self.app, self.atspi.Cache.NONE)
        # Qt sends a child's removal only to those who also listen to state changes. One
        # listener hears every start of the application.
        if not hasattr(self, "listener"):
            self.listener = self.atspi.EventListener.new(self.hear)
            for event in ("object:children-changed", "object:state-changed:showing",
                          "object:property-change:accessible-name"):
                self.listener.register(event)

    def hear(self, event):
        child = event.any_data if event.type.startswith("object:children-changed") else None
        target = child if isinstance(child, self.atspi.Accessible) else event.source
        self.heard.append((event.type, target.path if target else None, event.detail1))
        if event.type == "object:state-changed:showing" and event.detail1 == 1 and target:
            try:
                focused = target.get_state_set().contains(self.atspi.StateType.FOCUSED)
                self.heard_shown.append((target.get_role(), target.get_name() or "", focused))
            except Exception:  # gone before it could be read
                pass

    def ancestry(self, node):
        """The paths of an object and of all that hold it, below the window."""
        paths = []
        acc = node.acc
        while acc is not None and acc.path != self.app.path:
            paths.append(acc.path)
            acc = acc.parent
        return paths[:-1]

    def check_told(self, covered, went):
        """Each covered object, or one that holds it, was announced gone from the tree (went)
        or back in it, and no longer showing or showing again."""
        change = "object:children-changed:" + ("remove" if went else "add")
        told = {path for kind, path, _ in self.heard if kind == change}
        shown = {path for kind, path, detail in self.heard
                 if kind == "object:state-changed:showing" and detail == (0 if went else 1)}
        for name, paths in covered:
            self.check(told.intersection(paths), f"'{name}' was not announced {change}")
            self.check(shown.intersection(paths),
                       f"'{name}' was not announced {'hidden' if went else 'shown'}")
        print(f"  checked: {change} and showing heard for {len(covered)} objects")

    def stop_app(self):
        """Ends the application as the desktop does when the session ends: it keeps what it
        saves."""
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def find_app(self):
        if self.process.poll() is not None:
            raise WalkFailed(f"the application ended with status {self.process.returncode} "
                             "before it appeared on the accessibility bus")
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == self.app_name and app.childCount > 0:
                return app
        return None

    # --- reading the tree ----------------------------------------------------

    def take_events(self):
        """Hands the events that arrived to hear()."""
        context = self.glib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def snapshot(self):
        """Every object under the application, read now."""
        self.take_events()
        nodes = []
        stack = [(self.app, ())]
        while stack:
            acc, inside = stack.pop()
            try:
                node = Node(acc, self.pyatspi, inside)
                children = [acc.getChildAtIndex(i) for i in range(acc.childCount)]
            except Exception:  # an object that went away while it was read
                continue
            nodes.append(node)
            if node.role == self.pyatspi.ROLE_DIALOG:
                inside = inside + (node.name,)
            stack.extend((child, inside) for child in reversed(children) if child is not None)
        return nodes

    def wait(self, what, probe, timeout=WAIT, show_tree=True):
        """Polls probe() until it gives something, or fails naming the screen and what."""
        deadline = time.monotonic() + timeout
        while True:
            found = probe()
            if found:
                return found
            if time.monotonic() > deadline:
                if show_tree:
                    self.print_tree()
                raise WalkFailed(f"{self.screen}: {what} did not appear within {timeout:.0f} s")
            time.sleep(POLL)

    def wait_nodes(self, what, condition, timeout=WAIT):
        """Waits for a snapshot in which condition(nodes) holds, and returns it."""
        def probe():
            nodes = self.snapshot()
            return nodes if condition(nodes) else None
        return self.wait(what, probe, timeout)

    def print_tree(self):
        """What a screen reader had at hand when a wait failed."""
        print(f"  {self.screen}: the showing objects were:")
        for node in self.snapshot():
            if node.showing and node.role_name not in ("filler", "panel", "unknown"):
                print(f"    {node} {node.actions} {'focused' if node.focused else ''}")

    @staticmethod
    def find(nodes, role, name=None, showing=True):
        """The objects of a role (or any of a set of roles) and, if given, a name."""
        roles = role if isinstance(role, (set, frozenset, tuple)) else (role,)
        return [n for n in nodes if n.role in roles and (name is None or n.name == name)
                and (n.showing or not showing)]

    def one(self, nodes, role, name):
        found = self.find(nodes, role, name)
        if not found:
            raise WalkFailed(f"{self.screen}: no showing {self.role_label(role)} '{name}'")
        return found[0]

    def role_label(self, role):
        if isinstance(role, (set, frozenset, tuple)):
            return "text"
        return str(role).replace("ROLE_", "").lower()

    # --- acting --------------------------------------------------------------

    def press(self, node):
        """Calls the action named "Press", wherever it stands in the list."""
        if "Press" not in node.actions:
            raise WalkFailed(f"{self.screen}: {node} offers no \"Press\" (actions: {node.actions})")
        print(f"  press {node}")
        action = node.acc.queryAction()
        action.doAction(node.actions.index("Press"))

    def focus(self, node):
        """Moves focus the way a screen reader does; returns whether the item took it."""
        try:
            return bool(node.acc.queryComponent().grabFocus())
        except Exception:
            return False

    # --- checks ----------------------------------------------------------------

    def check(self, ok, message):
        if not ok:
            self.failures.append(f"{self.screen}: {message}")
            print(f"  FAIL {message}")
        return ok

    def settled(self, focus=None, timeout=WAIT):
        """A page takes focus once its transition ends: waits for that, then reads it."""
        def probe():
            nodes = self.snapshot()
            focused = self.focus_chain(nodes)
            if focused and (focus is None or focused[-1].name == focus):
                return nodes
            return None
        try:
            return self.wait("focus", probe, timeout, show_tree=False)
        except WalkFailed:
            return self.snapshot()  # check_screen names what is wrong

    @staticmethod
    def focus_chain(nodes):
        """The named objects that hold focus, outermost first: a page is a focus scope and
        holds focus with the control inside it, so the control is the last."""
        return [n for n in nodes if n.focused and n.name and n.showing]

    def check_screen(self, nodes, covered=(), focus=None):
        """What every screen owes a screen reader."""
        nodes = self.settled(focus) or nodes
        if os.environ.get("BUS_WALK_TREE"):
            self.print_tree()
        for role, name in covered:
            left = self.find(nodes, role, name)
            self.check(not left, f"{self.role_label(role)} '{name}' of a covered page is still offered")
        print(f"  checked: nothing of the covered page(s) offered ({len(covered)} objects looked for)")

        focused = self.focus_chain(nodes)
        if self.check(focused, "nothing named has focus"):
            print(f"  checked: focus on {focused[-1]}")
        if focus is not None and focused:
            self.check(focused[-1].name == focus,
                       f"focus should have come back to '{focus}', it is on {focused[-1]}")

        pressables = [n for n in nodes if n.showing and n.role in
                      (self.pyatspi.ROLE_PUSH_BUTTON, self.pyatspi.ROLE_LIST_ITEM)]
        # A list item without any action is a row to read, not to press.
        for node in pressables:
            if node.role == self.pyatspi.ROLE_LIST_ITEM and not node.actions:
                continue
            self.check(node.actions[:1] == ["Press"],
                       f"{node} offers {node.actions}: \"Press\" is not its first action")
        for node in nodes:
            if node.showing and len(set(node.actions)) != len(node.actions):
                self.check(False, f"{node} lists an action twice: {node.actions}")
        for node in nodes:
            if node.showing and node.role == self.pyatspi.ROLE_RADIO_BUTTON:
                self.check("Press" in node.actions, f"{node} offers no \"Press\": {node.actions}")
        unnamed = [n for n in nodes if n.showing and not n.name and n.role in
                   (self.pyatspi.ROLE_SCROLL_BAR, self.pyatspi.ROLE_UNKNOWN)]
        self.check(not unnamed, f"unnamed objects in the tree: {unnamed}")
        print(f"  checked: actions of {len(pressables)} buttons and list items, "
              "no action twice, no unnamed scroll bars")

    def title(self, nodes, name):
        self.one(nodes, self.pyatspi.ROLE_HEADING, name)
        print(f"  checked: heading '{name}'")

    def enter(self, screen):
        self.screen = screen
        print(f"\n== {screen}")

    # --- the walk --------------------------------------------------------------

    def walk(self):
        P = self.pyatspi
        heading = P.ROLE_HEADING
        button = P.ROLE_PUSH_BUTTON
        # The category and quiz cards are buttons; a history entry is a list item.
        item = entry_role = P.ROLE_LIST_ITEM

        def cards(ns):
            return [n for n in self.find(ns, button) if n.name != T("Back")]
        home_names = [T(name) for name in HOME_BUTTONS]
        home_buttons = [(button, name) for name in home_names + [T("Menu")]]
        drawer_entries = [T(name) for name in DRAWER_ENTRIES]
        categories_title, quizzes_title = T("المحاور"), T("التمارين")
        history_title = T("Quiz History")

        self.enter("splash")
        nodes = self.wait_nodes("the heading 'Brainhop' (the logo)",
                                lambda ns: self.find(ns, heading, "Brainhop"))
        self.check(not self.find(nodes, button), "the splash offers buttons: "
                   f"{self.find(nodes, button)} (it was already gone?)")
        print("  checked: heading 'Brainhop', no buttons")

        self.enter("home")
        nodes = self.wait_nodes("the buttons " + ", ".join(home_names) + " and 'Menu'",
                                lambda ns: all(self.find(ns, r, n) for r, n in home_buttons))
        self.title(nodes, "Brainhop")
        told = [n for n in nodes if n.showing and "F10" in n.description]
        if self.check(told, "nothing on home tells of the F10 key"):
            print(f"  checked: {told[0]} tells of F10: '{told[0].description}'")
        self.check_screen(nodes)

        self.enter("drawer")
        self.press(self.one(nodes, button, T("Menu")))
        drawer = T("Navigation drawer")
        def drawer_open(ns):
            inside = [n for n in ns if drawer in n.inside and n.showing]
            return (self.find(ns, P.ROLE_DIALOG, drawer)
                    and all(self.find(ns, item, n) for n in drawer_entries)
                    and any(n.role == heading and n.name == "Brainhop" for n in inside)
                    and any(n.role in self.TEXT_ROLES and n.name == T("Version: 1.00")
                            for n in inside))
        nodes = self.wait_nodes("a dialog 'Navigation drawer' holding the heading 'Brainhop', "
                                "the text 'Version: 1.00' and the entries", drawer_open)
        print("  checked: drawer named, heading 'Brainhop' and 'Version: 1.00' inside it")
        # Home lies under the modal drawer: none of its buttons may be reachable.
        self.check_screen(nodes, covered=home_buttons)

        self.enter("About over the drawer")
        self.press(self.one(nodes, item, T("About")))
        nodes = self.wait_nodes("a dialog 'About us' holding 'Ok'", lambda ns: any(
            n.role == button and n.name == T("Ok") and T("About us") in n.inside
            for n in self.find(ns, button)))
        entries = [(item, name) for name in drawer_entries]
        self.check_screen(nodes, covered=home_buttons + entries, focus=T("Ok"))
        self.press(self.one(nodes, button, T("Ok")))
        self.enter("drawer after About")
        nodes = self.wait_nodes("the drawer's entries with the dialog gone", lambda ns: all(
            self.find(ns, r, n) for r, n in entries) and not self.find(ns, button, T("Ok")))
        self.check_screen(nodes, covered=home_buttons, focus=T("Home"))
        self.press(self.one(nodes, item, T("Home")))

        self.enter("home again (a fresh one, drawer closed)")
        nodes = self.wait_nodes("the home buttons with the drawer closed",
                                lambda ns: all(self.find(ns, r, n) for r, n in home_buttons)
                                and not self.find(ns, P.ROLE_DIALOG, drawer))
        self.check_screen(nodes)
        opener = self.one(nodes, button, home_names[0])
        home_focus = home_names[0] if self.focus(opener) else None
        home_objects = [(name, self.ancestry(self.one(nodes, button, name)))
                        for name in home_names]
        self.heard.clear()
        self.press(opener)

        self.enter("categories")
        nodes = self.wait_nodes("the heading 'المحاور' and a category",
                                lambda ns: self.find(ns, heading, categories_title) and cards(ns))
        self.title(nodes, categories_title)
        self.check_screen(nodes, covered=home_buttons + [(heading, "Brainhop")])
        self.check_told(home_objects, went=True)
        self.check_back_side(nodes)
        category = cards(nodes)[0]
        category_focus = category.name if self.focus(category) else None
        self.press(category)

        self.enter(f"quizzes of '{category.name}'")
        nodes = self.wait_nodes("the heading 'التمارين' and a quiz",
                                lambda ns: self.find(ns, heading, quizzes_title) and cards(ns))
        self.title(nodes, quizzes_title)
        self.check_screen(nodes, covered=[(heading, categories_title), (button, category.name)])
        quiz = self.one(nodes, button, LONG_QUIZ)
        quiz_focus = quiz.name if self.focus(quiz) else None
        self.press(quiz)

        self.enter(f"quiz '{quiz.name}'")
        # The first question is passed over with "Next": a miss for the review to practise.
        asked, answered = self.play(covered=[(heading, quizzes_title), (button, quiz.name)],
                                    skip_first=True)

        self.enter("result")
        nodes = self.wait_nodes("the result message and score",
                                lambda ns: self.result_texts(ns) is not None)
        message, score = self.result_texts(nodes)
        print(f"  checked: message '{message}' and score '{score}' as text")
        self.check(int(SCORE_TEXT.match(score).group(2)) == asked,
                   f"score '{score}' does not count the {asked} questions asked")
        self.check(self.ticked, "no question asked to tick all that apply")
        self.check_screen(nodes, covered=[(button, T("Next")), (button, T("Cancel")),
                                          (P.ROLE_RADIO_BUTTON, None)])
        self.press(self.one(nodes, button, T("History")))

        self.enter("history")
        nodes = self.wait_nodes("the heading 'Quiz History' and an entry",
                                lambda ns: self.find(ns, heading, history_title)
                                and self.find(ns, entry_role))
        self.title(nodes, history_title)
        entry = self.find(nodes, entry_role)[0]
        self.check(entry.name == quiz.name and (T("Score: ") + score) in entry.description,
                   f"the newest entry is {entry} '{entry.description}', not the attempt just "
                   f"played ('{quiz.name}', Score: {score})")
        print(f"  checked: newest entry {entry} with 'Score: {score}'")
        self.check_screen(nodes, covered=[(self.TEXT_ROLES, message),
                                          (button, T("Close")), (button, T("Correction"))])
        nodes = self.review(nodes, asked, answered, score)

        # Back down the stack: each screen takes focus back where it was left.
        for screen, title, focus in (("quizzes again", quizzes_title, quiz_focus),
                                     ("categories again", categories_title, category_focus)):
            self.press(self.one(nodes, button, T("Back")))
            self.enter(screen)
            nodes = self.wait_nodes(f"the heading '{title}'",
                                    lambda ns: self.find(ns, heading, title)
                                    and not self.find(ns, heading, history_title))
            self.check_screen(nodes, focus=focus)
            nodes = self.snapshot()
        self.heard.clear()
        self.press(self.one(nodes, button, T("Back")))
        self.enter("home, back from the categories")
        nodes = self.wait_nodes("the home buttons",
                                lambda ns: all(self.find(ns, r, n) for r, n in home_buttons))
        self.check_screen(nodes, covered=[(heading, categories_title)], focus=home_focus)
        self.check_told(home_objects, went=False)

        # The misses of the quiz and of its practice round are remembered, not yet due.
        self.enter("drawer, nothing due yet")
        self.press(self.one(nodes, button, T("Menu")))
        nodes = self.wait_nodes("the review entry saying when the next questions are", lambda ns: [
            n for n in self.find(ns, item) if review_entry(n.name)[0]
            and nothing_due(n.description)])
        review = [n for n in self.find(nodes, item) if review_entry(n.name)[0]][0]
        print(f"  checked: {review} says '{review.description}'")
        entries = sorted(self.find(nodes, item), key=lambda n: n.acc.queryComponent()
                         .getExtents(self.pyatspi.DESKTOP_COORDS).y)
        names = [n.name for n in entries]
        self.check(names.index(review.name) == names.index(T("Progress")) + 1,
                   f"the review entry does not come right after 'Progress': {names}")
        self.press(self.one(nodes, item, T("Home")))

        self.walk_settings(category.name, home_buttons)
        self.walk_due_review(home_buttons)

    # --- the language ----------------------------------------------------------------

    def choose_language(self):
        """Chooses the walk's language on the settings screen, as shipped until then; the
        screen speaks it at once. The texts looked for from then on are the catalogue's."""
        global T
        P = self.pyatspi
        name, catalogue = LANGUAGES[self.language]
        self.enter(f"settings, to choose '{name}'")
        self.wait_nodes("the home buttons", lambda ns: self.find(ns, P.ROLE_PUSH_BUTTON, "Menu"))
        nodes = self.open_settings([(P.ROLE_PUSH_BUTTON, T(n)) for n in HOME_BUTTONS])
        # Below the other choices: reached by its action whether it shows or not.
        choice = [n for n in self.find(nodes, P.ROLE_RADIO_BUTTON, name, showing=False)]
        if not choice:
            raise WalkFailed(f"{self.screen}: no choice '{name}'")
        self.press(choice[0])
        T = Catalogue(catalogue)
        nodes = self.wait_nodes(f"'{name}' checked and the heading '{T('Settings')}'", lambda ns: (
            any(n.checked for n in self.find(ns, P.ROLE_RADIO_BUTTON, name, showing=False))
            and self.find(ns, P.ROLE_HEADING, T("Settings"))))
        print(f"  checked: '{name}' chosen, the screen's heading is '{T('Settings')}' at once")

    def check_back_side(self, nodes):
        """The back button stands where the reading starts: at the right in Arabic."""
        P = self.pyatspi
        back = self.one(nodes, P.ROLE_PUSH_BUTTON, T("Back"))
        frame = self.app.getChildAtIndex(0).queryComponent().getExtents(P.DESKTOP_COORDS)
        place = back.acc.queryComponent().getExtents(P.DESKTOP_COORDS)
        middle = place.x + place.width / 2 - frame.x
        on_the_right = middle > frame.width / 2
        self.check(on_the_right == (self.language == "ar"),
                   f"'Back' stands at {middle:.0f} of a window {frame.width} wide")
        print(f"  checked: 'Back' on the {'right' if on_the_right else 'left'}")

    # --- the questions due for review ----------------------------------------------

    def walk_due_review(self, home_buttons):
        """The drawer's review entry, asked until the question missed last is due: a round
        of it with its time and its answer shown, whose result says it is not in the history,
        which still holds one entry."""
        P = self.pyatspi
        button, item = P.ROLE_PUSH_BUTTON, P.ROLE_LIST_ITEM
        self.enter("drawer, until a question is due")
        nodes = self.wait_nodes("the home buttons",
                                lambda ns: all(self.find(ns, r, n) for r, n in home_buttons))
        self.press(self.one(nodes, button, T("Menu")))

        # Each press asks again; once one is due, it opens the round.
        deadline = time.monotonic() + REVIEW_STEP + WAIT
        said = []
        while True:
            nodes = self.snapshot()
            if self.question(nodes) is not None:
                break
            entries = [n for n in self.find(nodes, item) if review_entry(n.name)[0]]
            if entries:
                said.append((entries[0].name, entries[0].description))
                self.press(entries[0])
            if time.monotonic() > deadline:
                raise WalkFailed(f"{self.screen}: no question came due; the entry said {said[-3:]}")
            time.sleep(2)
        due = [review_entry(name)[1] for name, _ in said if review_entry(name)[1] is not None]
        print(f"  checked: the entry said {said[0]} first and {said[-1]} last")

        self.enter("round of review")
        nodes = self.settled() or nodes
        prefix = T("Review · %1").replace("%1", "")
        panes = [n for n in nodes if n.showing and n.description.startswith(prefix)
                 and question_number().match(n.description[len(prefix):])]
        if self.check(panes, "no pane tells 'Review · Question 1 of N'"):
            number = question_number().match(panes[0].description[len(prefix):])
            self.check(number and number.group("a1") == "1"
                       and (not due or int(number.group("a2")) == min(due[-1], 20)),
                       f"the round says '{panes[0].description}' after the entry said {said[-1]}")
            self.check(panes[0].name == LONG_QUIZ,
                       f"the round is named '{panes[0].name}', not its question's quiz")
            print(f"  checked: {panes[0]} says '{panes[0].description}'")
        first = self.question(nodes)
        self.check(first in self.durations, f"'{first}' is not a question of the fixture")
        bars = self.find(nodes, P.ROLE_PROGRESS_BAR)
        read = bars and time_bar_text().match(bars[0].description)
        self.check(read and int(read.group("a2")) == self.durations.get(first),
                   f"the time bar reads '{bars and bars[0].description}' for '{first}'")
        # Each answer is shown after its question, as in a practice round.
        self.answers_read.clear()
        asked, _ = self.play(covered=[(item, T("Progress")), (item, T("Settings"))])
        self.check(len(self.answers_read) == asked,
                   f"{len(self.answers_read)} answers shown for {asked} questions reviewed")
        print(f"  checked: {asked} questions reviewed, each answer heard after it")

        self.enter("result of the review")
        nodes = self.wait_nodes("the result with its review line", lambda ns: (
            self.result_texts(ns) is not None
            and any(n.name == T("Review of due questions: not added to the history") for n in ns
                    if n.role in self.TEXT_ROLES and n.showing)))
        print("  checked: the result says it was a review, not added to the history")
        self.press(self.one(nodes, button, T("History")))
        self.enter("history after the review")
        nodes = self.wait_nodes("the heading 'Quiz History' and its entries", lambda ns: (
            self.find(ns, P.ROLE_HEADING, T("Quiz History")) and self.find(ns, item)))
        self.check(len(self.find(nodes, item)) == 1,
                   "the review was added to the history: "
                   f"{[n.name for n in self.find(nodes, item)]}")
        print("  checked: still one entry in the history")

    # --- the settings and what they do to a quiz -------------------------------

    def open_settings(self, home_buttons):
        """From home, its drawer open or not: the drawer's "Settings"; returns the screen's
        nodes."""
        P = self.pyatspi
        settings = T("Settings")
        nodes = self.wait_nodes("the home buttons or the drawer", lambda ns: (
            all(self.find(ns, r, n) for r, n in home_buttons)
            or self.find(ns, P.ROLE_LIST_ITEM, settings)))
        if not self.find(nodes, P.ROLE_LIST_ITEM, settings):
            self.press(self.one(nodes, P.ROLE_PUSH_BUTTON, T("Menu")))
        nodes = self.wait_nodes("the drawer's 'Settings'",
                                lambda ns: self.find(ns, P.ROLE_LIST_ITEM, settings))
        self.press(self.one(nodes, P.ROLE_LIST_ITEM, settings))
        self.enter("settings")
        choices = [T(n) for n in TIME_CHOICES] + list(ZOOM_CHOICES)
        return self.wait_nodes("the heading 'Settings' and its choices", lambda ns: (
            self.find(ns, P.ROLE_HEADING, settings)
            and all(self.find(ns, P.ROLE_RADIO_BUTTON, n) for n in choices)
            and self.find(ns, P.ROLE_CHECK_BOX, T("Announce the last 10 seconds"))))

    def choose(self, nodes, source):
        """Presses a radio button of the settings screen and waits until it is checked."""
        P = self.pyatspi
        name = T(source)
        self.press(self.one(nodes, P.ROLE_RADIO_BUTTON, name))
        nodes = self.wait_nodes(f"'{name}' checked", lambda ns: any(
            n.checked for n in self.find(ns, P.ROLE_RADIO_BUTTON, name)))
        others = [n for n in self.find(nodes, P.ROLE_RADIO_BUTTON)
                  if n.checked and n.name in [T(c) for c in TIME_CHOICES] and n.name != name]
        self.check(not others, f"'{name}' and {others} are checked together")
        print(f"  checked: '{name}' is the one time choice checked")
        return nodes

    def leave_settings(self, nodes, home_buttons):
        """Back from the settings screen to home, whose drawer the settings closed, then the
        drawer's "Quiz Category" to the quiz."""
        P = self.pyatspi
        self.press(self.one(nodes, P.ROLE_PUSH_BUTTON, T("Back")))
        nodes = self.wait_nodes("the home buttons", lambda ns: (
            all(self.find(ns, r, n) for r, n in home_buttons)
            and not self.find(ns, P.ROLE_HEADING, T("Settings"))))
        self.check(not self.find(nodes, P.ROLE_DIALOG, T("Navigation drawer")),
                   "the drawer opened again after the screen it opened")
        self.press(self.one(nodes, P.ROLE_PUSH_BUTTON, T("Menu")))
        nodes = self.wait_nodes("the drawer's 'Quiz Category'",
                                lambda ns: self.find(ns, P.ROLE_LIST_ITEM, T("Quiz Category")))
        self.press(self.one(nodes, P.ROLE_LIST_ITEM, T("Quiz Category")))

    def open_quiz(self, category, quiz):
        P = self.pyatspi
        nodes = self.wait_nodes(f"the category '{category}'",
                                lambda ns: self.find(ns, P.ROLE_PUSH_BUTTON, category))
        self.press(self.one(nodes, P.ROLE_PUSH_BUTTON, category))
        nodes = self.wait_nodes(f"the quiz '{quiz}'",
                                lambda ns: self.find(ns, P.ROLE_PUSH_BUTTON, quiz))
        self.heard.clear()
        self.press(self.one(nodes, P.ROLE_PUSH_BUTTON, quiz))
        self.enter(f"quiz '{quiz}' again")
        return self.wait_nodes("a question", lambda ns: self.question(ns) is not None)

    def back_home(self, nodes):
        """Cancel, then back from the quizzes and the categories to home."""
        P = self.pyatspi
        self.press(self.one(nodes, P.ROLE_PUSH_BUTTON, T("Cancel")))
        for title in (T("التمارين"), T("المحاور")):
            nodes = self.wait_nodes(f"the heading '{title}'",
                                    lambda ns: self.find(ns, P.ROLE_HEADING, title))
            self.press(self.one(nodes, P.ROLE_PUSH_BUTTON, T("Back")))

    def walk_settings(self, category, home_buttons):
        """Each time choice played on the quiz whose first question is short."""
        P = self.pyatspi
        quiz = SHORT_QUIZ
        self.enter("home, to the settings")
        nodes = self.open_settings(home_buttons)
        self.title(nodes, T("Settings"))
        checked = [n.name for n in self.find(nodes, P.ROLE_RADIO_BUTTON) if n.checked]
        defaults = [T("As the quiz sets"), T("In practice rounds"), "100%"]
        self.check(checked == defaults, f"the defaults are not the ones checked: {checked}")
        self.check(self.one(nodes, P.ROLE_CHECK_BOX, T("Announce the last 10 seconds")).checked,
                   "'Announce the last 10 seconds' is not checked by default")
        self.check_screen(nodes)
        nodes = self.choose(nodes, "No time limit")
        self.leave_settings(nodes, home_buttons)

        nodes = self.open_quiz(category, quiz)
        shown = self.question(nodes)
        self.check(not self.find(nodes, P.ROLE_PROGRESS_BAR), "a time bar is shown with no limit")
        self.check(any(n.name == T("No time limit") for n in self.find(nodes, self.TEXT_ROLES)),
                   "the words 'No time limit' are not there")
        panes = [n for n in nodes if n.showing and question_number().match(n.description)]
        if self.check(panes, "no pane tells 'Question 1 of N'"):
            self.check(question_number().match(panes[0].description).group("a1") == "1",
                       f"the pane says '{panes[0].description}' on the first question")
            print(f"  checked: {panes[0]} says '{panes[0].description}'")
        duration = self.durations.get(shown)
        if self.check(duration, f"'{shown}' is not a question of the fixture"):
            # A question that waits is seen only by letting its own time pass.
            print(f"  waiting {duration + 2} s, past the question's {duration} s")
            time.sleep(duration + 2)
            nodes = self.snapshot()
            self.check(self.question(nodes) == shown,
                       f"'{shown}' gave way to '{self.question(nodes)}' with no time limit")
            print(f"  checked: '{shown}' still waits after {duration + 2} s")
        self.back_home(nodes)

        self.enter("home, to the settings again")
        nodes = self.open_settings(home_buttons)
        nodes = self.choose(nodes, "Ten times the time")
        self.leave_settings(nodes, home_buttons)
        nodes = self.open_quiz(category, quiz)
        nodes = self.wait_nodes("the time bar", lambda ns: self.find(ns, P.ROLE_PROGRESS_BAR))
        shown = self.question(nodes)
        bar = self.find(nodes, P.ROLE_PROGRESS_BAR)[0]
        read = time_bar_text().match(bar.description)
        expected = self.durations.get(shown)
        self.check(read and expected and int(read.group("a2")) == 10 * expected,
                   f"the time bar reads '{bar.description}' for '{shown}' of {expected} s")
        print(f"  checked: time bar '{bar.description}' for a question of {expected} s")
        self.back_home(nodes)

        self.enter("home, back to the quiz's own time")
        nodes = self.open_settings(home_buttons)
        nodes = self.choose(nodes, "As the quiz sets")
        self.leave_settings(nodes, home_buttons)
        self.heard_shown.clear()
        nodes = self.open_quiz(category, quiz)
        shown = self.question(nodes)
        duration = self.durations.get(shown) or 0
        if not self.check(duration > 10, f"'{shown}' has {duration} s: no last seconds to hear"):
            self.back_home(nodes)
            return
        # A screen reader hears a notification appear, without focus moving to it. It is
        # heard as it comes, whatever the time a read of the whole tree takes.
        def heard_notice():
            self.take_events()
            return [(role, focused) for role, name, focused in self.heard_shown
                    if name == T("%1 seconds left").replace("%1", "10")]
        heard = self.wait("the notification '10 seconds left' announced shown", heard_notice,
                          timeout=duration + WAIT)
        self.check(any(role == self.atspi.Role.NOTIFICATION for role, _ in heard),
                   f"'10 seconds left' was announced with the roles {[r for r, _ in heard]}, "
                   "not as a notification")
        self.check(not any(focused for _, focused in heard), "the notification took focus")
        print("  checked: notification '10 seconds left' announced shown, focus stays where "
              "it was")
        # The short question may have run out meanwhile; the next one waits for "Cancel".
        nodes = self.wait_nodes("'Cancel'",
                                lambda ns: self.find(ns, P.ROLE_PUSH_BUTTON, T("Cancel")))
        self.back_home(nodes)

    def review(self, nodes, asked, answered, score):
        """History → Review → Practise → its result → its "History"; returns the history's nodes."""
        P = self.pyatspi
        heading, button, item = P.ROLE_HEADING, P.ROLE_PUSH_BUTTON, P.ROLE_LIST_ITEM
        review, history = T("Review"), T("Quiz History")
        self.press(self.one(nodes, button, review))

        self.enter("review")
        # Every row of the list is a question of the attempt, in one sentence.
        def rows(ns):
            return self.find(ns, item)
        nodes = self.wait_nodes("the heading 'Review' and a row per question",
                                lambda ns: self.find(ns, heading, review) and rows(ns))
        self.title(nodes, review)
        shown = rows(nodes)
        self.check(review_row(shown[0].name) == ("skipped", "1"),
                   f"the first row does not tell the question passed over: '{shown[0].name}'")
        for row in shown:
            self.check(review_row(row.name),
                       f"a row is not one sentence with the correct answer: '{row.name}'")
        print(f"  checked: {len(shown)} rows showing, the first '{shown[0].name}'")
        missed_ones = T.pattern("Practise the %n missed questions")
        practise = [n for n in self.find(nodes, button) if missed_ones.match(n.name)
                    or n.name == T("Practise the missed question")]
        if not self.check(practise, "no button 'Practise the N missed questions'"):
            return nodes
        print(f"  checked: button '{practise[0].name}'")
        self.check_screen(nodes, covered=[(heading, history), (button, T("Start Again"))])
        self.press(practise[0])

        self.enter("practice round")
        self.answers_read.clear()
        practised, _ = self.play(covered=[(heading, review), (button, practise[0].name)])
        # Each answer is shown before the next question, with the file's explanations.
        self.check(len(self.answers_read) == practised,
                   f"{len(self.answers_read)} answers shown for {practised} questions practised")
        self.check(any(PRACTICE_EXPLANATION in said for said in self.answers_read),
                   f"the explanation '{PRACTICE_EXPLANATION}' was not heard: {self.answers_read}")
        missed = missed_ones.match(practise[0].name)
        expected = int(missed.group("n")) if missed else 1
        self.check(practised == expected,
                   f"the practice round asked {practised} questions, not the {expected} missed")
        self.enter("practice result")
        nodes = self.wait_nodes("the result with its practice line", lambda ns: (
            self.result_texts(ns) is not None
            and any(n.name == T("Practice round of missed questions: not added to the history")
                    for n in ns if n.role in self.TEXT_ROLES and n.showing)))
        print(f"  checked: the result says it was practice, {practised} questions")
        # Back to the history the review was opened from: the walk goes on down from it.
        self.press(self.one(nodes, button, T("History")))
        self.enter("history again")
        nodes = self.wait_nodes("the heading 'Quiz History' and one entry", lambda ns: (
            self.find(ns, heading, history) and not self.find(ns, heading, review)))
        entries = [n for n in self.find(nodes, item) if (T("Score: ") + score) in n.description]
        self.check(len(self.find(nodes, item)) == 1 and entries,
                   "the practice round was added to the history: "
                   f"{[n.description for n in self.find(nodes, item)]}")
        print("  checked: still one entry, the attempt's own")
        return nodes

    def result_texts(self, nodes):
        texts = [n.name for n in nodes if n.role in self.TEXT_ROLES and n.showing]
        messages = [t for t in texts if t in [T(m) for m in RESULT_MESSAGES]]
        scores = [t for t in texts if SCORE_TEXT.match(t)]
        return (messages[0], scores[0]) if messages and scores else None

    def options(self, nodes):
        """The options of the question shown: radio buttons, or check boxes when all that
        apply are to be ticked."""
        P = self.pyatspi
        return self.find(nodes, P.ROLE_RADIO_BUTTON) or self.find(nodes, P.ROLE_CHECK_BOX)

    def question(self, nodes):
        """The text of the question shown; None until it and its options are there.
        The options are rebuilt one by one, so they do not tell questions apart."""
        options = self.options(nodes)
        texts = [n.name for n in nodes if n.role in self.TEXT_ROLES and n.showing
                 and n.name and not seconds_text().match(n.name)]
        return texts[0] if options and texts else None

    def tick_all_that_apply(self, nodes, key):
        """Ticks the first two check boxes through "Press", each waited for until checked."""
        P = self.pyatspi
        for at in range(2):
            box = self.find(nodes, P.ROLE_CHECK_BOX)[at]
            self.press(box)
            nodes = self.wait_nodes(f"check box {at + 1} ticked", lambda ns: (
                self.question(ns) == key and len(self.find(ns, P.ROLE_CHECK_BOX)) > at
                and self.find(ns, P.ROLE_CHECK_BOX)[at].checked))
        ticked = [n.name for n in self.find(nodes, P.ROLE_CHECK_BOX) if n.checked]
        self.check(len(ticked) == 2, f"two check boxes pressed, {ticked} ticked")
        self.ticked.append(key)
        print(f"  checked: check boxes {ticked} ticked through 'Press'")
        return nodes

    def leave_question(self, nodes, key):
        """Presses "Next", unless the answer is shown already; an answer shown is read, as
        a screen reader hears it appear, and left with "Continue"."""
        P = self.pyatspi
        button = P.ROLE_PUSH_BUTTON
        carry_on = T("Continue")
        if not self.find(nodes, button, carry_on):
            try:
                self.press(self.one(nodes, button, T("Next")))
            except WalkFailed:
                raise
            except Exception as error:  # the attempt may have ended meanwhile
                print(f"  'Next' went away: {error}")
                return
            nodes = self.wait_nodes("the answer shown, the next question or the result",
                                    lambda ns: (self.result_texts(ns) is not None
                                                or self.question(ns) != key
                                                or self.find(ns, button, carry_on)))
        if not self.find(nodes, button, carry_on):
            return
        notes = [n.name for n in self.find(nodes, P.ROLE_NOTIFICATION) if n.name]
        correct = [T(source).split("%1")[0] for source in
                   ("Correct answer: %1", "Correct answers: %1",
                    "This question has no correct option")]
        if self.check(notes and any(said in notes[0] for said in correct),
                      f"the answer shown is told as {notes}, with no correct answer"):
            self.answers_read.append(notes[0])
            print(f"  checked: the answer shown is heard: '{notes[0]}'")
        self.press(self.one(nodes, button, carry_on))

    def play(self, covered, skip_first=False):
        """Answers every question with its first option and "Next", the first one only with
        "Next" when told; returns how many were asked and how many answered."""
        P = self.pyatspi
        answered = 0
        asked = 0
        key = None
        while True:
            # A question is there once its text and its options are.
            nodes = self.wait_nodes("the next question or the result", lambda ns: (
                self.result_texts(ns) is not None
                or (self.question(ns) is not None and self.question(ns) != key)))
            if self.result_texts(nodes) is not None:
                return asked, answered
            if answered == 0:
                self.check_screen(nodes, covered=covered)
                nodes = self.snapshot()
                bars = self.find(nodes, P.ROLE_PROGRESS_BAR)
                self.check(bars and time_bar_text().match(bars[0].description),
                           f"the time bar does not read its time: {bars and bars[0].description}")
                if bars:
                    print(f"  checked: time bar '{bars[0].description}'")
            key = self.question(nodes)
            bars = self.find(nodes, P.ROLE_PROGRESS_BAR)
            read = bars and time_bar_text().match(bars[0].description)
            if read:
                self.check(int(read.group("a2")) == self.durations.get(key),
                           f"the time bar reads '{bars[0].description}' for '{key}' of "
                           f"{self.durations.get(key)} s")
            if skip_first and asked == 0:
                asked += 1
                print(f"  question 1: '{key}', passed over")
                self.press(self.one(nodes, P.ROLE_PUSH_BUTTON, T("Next")))
                continue
            if self.find(nodes, P.ROLE_CHECK_BOX):
                answered += 1
                asked += 1
                print(f"  question {asked}: '{key}', all that apply")
                nodes = self.tick_all_that_apply(nodes, key)
                self.leave_question(nodes, key)
                continue
            option = self.find(nodes, P.ROLE_RADIO_BUTTON)[0]
            try:
                self.press(option)
            except WalkFailed:
                raise
            except Exception as error:  # rebuilt while it was pressed: read again
                print(f"  {option} went away: {error}")
                key = None
                continue
            answered += 1
            asked += 1
            print(f"  question {asked}: '{key}'")
            # Checked, or the answer shown in the options' place.
            nodes = self.wait_nodes("the pressed option checked", lambda ns: (
                self.result_texts(ns) is not None
                or self.find(ns, P.ROLE_PUSH_BUTTON, T("Continue"))
                or self.question(ns) != key
                or self.find(ns, P.ROLE_RADIO_BUTTON)[0].checked))
            if (self.question(nodes) == key
                    or self.find(nodes, P.ROLE_PUSH_BUTTON, T("Continue"))):
                self.leave_question(nodes, key)
            if answered > 100:
                raise WalkFailed(f"{self.screen}: more than 100 questions, the quiz never ends")

if __name__ == "__main__":
    sys.exit(main())
