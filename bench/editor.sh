#!/usr/bin/env bash
# The project editor stays usable on big projects: one update of the editor's working copy
# (a click on an option) on a 10,000-file project, against the 0.5 s target and beside
# `find` over the same tree.
# Usage: bench/editor.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
cmake --build "$build" --target talvo_editor_bench > /dev/null
bench="$(cd "$build" && pwd)/bin/talvo_editor_bench"
. "$(dirname "$0")/workspace.sh"
python3 - "$work/lib" <<'PY'
import os, sys
root = sys.argv[1]
for album in range(200):
    d = os.path.join(root, f"Artist {album % 20:02d}", f"Album {album:03d}")
    os.makedirs(d, exist_ok=True)
    for track in range(50):
        with open(os.path.join(d, f"{track:02d} Track.mp3"), "wb") as out:
            out.write(b"\0" * 1000)
PY
printf '[TalvoCopy Project Options]\nProjectTitle=Editor Bench\nTargetPlayer=Custom\nMultiLevelFolders=4\n[TalvoCopy Project Files]\n%s | Music\\=\n' \
    "$work/lib" > "$work/bench.talvo"
"$bench" "$work/bench.talvo" "$work/lib"
