#!/usr/bin/env bash
# Spoken track names for a project of 8,000 tracks: the time per generated announcement as
# WAV and as MP3 (first scan, empty cache), and a second scan with nothing changed, which
# makes no audio at all and should cost at most 1.5x a scan without speech.
# Usage: bench/speech_pipeline.sh [BUILD_DIR] [TRACKS] [KINDS]   (KINDS: "wav mp3")
set -euo pipefail
build=${1:-build}
tracks=${2:-8000}
kinds=${3:-wav mp3}
cli="$(cd "$build" && pwd)/bin/talvocopy-cli"
. "$(dirname "$0")/workspace.sh"

python3 - "$work/tree" "$tracks" <<'PY'
import os, sys
root, tracks = sys.argv[1], int(sys.argv[2])
for t in range(tracks):
    d = os.path.join(root, f"Book {t // 50:03d}")
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, f"{t % 50:02d} Chapter {t + 1}.mp3"), "wb") as fh:
        fh.write(b"x" * 100)
PY

project() { # project FILE SPEECH_OPTIONS
    printf '[TalvoCopy Project Options]\nProjectTitle=Speech Bench\nTargetPlayer=Custom\n%s\n[TalvoCopy Project Files]\n%s | Books\\=\n' \
        "$2" "$work/tree" > "$1"
}
project "$work/plain.talvo" ""
project "$work/wav.talvo" $'SpeakTracksByName=1\nSpeechFileType=1'
project "$work/mp3.talvo" $'SpeakTracksByName=1\nSpeechFileType=0'

ms() { local s e; s=$(date +%s%N); "$@" > /dev/null 2>&1 || true; e=$(date +%s%N); echo $(((e - s) / 1000000)); }
best_of_3() { local best="" t; for _ in 1 2 3; do t=$(ms "$@"); if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi; done; echo "$best"; }
count() { { find "$TALVOCOPY_PROGDATA/temp" -type f 2>/dev/null || true; } | wc -l; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

plain=$(best_of_3 "$cli" scan "$work/plain.talvo")
for kind in $kinds; do
    before=$(count)
    first=$(ms "$cli" scan "$work/$kind.talvo")
    made=$(($(count) - before))
    touch "$work/stamp"
    second=$(best_of_3 "$cli" scan "$work/$kind.talvo")
    remade=$(find "$TALVOCOPY_PROGDATA/temp" -type f -newer "$work/stamp" | wc -l)
    per=$(awk -v t="$first" -v n="$made" 'BEGIN { printf "%.1f", (n > 0 ? t / n : 0) }')
    echo "$kind: $made files made in ${first} ms (${per} ms each); second scan ${second} ms," \
         "$remade files made again; ratio to a scan without speech (${plain} ms)" \
         "$(ratio "$second" "$plain") (target <= 1.5)"
done
