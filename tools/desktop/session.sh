# A desktop of the program's own, for the window tests and the guide's screenshots: an X
# display (Xvfb) with a window manager, exFAT sticks on loop devices mounted below /media,
# private user folders, and a session bus with the accessibility bus on which the program
# and a script that drives it run. Source this file, set desktop_work to an empty folder
# and call desktop_cleanup from an EXIT trap: it ends what these functions started.

desktop_pids=()
desktop_sticks=()
desktop_loops=()

# desktop_start WIDTHxHEIGHT: Xvfb on a display number it chooses itself (so that runs
# side by side never meet), openbox on it; exports DISPLAY.
# Runs the calling script again in a mount namespace of its own in which nothing is mounted
# below /media: sticks that other sessions mount there never reach the program under test,
# and its sticks never reach theirs. Needs root.
desktop_own_media() { # desktop_own_media SCRIPT [ARGS...]
    if [ -z "${TALVO_DESKTOP_NAMESPACE:-}" ]; then
        TALVO_DESKTOP_NAMESPACE=1 exec unshare --mount --propagation private "$@"
    fi
    findmnt -rn -o TARGET | grep '^/media/' | sort -r | while read -r folder; do
        umount -l "$(printf '%b' "$folder")"
    done
}

desktop_start() {
    local number_file=$desktop_work/display
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    desktop_pids+=($!)
    for _ in $(seq 100); do
        [ -s "$number_file" ] && break
        sleep 0.1
    done
    [ -s "$number_file" ] || { echo "Xvfb did not start"; return 1; }
    export DISPLAY=":$(head -n 1 "$number_file")"
    # The window manager of this display only, not of another the machine may have.
    openbox --sm-disable >/dev/null 2>&1 &
    desktop_pids+=($!)
}

# desktop_plug_stick LABEL [SIZE]: an exFAT volume named LABEL on a loop device, mounted at
# /media/LABEL the way the window tests mount FAT-family volumes.
desktop_plug_stick() {
    local label=$1 image=$desktop_work/$1.img loop
    truncate -s "${2:-64M}" "$image"
    loop=$(losetup -f --show "$image") || return 1
    desktop_loops+=("$loop")
    mkfs.exfat -L "$label" "$loop" >/dev/null || return 1
    mkdir -p "/media/$label"
    mount.exfat-fuse "$loop" "/media/$label" -o fsname="$loop" || return 1
    desktop_sticks+=("/media/$label")
}

desktop_unplug_sticks() {
    local folder loop
    for folder in "${desktop_sticks[@]}"; do
        mountpoint -q "$folder" && umount "$folder"
        rmdir "$folder" 2>/dev/null
    done
    for loop in "${desktop_loops[@]}"; do losetup -d "$loop" 2>/dev/null; done
    desktop_sticks=()
    desktop_loops=()
}

# desktop_user_folders LANGUAGE: settings, shared data and runtime folders of a user who
# chose LANGUAGE, below desktop_work; exports the variables the program reads them from.
desktop_user_folders() {
    local home=$desktop_work/$1
    rm -rf "$home"
    mkdir -p "$home/user" "$home/prog" "$home/run"
    chmod 700 "$home/run"
    printf '[ProgramOptions]\nLanguage=%s\n' "$1" >"$home/user/TalvoCopy.ini"
    export TALVOCOPY_USERDATA=$home/user TALVOCOPY_PROGDATA=$home/prog XDG_RUNTIME_DIR=$home/run
}

# desktop_drive LOG PROGRAM [ARG...] -- DRIVER [ARG...]: the program on a session bus of
# its own with the accessibility bus, its output in LOG; DRIVER runs with the program's
# process id as its last argument, and the program ends with it. Returns DRIVER's status.
desktop_drive() {
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
    unset QT_ACCESSIBILITY_DISABLED
    dbus-run-session -- bash -c '
        log=$1
        shift
        program=()
        while [ "$1" != -- ]; do program+=("$1"); shift; done
        shift
        /usr/libexec/at-spi-bus-launcher --launch-immediately &
        launcher=$!
        sleep 1
        "${program[@]}" >"$log" 2>&1 &
        pid=$!
        "$@" "$pid"
        status=$?
        kill $pid $launcher 2>/dev/null
        wait $pid 2>/dev/null
        exit $status' _ "$@"
}

desktop_cleanup() {
    local pid
    for pid in "${desktop_pids[@]}"; do kill "$pid" 2>/dev/null; done
    sleep 1
    desktop_unplug_sticks
    rm -rf "$desktop_work"
}
