#!/usr/bin/env bash
# The source tree's shape, checked on every test run:
# - folders include only their own layer and those below it;
# - no source file runs past 600 lines;
# - the engine (everything but the two programs) never waits on the event loop: no
#   blocking cross-thread call, no event loop of its own.
# Prints every breach and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/../src"

declare -A layer=(
    [support]=0 [app]=1 [speech]=2 [drives]=2 [players]=3 [project]=4
    [report]=5 [copy]=5 [session]=5 [drivelist]=6 [cli]=7 [gui]=7
)
engine_folders=(support app speech drives players project report copy session drivelist)
status=0

for folder in "${!layer[@]}"; do
    [ -d "$folder" ] || continue
    while IFS=: read -r file line used; do
        if [ -z "${layer[$used]+set}" ]; then
            echo "$file:$line: includes $used/, which has no layer"
            status=1
        elif [ "$used" != "$folder" ] && [ "${layer[$used]}" -ge "${layer[$folder]}" ]; then
            echo "$file:$line: $folder/ includes $used/, which is not below it"
            status=1
        fi
    done < <(grep -rnoE '^#include "[a-z]+/' "$folder" | sed -E 's/#include "([a-z]+)\//\1/')
done

while read -r lines file; do
    [ "$file" = total ] && continue
    if [ "$lines" -gt 600 ]; then
        echo "$file: $lines lines (at most 600)"
        status=1
    fi
done < <(find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | xargs wc -l)

if grep -rnE 'BlockingQueuedConnection|QEventLoop|\bexec\(\)|processEvents' \
    "${engine_folders[@]/%/}" --include='*.cpp' --include='*.h' 2>/dev/null; then
    echo "the engine waits on the event loop above"
    status=1
fi
exit $status
