"""The program's running window through the desktop's accessibility bus (AT-SPI), as a
screen reader meets it, and the sticks an operator plugs in: what the window tests and the
guide's screenshots share. Runs inside a display, window manager and session bus that
session.sh made."""
import os
import subprocess
import time

import pyatspi
from gi.repository import GLib

# Qt's bridge gives a group of controls the bus's panel role.
GROUPS = ("grouping", "panel")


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


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == pid:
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


def top_window(app, role="frame", name_start=""):
    """The program's window of that role whose name starts so, when it shows."""
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and window.getRoleName() == role and \
                window.name.startswith(name_start) and showing(window):
            return window
    return None


def focused(app):
    for node in walk(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def caption(node):
    """A control's name as the operator reads it, without its access key's "&"."""
    return node.name.replace("&", "")


def find(root, role, name, prefix=False):
    """The first showing control of that role whose caption is name (or, with prefix,
    starts with name)."""
    for node in walk(root):
        if node.getRoleName() != role or not showing(node):
            continue
        if caption(node) == name or (prefix and caption(node).startswith(name)):
            return node
    return None


def press(node):
    """Clicks a control through its first action, as an assistive tool does."""
    node.queryAction().doAction(0)
    time.sleep(0.3)
    pump()


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
    time.sleep(0.3)
    pump()


def tab_to(app, name, presses=80):
    """Walks the focus with Tab, as the operator does, to the control whose caption is name;
    None when it is not reached."""
    for _ in range(presses):
        key("Tab")
        now = focused(app)
        if now is not None and caption(now) == name:
            return now
    return None


def activate(pid):
    """Gives the keyboard to the program's newest window."""
    windows = subprocess.run(["xdotool", "search", "--pid", str(pid)], capture_output=True,
                             text=True).stdout.split()
    if windows:
        subprocess.run(["xdotool", "windowactivate", "--sync", windows[-1]], check=False)


def plug_stick(folder, image, size="64M"):
    """A stick as the operator plugs one in: an exFAT volume named after the folder, on a
    loop device, mounted below /media. Returns the loop device."""
    subprocess.run(["truncate", "-s", size, image], check=True)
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
