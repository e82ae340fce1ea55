#!/usr/bin/env bash
# Copying a project onto three destination folders at once, against cp measured in the
# same run on the same disk:
#  - copy: a 2 GiB library (500 files of 1-8 MB in 25 album folders, 2,000 files of
#    1-20 KB) with only a size check afterwards, against three parallel `cp -r`, and
#    against the same followed by `sync -f`, since the copy flushes the destination's file
#    system before it verifies. Target: talvocopy / cp at most 1.10.
#  - copy and verify: the same with whole-file MD5 verification (each source hashed once,
#    every target read back), against the three `cp -r` followed by `md5sum` of the
#    sources and of each copy (four in parallel). Target: ratio at most 1.00. Also against
#    cp, `sync -f`, the copies' cached pages dropped and then md5sum, which reads the
#    copies from the disk as the verification does.
#  - small files: 20,000 files of 2-8 KB in 200 folders onto the three, size check only;
#    prints files written per second (three copies of each) for talvocopy and for `cp -r`,
#    and the ratio against `cp -r` followed by `sync -f`. Target: at most 1.30 with sync.
# The best of 3 runs counts, of 2 for copy with MD5 verification (about 20 s a run, three
# variants; 3 would take the whole over 10 minutes on a busy machine); talvocopy and cp
# runs alternate, so that other load on a shared machine weighs on both. Destinations are
# emptied and the disk synced between runs. Needs about 9 GiB free below $TMPDIR (less
# than 1 GiB for the small files alone).
# Usage: bench/copy.sh [BUILD_DIR [PART...]], PART one of copy, verify, small (default all)
set -euo pipefail
build=${1:-build}
parts=("${@:2}")
[ ${#parts[@]} -gt 0 ] || parts=(copy verify small)
wants() { [[ " ${parts[*]} " == *" $1 "* ]]; }
wants_big() { wants copy || wants verify; }
cli="$(cd "$build" && pwd)/bin/talvocopy-cli"
[ -x "$cli" ] || { echo "$cli: not found; build the talvocopy-cli target first" >&2; exit 2; }
. "$(dirname "$0")/workspace.sh"
mkdir -p "$TALVOCOPY_USERDATA" "$TALVOCOPY_PROGDATA"

need_gb=1
if wants_big; then need_gb=9; fi
free_kb=$(df --output=avail -k "$work" | tail -1)
if [ "$free_kb" -lt $((need_gb * 1024 * 1024)) ]; then
    echo "$work: $((free_kb / 1024)) MiB free, about $need_gb GiB needed" >&2
    exit 2
fi

echo "Making the libraries..."
# One random block, taken at different offsets, keeps generation at disk speed while
# every file still differs from the others.
head -c $((16 * 1024 * 1024)) /dev/urandom > "$work/random.bin"
python3 - "$work/random.bin" "$work/big" "$work/small" "${parts[*]}" <<'PY'
import os, random, sys
block_path, big, small, parts = sys.argv[1:]
block = open(block_path, "rb").read()
rng = random.Random(20240601)
def write(path, size):
    offset = rng.randrange(len(block) - size)
    with open(path, "wb") as fh:
        fh.write(block[offset:offset + size])
albums = []
for a in range(25):
    d = os.path.join(big, f"Artist {a // 5:02d}", f"Album {a:02d}")
    os.makedirs(d)
    albums.append(d)
if "copy" in parts.split() or "verify" in parts.split():
    for t in range(500):
        write(os.path.join(albums[t % 25], f"{t // 25 + 1:02d} Track {t:03d}.mp3"),
              rng.randint(1_000_000, 8_000_000))
    for n in range(2000):
        write(os.path.join(albums[n % 25], f"Note {n:04d}.txt"), rng.randint(1_000, 20_000))
rng.seed(20240602) # the same small files whether or not the big ones were made
for f in range(200):
    d = os.path.join(small, f"Folder {f:03d}")
    os.makedirs(d)
    for n in range(100):
        write(os.path.join(d, f"Clip {n:03d}.mp3"), rng.randint(2048, 8192))
PY
rm "$work/random.bin"
small_files=$(find "$work/small" -type f | wc -l)

make_project() { # make_project FILE SOURCE_FOLDER VERIFY_MD5
    cat > "$1" <<TALVO
[TalvoCopy Project Options]
ProjectTitle=Bench Copy
TargetPlayer=Custom
MultiLevelFolders=4
InitializeDrive=2
FileSystem=
AllocationSize=
TestDestinationDrive=0
OverwriteFiles=2
VerifyFileMD5=$3
VerifyFileTime=0
DestinationSpaceWarn=0
DestinationSpaceFree=0
[TalvoCopy Project Files]
$2/*.* | Music\\=
TALVO
}
make_project "$work/copy.talvo" "$work/big" 0
make_project "$work/verify.talvo" "$work/big" 3
make_project "$work/small.talvo" "$work/small" 0

dests=("$work/d1" "$work/d2" "$work/d3")
# Runs start alike: empty destinations, nothing left to write back from the last run.
empty_dests() {
    rm -rf "${dests[@]}"
    mkdir "${dests[@]}"
    sync
}

talvocopy() { # talvocopy PROJECT
    "$cli" --yes copy "$1" "${dests[@]}" > "$work/talvocopy.out" 2>&1 || {
        echo "talvocopy-cli copy $1 failed:" >&2
        tail -20 "$work/talvocopy.out" >&2
        exit 1
    }
}
wait_all() { # wait_all PID... : fails when any of them failed
    local pid status=0
    for pid in "$@"; do wait "$pid" || status=1; done
    return "$status"
}
cp_three() { # cp_three SOURCE_FOLDER
    local pids=() d
    for d in "${dests[@]}"; do
        cp -r "$1" "$d/Music" &
        pids+=($!)
    done
    wait_all "${pids[@]}"
}
cp_sync() { cp_three "$1" && sync -f "${dests[0]}"; }
md5_four() { # the sources once, each copy once, all at once as the copy's workers do
    local pids=() tree
    for tree in "$1" "${dests[0]}/Music" "${dests[1]}/Music" "${dests[2]}/Music"; do
        find "$tree" -type f -exec md5sum {} + > /dev/null &
        pids+=($!)
    done
    wait_all "${pids[@]}"
}
cp_md5() { cp_three "$1" && md5_four "$1"; }
# The verification drops the pages the copy left in memory, so that the medium answers.
drop_cached_copies() {
    python3 - "${dests[@]}" <<'PY'
import os, sys
for root in sys.argv[1:]:
    for folder, _, files in os.walk(root):
        for name in files:
            fd = os.open(os.path.join(folder, name), os.O_RDONLY)
            os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
            os.close(fd)
PY
}
cp_sync_md5() { cp_sync "$1" && drop_cached_copies && md5_four "$1"; }

declare -A best
measure() { # measure NAME COMMAND... : keeps the shortest wall time in milliseconds
    local name=$1 start end ms
    shift
    empty_dests
    start=$(date +%s%N)
    "$@"
    end=$(date +%s%N)
    ms=$(((end - start) / 1000000))
    if [ -z "${best[$name]:-}" ] || [ "$ms" -lt "${best[$name]}" ]; then best[$name]=$ms; fi
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
per_second() { awk -v n="$1" -v ms="$2" 'BEGIN { printf "%.0f", (ms > 0 ? n * 1000 / ms : 0) }'; }

sync
if wants_big; then
    big_bytes=$(du -sb "$work/big" | cut -f1)
    cat "$work/big"/*/*/* > /dev/null # the sources come from memory in every run
    echo "Library: $((big_bytes / 1048576)) MiB in $(find "$work/big" -type f | wc -l) files;" \
         "copying onto ${#dests[@]} folders..."
fi

if wants copy; then
    for _ in 1 2 3; do
        measure copy talvocopy "$work/copy.talvo"
        measure cp cp_three "$work/big"
        measure cp_sync cp_sync "$work/big"
    done
    echo "copy 2 GiB x3: talvocopy ${best[copy]} ms, cp -r ${best[cp]} ms," \
         "ratio $(ratio "${best[copy]}" "${best[cp]}") (target <= 1.10);" \
         "with sync: cp ${best[cp_sync]} ms, ratio $(ratio "${best[copy]}" "${best[cp_sync]}")"
fi

if wants verify; then
    for _ in 1 2; do
        measure verify talvocopy "$work/verify.talvo"
        measure cp_md5 cp_md5 "$work/big"
        measure cp_sync_md5 cp_sync_md5 "$work/big"
    done
    echo "copy+verify MD5 2 GiB x3: talvocopy ${best[verify]} ms, cp -r + md5sum ${best[cp_md5]} ms," \
         "ratio $(ratio "${best[verify]}" "${best[cp_md5]}") (target <= 1.00);" \
         "with sync and copies read from disk: cp + md5sum ${best[cp_sync_md5]} ms," \
         "ratio $(ratio "${best[verify]}" "${best[cp_sync_md5]}")"
fi

if wants small; then
    cat "$work/small"/*/* > /dev/null
    for _ in 1 2 3; do
        measure small talvocopy "$work/small.talvo"
        measure small_cp cp_three "$work/small"
        measure small_cp_sync cp_sync "$work/small"
    done
    written=$((small_files * ${#dests[@]}))
    echo "small files ($small_files x 2-8 KB) x3:" \
         "talvocopy $(per_second "$written" "${best[small]}") files/s (${best[small]} ms)," \
         "cp -r $(per_second "$written" "${best[small_cp]}") files/s (${best[small_cp]} ms)," \
         "ratio $(ratio "${best[small]}" "${best[small_cp]}");" \
         "with sync: cp $(per_second "$written" "${best[small_cp_sync]}") files/s" \
         "(${best[small_cp_sync]} ms), ratio $(ratio "${best[small]}" "${best[small_cp_sync]}")" \
         "(target <= 1.30)"
fi
