#!/bin/bash
# The running window through the accessibility bus, as a screen reader meets it: an X
# display of its own (Xvfb) with a window manager, a session bus with the accessibility
# bus, an exFAT stick on a loop device, and the program on the demo project; then
# window_access.py. Exit code 77 (skipped) where the machine cannot do that, unless
# TALVO_REQUIRE_LOOP_DEVICES asks for real volumes.
# Usage: run.sh PROGRAM SOURCE_DIR LANGUAGE (English or Deutsch)
set -u
program=$1
source_dir=$2
language=$3
here=$(cd "$(dirname "$0")" && pwd)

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

work=$(mktemp -d -t talvo-atspi.XXXXXX)
display=":$((50 + RANDOM % 400))"
label="ATSPI$((RANDOM % 1000))"
mount_dir="/media/$label"
pids=()
loop=""
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    sleep 1
    mountpoint -q "$mount_dir" && umount "$mount_dir"
    rmdir "$mount_dir" 2>/dev/null
    [ -n "$loop" ] && losetup -d "$loop"
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
# The window manager of this display only, not of another the machine may have.
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)

truncate -s 64M "$work/stick.img"
loop=$(losetup -f --show "$work/stick.img")
mkfs.exfat -L "$label" "$loop" >/dev/null
mkdir -p "$mount_dir"
mount.exfat-fuse "$loop" "$mount_dir" -o fsname="$loop"

mkdir -p "$work/user" "$work/prog" "$work/run"
chmod 700 "$work/run"
printf '[ProgramOptions]\nLanguage=%s\n' "$language" >"$work/user/TalvoCopy.ini"
export TALVOCOPY_USERDATA=$work/user TALVOCOPY_PROGDATA=$work/prog XDG_RUNTIME_DIR=$work/run
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
unset QT_ACCESSIBILITY_DISABLED
dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    sleep 1
    "$1" "$2/data/demo/Demo.talvo" >"$3/program.log" 2>&1 &
    program=$!
    /usr/bin/python3 "$4/window_access.py" "$5" "$program" "$6"
    status=$?
    kill $program $launcher 2>/dev/null
    wait $program 2>/dev/null
    exit $status' _ "$program" "$source_dir" "$work" "$here" "$mount_dir" "$language"
