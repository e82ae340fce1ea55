#!/usr/bin/env bash
# Hashing speed of a 1 GiB file against the standard tools, measured in the same run:
# "talvocopy-cli hash --method 3" (MD5) against md5sum and "--method 1" (XXH64) against
# "xxhsum -H1". Every command runs once to bring the file into the page cache, then the
# best of 3 runs counts. Prints reference_time / our_time per pair; the target is 0.90
# or more.
# Usage: bench/hash.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
cli="$build/bin/talvocopy-cli"
. "$(dirname "$0")/workspace.sh"
file="$work/1GiB.bin"
head -c 1073741824 /dev/urandom > "$file"

best_of_3() { # best_of_3 COMMAND... : the shortest wall time in milliseconds
    "$@" > /dev/null 2>&1 # warm the page cache (xxhsum shows progress on stderr)
    local best=""
    for _ in 1 2 3; do
        local start end
        start=$(date +%s%N)
        "$@" > /dev/null 2>&1
        end=$(date +%s%N)
        local ms=$(((end - start) / 1000000))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    echo "$best"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

compare() { # compare NAME METHOD REFERENCE_COMMAND...
    local name=$1 method=$2
    shift 2
    local ours theirs
    ours=$(best_of_3 "$cli" hash --method "$method" "$file")
    theirs=$(best_of_3 "$@" "$file")
    echo "$name: talvocopy-cli ${ours} ms, $1 ${theirs} ms, ratio $(ratio "$theirs" "$ours") (target >= 0.90)"
}

have_xxhsum() {
    command -v xxhsum > /dev/null && return 0
    [ "$(id -u)" -eq 0 ] || return 1
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq xxhash > /dev/null 2>&1 || return 1
    command -v xxhsum > /dev/null
}

compare "MD5  " 3 md5sum
if have_xxhsum; then
    compare "XXH64" 1 xxhsum -H1
else
    echo "XXH64: skipped, xxhsum is not installed (package xxhash)"
fi
