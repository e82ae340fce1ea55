#!/usr/bin/env bash
# The desktop window stays responsive under the worst an operator does: a library of 120
# files (2-3 MB and small ones, about 100 MB) copied and verified onto eight sticks at once
# from the running window (offscreen), while one stick is cancelled and ejected, Refresh is
# pressed and the settings are changed. Prints the longest event-loop stall of the idle
# window and under that load (target under 50 ms), the stall of each step, and the time from
# start to the window showing the project.
# Run as root on a machine with loop devices and FUSE, the sticks are exFAT images on loop
# devices mounted below /media with exfat-fuse; otherwise eight folders stand in for them,
# and the library is twice as large, since folders take it faster than the sticks' driver.
# Usage: bench/window.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
sticks=8
nice cmake --build "$build" --target talvo_window_bench > /dev/null
bench="$(cd "$build" && pwd)/bin/talvo_window_bench"
. "$(dirname "$0")/workspace.sh"

media=
loops=()
remove_sticks() {
    [ -n "$media" ] || return 0
    for folder in "$media"/TBENCH*; do
        [ -d "$folder" ] || continue
        if mountpoint -q "$folder"; then
            umount "$folder" || umount -l "$folder" || true
        fi
        rmdir "$folder" || true
    done
    # The program's eject has let go of its stick's loop device already.
    for loop in "${loops[@]}"; do
        losetup -d "$loop" 2> /dev/null || true
    done
    rmdir "$media" || true
}
trap 'remove_sticks; rm -rf "$work"' EXIT

can_make_sticks() {
    [ "$(id -u)" -eq 0 ] && [ -e /dev/loop-control ] && [ -e /dev/fuse ] || return
    for tool in losetup mkfs.exfat mount.exfat-fuse; do
        command -v "$tool" > /dev/null || return
    done
}

# A stick: an exFAT image on a loop device, mounted where a desktop mounts sticks, named in
# the mount table by its device as the kernel's driver would name it.
make_stick() {
    local image="$work/stick$1.img" folder="$media/TBENCH$1" loop
    truncate -s 256M "$image" || return
    loop=$(losetup -f --show "$image") || return
    loops+=("$loop")
    mkfs.exfat -L "TBENCH$1" "$loop" > /dev/null || return
    mkdir "$folder" || return
    mount.exfat-fuse "$loop" "$folder" -o "fsname=$loop" 2> /dev/null || return
    destinations+=("$folder")
}

make_sticks() {
    mkdir -p /media && media=$(mktemp -d /media/talvo-window-bench.XXXXXX) || return
    for n in $(seq "$sticks"); do
        make_stick "$n" || return
    done
}

make_folders() {
    for n in $(seq "$sticks"); do
        mkdir -p "$work/folders/TBENCH$n"
        destinations+=("$work/folders/TBENCH$n")
    done
}

destinations=()
big_mb=2
if can_make_sticks && make_sticks; then
    echo "$sticks exFAT sticks on loop devices below $media"
else
    echo "no sticks (they need root, loop devices, FUSE and the exFAT tools):" \
        "$sticks folders stand in for them"
    remove_sticks
    media= destinations=()
    make_folders
    big_mb=5
fi

python3 - "$work/lib" "$big_mb" <<'PY'
import os, sys
root, big_mb = sys.argv[1], int(sys.argv[2])
for album in range(10):
    d = os.path.join(root, f"Album {album:02d}")
    os.makedirs(d, exist_ok=True)
    for track in range(12):
        size = (big_mb + (album + track) % 2) << 20 if track % 3 == 0 else 20000
        with open(os.path.join(d, f"{track:02d} Track.mp3"), "wb") as out:
            out.write(os.urandom(size))
PY
printf '[TalvoCopy Project Options]\nProjectTitle=Window Bench\nTargetPlayer=Custom\nMultiLevelFolders=4\nVerifyFileMD5=3\nDestinationSpaceWarn=0\n[TalvoCopy Project Files]\n%s | Music\\=\n' \
    "$work/lib" > "$work/bench.talvo"
"$bench" "$work/bench.talvo" "${destinations[@]}"
