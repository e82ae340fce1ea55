#!/usr/bin/env bash
# Soak: the headless station (built with AddressSanitizer and UBSan) in Fast Copy mode while
# eight exFAT sticks on loop devices are plugged and pulled at random for ten minutes, half
# the pulls in the middle of a job. A pull is a yank: the volume is unmounted lazily, its
# FUSE driver killed (whatever the station still had open fails from then on) and the loop
# device detached.
# Afterwards:
#  - every stick whose last reported state was Complete is compared with the source by
#    md5sum, outside the program; the goal is no mismatch;
#  - the station's memory (VmRSS) was sampled every 5 s, with a small ASan quarantine so
#    that the curve shows the station's own memory: the curve is printed;
#  - SIGTERM must end the station within 20 s with exit code 0 and no sanitizer report.
# Needs root, loop devices and /dev/fuse; about 2.5 GiB free below $TMPDIR.
# Usage: bench/soak.sh [BUILD_DIR [SECONDS [STICKS]]]  (default build-sanitize 600 8)
set -euo pipefail
build=${1:-build-sanitize}
seconds=${2:-600}
sticks=${3:-8}
[ "$(id -u)" -eq 0 ] || { echo "The soak needs root (loop devices and mounts)." >&2; exit 2; }
cli="$(cd "$build" && pwd)/bin/talvocopy-cli"
[ -x "$cli" ] || { echo "$cli: not found; ./talvo.sh sanitize builds it" >&2; exit 2; }
. "$(dirname "$0")/workspace.sh"
media=$(mktemp -d /media/talvo-soak-XXXXXX)
trap 'python3 "$(dirname "$0")/soak.py" cleanup "$work" "$media"; rm -rf "$work"; rmdir "$media"' EXIT
python3 "$(dirname "$0")/soak.py" run "$work" "$media" "$cli" "$seconds" "$sticks"
