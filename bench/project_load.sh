#!/usr/bin/env bash
# Loading a project file must take time in proportion to its size: a project with
# thousands of file specifications, a huge notes line and many foreign sections.
# Prints the time to load N and 4N specifications and their ratio (about 4 when linear),
# next to the same ratio for reading the two files with wc, measured in the same run.
# Usage: bench/project_load.sh [BUILD_DIR] [N]
set -euo pipefail
build=${1:-build}
n=${2:-20000}
cli="$build/bin/talvocopy-cli"
. "$(dirname "$0")/workspace.sh"

make_project() { # make_project FILE COUNT
    {
        printf '[TalvoCopy Project Options]\nProjectTitle=Bench\nTargetPlayer=GenericMP3\n'
        printf 'ProjectNotes=%s\n' "$(head -c 1000000 /dev/zero | tr '\0' n)"
        for ((i = 0; i < $2; i++)); do printf '[Foreign %d]\nk=v\n' "$i"; done
        printf '[TalvoCopy Project Files]\n'
        for ((i = 0; i < $2; i++)); do printf '/srv/audio/a%d.mp3 | Album %d\\=\n' "$i" "$i"; done
    } > "$1"
}

best_of_3() { # best_of_3 COMMAND... : the shortest wall time in milliseconds
    local best=""
    for _ in 1 2 3; do
        local start end
        start=$(date +%s%N)
        "$@" > /dev/null
        end=$(date +%s%N)
        local ms=$(((end - start) / 1000000))
        [ -z "$best" ] || [ "$ms" -lt "$best" ] && best=$ms
    done
    echo "$best"
}

make_project "$work/small.talvo" "$n"
make_project "$work/large.talvo" $((4 * n))
small=$(best_of_3 "$cli" show "$work/small.talvo")
large=$(best_of_3 "$cli" show "$work/large.talvo")
wc_small=$(best_of_3 wc -l "$work/small.talvo")
wc_large=$(best_of_3 wc -l "$work/large.talvo")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
echo "show: $n specifications ${small} ms, $((4 * n)) specifications ${large} ms, ratio $(ratio "$large" "$small")"
echo "wc:   ratio $(ratio "$wc_large" "$wc_small") (reference)"
