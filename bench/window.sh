#!/usr/bin/env bash
# The desktop window stays responsive while drives copy: a library of 300 files (1-4 MB and
# small ones) copied and verified onto three folders at once from the running window
# (offscreen); prints the longest event-loop stall (target under 50 ms) and the time from
# start to the window showing the project.
# Usage: bench/window.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
cmake --build "$build" --target talvo_window_bench > /dev/null
bench="$(cd "$build" && pwd)/bin/talvo_window_bench"
. "$(dirname "$0")/workspace.sh"
python3 - "$work/lib" <<'PY'
import os, sys
root = sys.argv[1]
for album in range(10):
    d = os.path.join(root, f"Album {album:02d}")
    os.makedirs(d, exist_ok=True)
    for track in range(30):
        size = (1 + (album * 30 + track) % 4) << 20 if track % 3 == 0 else 20000
        with open(os.path.join(d, f"{track:02d} Track.mp3"), "wb") as out:
            out.write(os.urandom(size))
PY
printf '[TalvoCopy Project Options]\nProjectTitle=Window Bench\nTargetPlayer=Custom\nMultiLevelFolders=4\nVerifyFileMD5=3\nDestinationSpaceWarn=0\n[TalvoCopy Project Files]\n%s | Music\\=\n' \
    "$work/lib" > "$work/bench.talvo"
mkdir -p "$work/one" "$work/two" "$work/three"
"$bench" "$work/bench.talvo" "$work/one" "$work/two" "$work/three"
