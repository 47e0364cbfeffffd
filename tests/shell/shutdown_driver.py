#!/usr/bin/python3
"""Plays one quiz to its end in the real program through the accessibility bus, then ends
the program as the desktop would (SIGTERM) the moment the attempt has ended.

Usage: shutdown_driver.py PROGRAM [--save-held]  (under xvfb-run and dbus-run-session,
with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1). Exits 0 when the program ended by itself with
status 0 after the signal; prints what went wrong otherwise. With --save-held the save
cannot go on (its lock is held): the program must end within 5 s of the signal, with
status 1.
"""
import signal
import subprocess
import sys
import time

import pyatspi


def fail(message, program=None):
    print("driver: " + message, flush=True)
    if program and program.poll() is None:
        program.kill()
    sys.exit(1)


def walk(node, depth=0):
    if node is None or depth > 60:
        return
    yield node
    for i in range(node.childCount):
        try:
            yield from walk(node.getChildAtIndex(i), depth + 1)
        except Exception:  # a node that went away while walking
            continue


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


# How a static text of the views reaches the bus.
TEXT_ROLES = (pyatspi.ROLE_STATIC, pyatspi.ROLE_LABEL, pyatspi.ROLE_TEXT)


def find_all(app, role, name=None):
    roles = role if isinstance(role, tuple) else (role,)
    found = []
    for node in walk(app):
        try:
            if node.getRole() in roles and (name is None or node.name == name) and showing(node):
                found.append(node)
        except Exception:
            continue
    return found


def wait_for(what, probe, program, timeout=90):
    end = time.time() + timeout
    while time.time() < end:
        if program.poll() is not None:
            fail("the program ended early with status %s" % program.returncode)
        result = probe()
        if result:
            return result
        time.sleep(0.1)
    fail("timed out waiting for " + what, program)


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return
    fail("no Press action on " + node.name)


def asked(app):
    """The texts of the quiz screen but its count of seconds: the question on screen."""
    return [n.name for n in find_all(app, TEXT_ROLES)
            if not n.name.endswith(" Seconds")]


def ended(app):
    """The count shows 0 (the quiz screen stays until the result replaces it), or the
    result is shown."""
    texts = [n.name for n in find_all(app, TEXT_ROLES)]
    return "0 Seconds" in texts or any("Congratulations" in t or "TRY AGAIN" in t
                                       for t in texts)


def main():
    program = subprocess.Popen([sys.argv[1]])
    desktop = pyatspi.Registry.getDesktop(0)

    def the_app():
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == program.pid:
                    return app
            except Exception:
                continue
        return None

    app = wait_for("the program on the accessibility bus", the_app, program)
    # Past the splash screen: the home screen's "Quiz History" button.
    wait_for("the home screen",
             lambda: find_all(app, pyatspi.ROLE_PUSH_BUTTON, "Quiz History"), program)
    press(wait_for("the categories button",
                   lambda: find_all(app, pyatspi.ROLE_PUSH_BUTTON, "المحاور"), program)[0])
    # The category and quiz cards are buttons.
    press(wait_for("the category 'العلوم'",
                   lambda: find_all(app, pyatspi.ROLE_PUSH_BUTTON, "العلوم"), program)[0])
    press(wait_for("a quiz", lambda: find_all(app, pyatspi.ROLE_PUSH_BUTTON, "Solar System"),
                   program)[0])

    # Each question: the first option, then "Next", until the attempt ends (the count
    # shows 0 and stays on the quiz screen until the result replaces it).
    for _ in range(40):
        # The page's own controls join the tree once its transition has ended: wait for
        # "Next" as well as the options, or for the result that ends the attempt.
        def question_or_result():
            if ended(app):
                return "ended"
            if (find_all(app, pyatspi.ROLE_RADIO_BUTTON)
                    and find_all(app, pyatspi.ROLE_PUSH_BUTTON, "Next")):
                return "question"
            return None

        if wait_for("a question or the result", question_or_result, program) == "ended":
            break
        options = find_all(app, pyatspi.ROLE_RADIO_BUTTON)
        question = asked(app)
        press(options[0])
        press(find_all(app, pyatspi.ROLE_PUSH_BUTTON, "Next")[0])

        def moved_on():
            if ended(app):
                return "ended"
            return "next" if asked(app) != question else None

        if wait_for("the next question or the end", moved_on, program) == "ended":
            break
    else:
        fail("the attempt did not end", program)

    save_held = "--save-held" in sys.argv[2:]
    program.send_signal(signal.SIGTERM)
    signalled = time.time()
    try:
        status = program.wait(timeout=5 if save_held else 30)
    except subprocess.TimeoutExpired:
        fail("the program did not end after SIGTERM", program)
    expected = 1 if save_held else 0
    if status != expected:
        fail("the program ended with status %d after SIGTERM" % status)
    print("driver: ended with status %d %.1f s after SIGTERM" % (status, time.time() - signalled),
          flush=True)


if __name__ == "__main__":
    main()
