#!/usr/bin/env bash
# Time per spoken announcement, WAV and MP3, against the espeak-ng command-line tool
# (and LAME's, for MP3) doing the same work, measured in the same run:
#   - 50 different short texts, one process per text: "talvocopy-cli speak TEXT --out F"
#     against "espeak-ng -w F TEXT" (and "lame -h -V 9 --vbr-new -a" on its output);
#   - one long text file, where start-up costs vanish and synthesis and encoding count.
# The start of talvocopy-cli itself (Qt, settings, language, player profiles) is printed as
# well, as "talvocopy-cli settings" per run; a short text's time without it is the speech
# module's own, and its ratio to the reference is printed in brackets.
# Every loop runs once to warm up, then the best of 3 counts. Prints ms per file and the
# ratio ours / reference (below 1.00: we are faster).
# Usage: bench/speech.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
cli="$(cd "$build" && pwd)/bin/talvocopy-cli"
. "$(dirname "$0")/workspace.sh"
count=50

texts=()
for i in $(seq 1 $count); do
    texts+=("Chapter $i, in which traveller number $i reaches the sea")
done
for i in $(seq 1 400); do
    echo "Paragraph $i. The travellers walked along the shore until the evening came."
done > "$work/long.speak"

have() { # have COMMAND PACKAGE: installs the package when missing and allowed
    command -v "$1" > /dev/null && return 0
    [ "$(id -u)" -eq 0 ] || return 1
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$2" > /dev/null 2>&1 || return 1
    command -v "$1" > /dev/null
}

best_of_3() { # best_of_3 FUNCTION : the shortest wall time in milliseconds
    "$1"
    local best=""
    for _ in 1 2 3; do
        local start end
        start=$(date +%s%N)
        "$1"
        end=$(date +%s%N)
        local ms=$(((end - start) / 1000000))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    echo "$best"
}

ours_short() { # ours_short EXT
    for i in "${!texts[@]}"; do "$cli" speak "${texts[$i]}" --out "$work/ours$i.$1"; done
}
ours_wav() { ours_short wav; }
start_only() { for _ in "${texts[@]}"; do "$cli" settings > /dev/null; done; }
ours_mp3() { ours_short mp3; }
ref_wav() {
    for i in "${!texts[@]}"; do espeak-ng -w "$work/ref$i.wav" "${texts[$i]}"; done
}
ref_mp3() {
    for i in "${!texts[@]}"; do
        espeak-ng -w "$work/ref.wav" "${texts[$i]}"
        lame --quiet -h -V 9 --vbr-new -a "$work/ref.wav" "$work/ref$i.mp3"
    done
}
ours_long_wav() { "$cli" speak --file "$work/long.speak" --out "$work/long.wav"; }
ours_long_mp3() { "$cli" speak --file "$work/long.speak" --out "$work/long.mp3"; }
ref_long_wav() { espeak-ng -w "$work/reflong.wav" -f "$work/long.speak"; }
ref_long_mp3() {
    ref_long_wav
    lame --quiet -h -V 9 --vbr-new -a "$work/reflong.wav" "$work/reflong.mp3"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
per_file() { awk -v t="$1" -v n="$2" 'BEGIN { printf "%.1f", t / n }'; }

report() { # report NAME FILES OURS_FUNCTION REFERENCE_FUNCTION REFERENCE_NAME [START_FUNCTION]
    local ours theirs line start
    # The start is measured right before, so both see the same load of the machine.
    [ -z "${6:-}" ] || start=$(best_of_3 "$6")
    ours=$(best_of_3 "$3")
    line="$1: talvocopy-cli $(per_file "$ours" "$2") ms per file"
    if [ -n "${6:-}" ]; then
        line+=", start $(per_file "$start" "$2") ms"
        local speech=$((ours - start))
        line+=" ($(per_file "$speech" "$2") ms without its start"
        [ -n "$4" ] || line+=")"
    fi
    if [ -z "$4" ]; then
        echo "$line; no reference ($5 missing)"
        return
    fi
    theirs=$(best_of_3 "$4")
    [ -n "${6:-}" ] && line+=", ratio $(ratio "$speech" "$theirs"))"
    echo "$line, $5 $(per_file "$theirs" "$2") ms, ratio ours/reference $(ratio "$ours" "$theirs")"
}

ref_wav_fn="" ref_mp3_fn="" ref_long_wav_fn="" ref_long_mp3_fn=""
if have espeak-ng espeak-ng; then
    ref_wav_fn=ref_wav ref_long_wav_fn=ref_long_wav
    if have lame lame; then ref_mp3_fn=ref_mp3 ref_long_mp3_fn=ref_long_mp3; fi
fi

report "WAV, $count short texts" $count ours_wav "$ref_wav_fn" "espeak-ng" start_only
report "MP3, $count short texts" $count ours_mp3 "$ref_mp3_fn" "espeak-ng + lame" start_only
ours_long_wav
seconds=$(awk -v b="$(stat -c %s "$work/long.wav")" 'BEGIN { printf "%.0f", (b - 44) / 44100 }')
report "WAV, one long text (${seconds} s of speech)" 1 ours_long_wav "$ref_long_wav_fn" "espeak-ng"
report "MP3, one long text (${seconds} s of speech)" 1 ours_long_mp3 "$ref_long_mp3_fn" \
    "espeak-ng + lame"
