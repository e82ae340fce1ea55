#!/usr/bin/python3
"""Takes the guide's screenshots of the running program in one language, driving it through
the accessibility bus by the names the operator reads, never by positions on the screen.

Started by screenshots.sh inside a desktop of its own, with the program running on the demo
project and two empty sticks plugged in. Arguments: the language, the folder for the
pictures, the two sticks' mount folders and the program's process id."""
import os
import re
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
from atspi_window import (GROUPS, activate, application, find, key, press,  # noqa: E402
                          pump, showing, tab_to, top_window, wait_for, walk)

LANGUAGE, PICTURES, FIRST, SECOND, PID = sys.argv[1:6]
PID = int(PID)
FIRST = FIRST.rstrip("/") + "/"
SECOND = SECOND.rstrip("/") + "/"
# The words of the window in each language, as the language files give them.
WORDS = {
    "English": {"drive": "Drive ", "project": "Project Demo Project", "attach": "Attach All",
                "edit": "Edit", "copy": "Copy", "print": "Print", "cancel": "Cancel",
                "complete": "Complete", "none": "No Project",
                "more": "More actions for Drive", "log header": "Message Log - ",
                "editor": "TalvoCopy Project Details", "settings": "Application Settings",
                "about": "About TalvoCopy", "print size": "Print Size"},
    "Deutsch": {"drive": "Laufwerk ", "project": "Projekt Demo Project",
                "attach": "Alle verbinden", "edit": "Bearbeiten", "copy": "Kopieren",
                "print": "Drucken", "cancel": "Abbrechen", "complete": "Fertig",
                "none": "Kein Projekt",
                "more": "Weitere Aktionen für das Laufwerk",
                "log header": "Meldungsprotokoll - ",
                "editor": "TalvoCopy-Projektdetails", "settings": "Programmeinstellungen",
                "about": "Über TalvoCopy", "print size": "Druckgröße"},
}[LANGUAGE]
# The editor's pages, in the order of its tabs.
EDITOR_PAGES = ["files", "target", "audio", "speech", "output", "changes", "detail", "copy",
                "notes"]


def app():
    return application(PID)


def main_window():
    return top_window(app())


def dialog(title):
    return top_window(app(), "dialog", title)


def panel(named):
    """The main window's panel (a group) whose name passes the test named."""
    for node in walk(main_window()):
        if node.getRoleName() in GROUPS and named(node.name):
            return node
    return None


def drive_panel(stick):
    return panel(lambda name: name.startswith(WORDS["drive"] + stick))


def project_panel():
    return panel(lambda name: name == WORDS["project"])


def state_of(stick):
    """The state word of a drive panel, which its name ends with."""
    panel = drive_panel(stick)
    return panel.name.rsplit(": ", 1)[-1] if panel is not None else ""


def window_id(title):
    """The X window of the program whose title is title."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(PID), "--name",
                            "^" + re.escape(title) + "$"], capture_output=True, text=True)
    ids = found.stdout.split()
    return ids[-1] if ids else None


def capture(name, source):
    """A picture from ImageMagick's import source arguments, in few colours to stay small,
    once the window has drawn what it was last told."""
    pump()
    time.sleep(0.8)
    out = os.path.join(PICTURES, name + ".png")
    subprocess.run(["import"] + source + ["+dither", "-colors", "128", "-strip", "PNG8:" + out],
                   check=True)
    print("took", os.path.basename(PICTURES) + "/" + name + ".png", flush=True)


def shoot(title, name):
    """The window with its frame, as the operator sees it."""
    wid = wait_for(lambda: window_id(title), 10)
    if wid is None:
        raise SystemExit("no window " + title)
    subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)
    capture(name, ["-window", wid, "-frame"])


def shoot_around(node, name, right=200, below=150):
    """The part of the screen around a control, with what opened beside it (a menu)."""
    x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    area = "%dx%d+%d+%d" % (width + right, height + below, max(x - 4, 0), max(y - 4, 0))
    capture(name, ["-window", "root", "-crop", area])


def press_in(root, role, name):
    node = wait_for(lambda: find(root, role, name), 10)
    if node is None:
        raise SystemExit("no " + role + " " + name)
    press(node)


def main_window_pictures():
    title = main_window().name
    for stick in (FIRST, SECOND):
        if not wait_for(lambda: drive_panel(stick), 30):
            raise SystemExit("no panel for " + stick)
    activate(PID)
    press_in(project_panel(), "push button", WORDS["attach"])
    for stick in (FIRST, SECOND):
        wait_for(lambda: state_of(stick) not in ("", WORDS["none"]) and
                 not state_of(stick).endswith("..."), 30)
    shoot(title, "main-window")
    press_in(drive_panel(FIRST), "push button", WORDS["copy"])
    if not wait_for(lambda: state_of(FIRST) == WORDS["complete"], 90):
        raise SystemExit("the copy did not end Complete: " + state_of(FIRST))
    # The panel's menu opens from the keyboard: its button shows it on a mouse press only.
    # The first stick's button is the first of its name in reading order. The open menu is
    # not on the bus: its second entry is the full log, and the log's header shows.
    tab_to(app(), WORDS["more"])
    key("space")
    shoot_around(drive_panel(FIRST), "drive-menu")
    for name in ("Down", "Down", "Return"):
        key(name)
    if not wait_for(lambda: find(main_window(), "label", WORDS["log header"], True), 10):
        raise SystemExit("the drive's log did not show")
    shoot(title, "main-window-complete")
    return title


def open_from_keyboard(name):
    """A button that opens a window waits for it to close: the keyboard presses it."""
    if tab_to(app(), name) is None:
        raise SystemExit("Tab does not reach " + name)
    key("space")


def editor_pictures():
    open_from_keyboard(WORDS["edit"])
    editor = wait_for(lambda: dialog(WORDS["editor"]), 20)
    tabs = [node for node in walk(editor) if node.getRoleName() == "page tab"]
    for tab, page in zip(tabs, EDITOR_PAGES):
        press(tab)
        shoot(editor.name, "editor-" + page)
    press_in(editor, "push button", WORDS["cancel"])


def small_window_pictures():
    key("alt+g")
    settings = wait_for(lambda: dialog(WORDS["settings"]), 10)
    shoot(settings.name, "settings")
    press_in(settings, "push button", WORDS["cancel"])
    key("F1")
    about = wait_for(lambda: dialog(WORDS["about"]), 10)
    shoot(about.name, "about")
    key("Escape")
    open_from_keyboard(WORDS["print"])
    sizes = wait_for(lambda: dialog(WORDS["print size"]), 10)
    shoot(sizes.name, "print-size")
    press_in(sizes, "push button", WORDS["cancel"])


def fast_copy_pictures(main_title):
    activate(PID)
    key("F9")
    question = wait_for(lambda: [n for n in walk(app()) if n.getRoleName() == "dialog" and
                                 showing(n)], 10)
    if not question:
        raise SystemExit("Fast Copy asked nothing")
    shoot(question[0].name, "fast-copy-question")
    key("Return")
    if not wait_for(lambda: state_of(SECOND) == WORDS["complete"], 90):
        raise SystemExit("Fast Copy did not copy the second stick: " + state_of(SECOND))
    shoot(main_title, "fast-copy-mode")
    key("F8")


os.makedirs(PICTURES, exist_ok=True)
if wait_for(app, 30) is None or wait_for(main_window, 30) is None:
    raise SystemExit("the program's window did not show on the accessibility bus")
main_title = main_window_pictures()
editor_pictures()
small_window_pictures()
fast_copy_pictures(main_title)
