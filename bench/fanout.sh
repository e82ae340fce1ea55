#!/usr/bin/env bash
# One project copied and verified onto 4 and then 8 exFAT sticks at once, the way a
# station fans out a library. The source lies on an ext4 volume of its own (a loop device),
# the sticks are loop devices too, and the program runs in a memory cgroup of 256 MB, so
# that the source does not stay in memory between the drives' reads. Printed per count:
#  - the bytes read from the source's device (/sys/block/loopN/stat, before and after) over
#    the project's bytes. Target: at most 1.2;
#  - copy with whole-file MD5 verification against N parallel `cp -r` without any
#    verification, in the same cgroup, both from a cold source. Target: at most 1.5. Also
#    against `cp -r` followed by `sync -f` (the copy puts everything on the medium before
#    it verifies), and the program with each drive reading the source itself
#    (SourceReadWindowMB=0), the way it read before the reading was shared;
#  - the program's CPU seconds per GB per stick, to size a station's CPU.
# Needs root, loop devices, /dev/fuse and the cgroup v1 memory controller; about
# 3 x MIB (default 600) + 8 sticks' data free below $TMPDIR.
# Usage: bench/fanout.sh [BUILD_DIR [MIB [COUNTS]]]  (default build 600 "4 8")
set -euo pipefail
build=${1:-build}
mib=${2:-600}
counts=${3:-4 8}
[ "$(id -u)" -eq 0 ] || { echo "The bench needs root (loop devices, mounts, cgroups)." >&2; exit 2; }
cli="$(cd "$build" && pwd)/bin/talvocopy-cli"
[ -x "$cli" ] || { echo "$cli: not found; build the talvocopy-cli target first" >&2; exit 2; }
. "$(dirname "$0")/workspace.sh"
media=$(mktemp -d /media/talvo-fanout-XXXXXX)
driver="$(cd "$(dirname "$0")" && pwd)/fanout.py"
trap 'python3 "$driver" cleanup "$work" "$media"; rm -rf "$work"; rmdir "$media"' EXIT
python3 "$driver" run "$work" "$media" "$cli" "$mib" $counts
