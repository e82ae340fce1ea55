#!/usr/bin/env bash
# The project pipeline on a large library: a generated tree of 100,000 files in 2,000
# folders, judged by a profile with 20 check rules of mixed types. Prints the time of
# `talvocopy-cli scan` against `find` listing the same tree (target: at most 3x) and
# against `find` that also reads every file's size and time (target: at most 1.5x), the
# time of the check rules as the program log of a run in debug mode tells it, and the
# peak memory (target: under 300 MB).
# Usage: bench/pipeline.sh [BUILD_DIR] [FOLDERS] [FILES_PER_FOLDER]
set -euo pipefail
build=${1:-build}
folders=${2:-2000}
per_folder=${3:-50}
cli="$(cd "$build" && pwd)/bin/talvocopy-cli"
. "$(dirname "$0")/workspace.sh"
mkdir -p "$TALVOCOPY_PROGDATA"
[ -x /usr/bin/time ] || { echo "GNU time is needed: apt-get install time" >&2; exit 2; }

echo "Making $((folders * per_folder)) files in $folders folders..."
python3 - "$work/tree" "$folders" "$per_folder" <<'PY'
import os, sys
root, folders, per = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
for f in range(folders):
    d = os.path.join(root, f"Artist {f // 40:03d}", f"Album {f:04d}")
    os.makedirs(d, exist_ok=True)
    for t in range(per):
        ext = "jpg" if t == 0 else "mp3"
        with open(os.path.join(d, f"{t:02d} Track number {t}.{ext}"), "wb") as fh:
            fh.write(b"x" * (t * 13 % 700))
PY

cat > "$TALVOCOPY_PROGDATA/TalvoCopy-bench.ctl" <<'CTL'
[BenchPlayer]
Title=Bench Player
MultiLevelFolders=2
SequenceFileNames=1
SequenceBefore=1
Check1Rule=\.mp3$
Check1Type=EVERY
Check1Text=Only MP3 files
Check2Rule=.
Check2Type=ANY
Check3Rule=^001_
Check3Type=FIRST
Check4Rule=[<>|]
Check4Type=NONE
Check5Rule=^(.{0,200})$
Check5Type=ALL
Check6Rule=\\(\d+)_[^\\]*$
Check6Type=TEST
Check6Test={{1}} < 1000
Check7Rule=^[^\\]+\\$
Check7Kind=FOLDER
Check7Type=ALL
Check8Rule=.
Check8Kind=FOLDER
Check8Type=NEXT
Check8Also=.
Check9Rule=(\d+)_[^\\]*$
Check9Type=PREV
Check9Also=.
Check10Rule=Track number 49\.mp3$
Check10Type=NOTNEXT
Check10Also=Track number 49\.mp3$
Check11Rule=cover
Check11Type=NEAR
Check11Also=.
Check12Rule=\.jpg$
Check12Type=EXCEPT
Check13Rule=Album 0001
Check13Kind=FOLDER
Check13Type=ALSO
Check13Akin=FILE
Check13Also=Album 0001
Check14Rule=zzz
Check14Type=NOTSO
Check14Also=.
Check15Rule=\.wav$
Check15Type=NONE
Check15Tone=WARN
Check16Rule=^.{0,63}$
Check16Kind=FOLDER
Check16Type=EVERY
Check17Rule=Track
Check17Type=ONE
Check17Tone=INFO
Check18Rule=Album
Check18Kind=FOLDER
Check18Type=NOTPREV
Check18Also=^$
Check19Rule=.
Check19Type=NOTNEAR
Check19Also=^never$
Check20Type=INFO
Check20Text=Bench rules
CTL

cat > "$work/bench.talvo" <<TALVO
[TalvoCopy Project Options]
ProjectTitle=Bench
TargetPlayer=BenchPlayer
[TalvoCopy Project Files]
$work/tree | Library\\=
TALVO

best_of_3() { # best_of_3 COMMAND... : the shortest wall time in milliseconds
    local best=""
    for _ in 1 2 3; do
        local start end ms
        start=$(date +%s%N)
        "$@" > /dev/null 2>&1 || true
        end=$(date +%s%N)
        ms=$(((end - start) / 1000000))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    echo "$best"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

find "$work/tree" > /dev/null # warm the cache
find_ms=$(best_of_3 find "$work/tree")
find_stat_ms=$(best_of_3 find "$work/tree" -printf '%s %T@\n')
scan_ms=$(best_of_3 "$cli" scan "$work/bench.talvo")
peak_kb=$(/usr/bin/time -f %M "$cli" scan "$work/bench.talvo" 2>&1 > /dev/null | tail -1)
"$cli" scan "$work/bench.talvo" > "$work/scan.txt" || true
head -1 "$work/scan.txt"
echo "scan ${scan_ms} ms; find ${find_ms} ms (ratio $(ratio "$scan_ms" "$find_ms"), target <= 3);" \
     "find with size and time ${find_stat_ms} ms (ratio $(ratio "$scan_ms" "$find_stat_ms"), target <= 1.5)"

# The check's own line in the program log, which debug mode adds ("... in 0:00.071
# seconds"); the shortest of three runs.
debug_user="$work/debug-user"
mkdir -p "$debug_user"
printf '[TalvoCopy Options]\nDebug=1\n' > "$debug_user/TalvoCopy.ini"
check_ms=""
for _ in 1 2 3; do
    rm -f "$debug_user"/*.log
    TALVOCOPY_USERDATA="$debug_user" "$cli" scan "$work/bench.talvo" > /dev/null 2>&1 || true
    ms=$(sed -n 's/.* Checked .* in \([0-9]*\):\([0-9]*\)\.\([0-9]*\) seconds.*/\1 \2 \3/p' \
             "$debug_user"/*.log | awk '{ print ($1 * 60 + $2) * 1000 + $3; exit }')
    if [ -n "$ms" ] && { [ -z "$check_ms" ] || [ "$ms" -lt "$check_ms" ]; }; then check_ms=$ms; fi
done
[ -n "$check_ms" ] && echo "check rules ${check_ms} ms (share of the scan $(ratio "$check_ms" "$scan_ms"))"
echo "peak memory $((peak_kb / 1024)) MB (target < 300)"
