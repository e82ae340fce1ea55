#!/bin/bash
# The user guide's screenshots, taken of the real window: for each language the program
# comes with, the program on the demo project in a desktop of its own (an X display, a
# window manager, a session bus with the accessibility bus, two empty exFAT sticks on loop
# devices), driven by screenshots.py. The pictures go to doc/guide/images/<en|de>/.
# Needs root for the loop devices and mounts; runs in a mount namespace of its own, so
# that sticks of other programs on this machine stay out of the pictures.
# Usage: screenshots.sh PROGRAM
set -u
program=$(realpath "$1")
program_dir=$(dirname "$program")
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
source "$source_dir/tools/desktop/session.sh"

[ "$(id -u)" -eq 0 ] || { echo "The screenshots need root (loop devices and mounts)."; exit 1; }
desktop_own_media "$0" "$@"

# The pictures show neutral places, not this checkout's: the program's folder as installed
# programs have one, the demo project in an operator's home (in this namespace only, and
# with this checkout reached through /opt, as it may lie below /home).
mount -t tmpfs talvo-guide /opt
mkdir /opt/talvocopy /opt/source
mount --bind "$program_dir" /opt/talvocopy
mount --bind "$source_dir" /opt/source
source_dir=/opt/source
here=$source_dir/tools/guide
mount -t tmpfs talvo-guide /home
mkdir -p /home/operator/Projects
export HOME=/home/operator

desktop_work=$(mktemp -d -t talvo-guide.XXXXXX)
trap desktop_cleanup EXIT
desktop_start 1280x900 || exit 1
# A light desk behind the windows, for pictures of a menu that opens past the window's edge.
display -window root -size 1280x900 "xc:#dfe3e8"
status=0
for language in English Deutsch; do
    code=$([ "$language" = Deutsch ] && echo de || echo en)
    echo "Screenshots in $language"
    desktop_plug_stick STICK01 4G || exit 1
    desktop_plug_stick STICK02 4G || exit 1
    desktop_user_folders "$language"
    rm -rf /home/operator/Projects/Demo
    cp -r "$source_dir/data/demo" /home/operator/Projects/Demo
    desktop_drive "$desktop_work/$language.log" /opt/talvocopy/talvocopy \
        /home/operator/Projects/Demo/Demo.talvo -- \
        /usr/bin/python3 "$here/screenshots.py" "$language" \
        "$source_dir/doc/guide/images/$code" /media/STICK01 /media/STICK02 || status=1
    desktop_unplug_sticks
done
[ $status -eq 0 ] || { echo "Program output:"; cat "$desktop_work"/*.log; }
exit $status
