#!/usr/bin/python3
"""The running window as a screen reader meets it, through the desktop's accessibility bus
(AT-SPI): every control that shows has a name, the panels are named groups, Tab reaches a
drive's Copy button, a copy starts and ends without a mouse, the context-menu key and the
project choice work from the keyboard, and the drive's state change
reaches the bus as a change of the panel's name.

Started by run.sh inside its own X display, window manager and session bus, with the
program already running on the demo project and one stick plugged in. Arguments: the
stick's mount folder, the program's process id and the language the program speaks."""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

STICK = sys.argv[1].rstrip("/") + "/"
PID = int(sys.argv[2])
# What the operator reads in each language the program comes with.
WORDS = {
    "English": {"drive": "Drive ", "project": "Project ", "attach": "Attach All",
                "copy": "Copy", "complete": "Complete", "none": "No Project"},
    "Deutsch": {"drive": "Laufwerk ", "project": "Projekt ", "attach": "Alle verbinden",
                "copy": "Kopieren", "complete": "Fertig", "none": "Kein Projekt"},
}[sys.argv[3]]
failures = []
# Qt's bridge gives a group of controls the bus's panel role.
GROUPS = ("grouping", "panel")


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


def pump():
    """Delivers the bus events that have come to the listeners."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(test, seconds=20.0):
    end = time.time() + seconds
    while time.time() < end:
        pump()
        value = test()
        if value:
            return value
        time.sleep(0.2)
    return test()


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == PID:
            return app
    return None


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def main_window(app):
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and window.getRoleName() == "frame":
            return window
    return None


def drive_panel(window):
    for node in walk(window):
        if node.name.startswith(WORDS["drive"] + STICK) and node.getRoleName() in GROUPS:
            return node
    return None


def focused(app):
    for node in walk(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
    time.sleep(0.3)
    pump()


app = wait_for(application)
check(app is not None, "the program is on the accessibility bus")
if app is None:
    sys.exit(1)
window = wait_for(lambda: main_window(application()))
panel = wait_for(lambda: drive_panel(window))
check(panel is not None, "the stick's panel is named after its drive and state")
if panel is None:
    sys.exit(1)
check(panel.getRoleName() in GROUPS, "a drive panel is a group (" + panel.getRoleName() + ")")
project = [n for n in walk(window) if n.name.startswith(WORDS["project"] + "Demo Project")]
check(bool(project) and project[0].getRoleName() in GROUPS, "the project panel is a named group")

named_roles = {"push button", "toggle button", "check box", "combo box", "menu item",
               "radio button", "page tab", "text", "spin button"}
unnamed = [n.getRoleName() for n in walk(window)
           if showing(n) and n.getRoleName() in named_roles and not n.name.strip()]
check(not unnamed, "every control that shows has a name " + str(unnamed))

# The operator attaches the project from the keyboard: Tab to the project's Attach All.
windows = subprocess.run(["xdotool", "search", "--pid", str(PID)], capture_output=True,
                         text=True).stdout.split()
if windows:
    subprocess.run(["xdotool", "windowactivate", "--sync", windows[-1]], check=False)
names_on_the_way = []
reached = None
for _ in range(60):
    key("Tab")
    now = focused(app)
    name = now.name if now is not None else ""
    names_on_the_way.append(name)
    if name.replace("&", "") == WORDS["attach"]:
        reached = now
        break
check(reached is not None, "Tab reaches the project's Attach All")
if reached is not None:
    key("space")
    wait_for(lambda: WORDS["none"] not in drive_panel(window).name, 20)

changes = []
listener = lambda event: changes.append(event.source.name if event.source else "")
pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-name")

copy = None
for _ in range(80):
    key("Tab")
    now = focused(app)
    if now is not None and now.name.replace("&", "") == WORDS["copy"] and \
            drive_panel(window) is not None:
        copy = now
        break
check(copy is not None, "Tab reaches the drive's Copy button")
if copy is not None:
    key("space")
    done = wait_for(lambda: drive_panel(window).name.endswith(WORDS["complete"]), 60)
    check(bool(done), "the copy ends Complete, started from the keyboard: " +
          drive_panel(window).name)
    pump()
    check(any(name.startswith(WORDS["drive"] + STICK) for name in changes),
          "the panel's new name reached the bus as an event")
pyatspi.Registry.deregisterEventListener(listener, "object:property-change:accessible-name")


def open_menu_items():
    return [n.name.replace("&", "") for n in walk(application())
            if n.getRoleName() == "menu item" and showing(n)]


# The context-menu key offers the panel's actions where the focus is.
key("Menu")
items = wait_for(open_menu_items, 5)
check(WORDS["copy"] in (items or []), "the context-menu key offers the drive's actions " +
      str(items))
key("Escape")

# The drive's project choice opens from the keyboard.
choice = None
for _ in range(20):
    key("shift+Tab")
    now = focused(app)
    if now is not None and now.getRoleName() == "combo box":
        choice = now
        break
check(choice is not None, "Shift+Tab reaches the drive's project choice")
if choice is not None:
    key("alt+Down")
    listed = wait_for(lambda: [n.name for n in walk(choice) if n.getRoleName() in
                               ("list item", "menu item") and showing(n)], 5)
    check("Demo Project" in (listed or []), "Alt+Down opens the project choice " + str(listed))
    key("Escape")


def plug_stick(folder, image):
    """A second stick, as the operator plugs one in: an exFAT volume mounted below /media."""
    subprocess.run(["truncate", "-s", "64M", image], check=True)
    loop = subprocess.run(["losetup", "-f", "--show", image], capture_output=True, text=True,
                          check=True).stdout.strip()
    subprocess.run(["mkfs.exfat", "-L", os.path.basename(folder), loop], check=True,
                   capture_output=True)
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["mount.exfat-fuse", loop, folder, "-o", "fsname=" + loop], check=True)
    return loop


def unplug_stick(folder, loop):
    subprocess.run(["umount", folder], check=False)
    os.rmdir(folder)
    subprocess.run(["losetup", "-d", loop], check=False)


# Fast Copy from the keyboard: its key, then the operator's consent with Return; a stick
# plugged in afterwards is copied without a further key.
key("F9")
dialog = wait_for(lambda: [n for n in walk(application()) if n.getRoleName() == "dialog"
                           and showing(n)], 10)
check(bool(dialog), "Fast Copy asks for consent in a dialog")
key("Return")
second = STICK.rstrip("/") + "B"
image = "/tmp/" + os.path.basename(second) + ".img"
loop = plug_stick(second, image)
try:
    copied = wait_for(lambda: any(n.name.startswith(WORDS["drive"] + second + "/") and
                                  n.name.endswith(WORDS["complete"]) for n in walk(window)), 90)
    check(bool(copied), "a stick plugged in during Fast Copy is copied without a key")
finally:
    key("F8")
    unplug_stick(second, loop)
    os.remove(image)
sys.exit(1 if failures else 0)
