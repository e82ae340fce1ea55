#!/bin/bash
# The running window through the accessibility bus, as a screen reader meets it: an X
# display (Xvfb) of its own with a window manager, a session bus with the accessibility
# bus, an exFAT stick on a loop device, and the program on the demo project; then
# window_access.py. Exit code 77 (skipped) where the machine cannot do that, unless
# TALVO_REQUIRE_LOOP_DEVICES asks for real volumes.
# Usage: run.sh PROGRAM SOURCE_DIR LANGUAGE (English or Deutsch)
set -u
program=$1
source_dir=$2
language=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$source_dir/tools/desktop/session.sh"

skip() {
    echo "skipped: $*"
    [ "${TALVO_REQUIRE_LOOP_DEVICES:-0}" = 1 ] && exit 1
    exit 77
}
for tool in Xvfb openbox xdotool dbus-run-session mkfs.exfat mount.exfat-fuse losetup; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is not installed"
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || skip "python3-pyatspi is not installed"
[ "$(id -u)" -eq 0 ] && [ -e /dev/loop-control ] || skip "loop devices need root"
desktop_own_media "$0" "$@"

desktop_work=$(mktemp -d -t talvo-atspi.XXXXXX)
trap desktop_cleanup EXIT
label="ATSPI$((RANDOM % 1000))"
desktop_start 1280x800 || exit 1
desktop_plug_stick "$label" || exit 1
desktop_user_folders "$language"
desktop_drive "$desktop_work/program.log" "$program" "$source_dir/data/demo/Demo.talvo" -- \
    /usr/bin/python3 "$here/window_access.py" "/media/$label" "$language"
