#!/bin/bash
# The user guide is built beside the program in each language it is written in: a web page
# that carries every picture its source shows and whose links lead to its chapters, and a
# PDF file with pages, those pictures and the text of its own language. Every screenshot kept for a language is shown in its
# guide, so none is left behind when the text changes.
# Usage: built_guide.sh PROGRAM_FOLDER SOURCE_DIR
bin=$1
source_dir=$2
status=0
fail() {
    echo "FAIL  $*"
    status=1
}

# Language code, the suffix of the file names, a phrase of the language's text.
while read -r code suffix phrase; do
    [ "$suffix" = - ] && suffix=""
    guide="$bin/TalvoCopy Guide$suffix"
    source="$source_dir/doc/guide/$code/guide.md"
    shown=$(grep -o '](\.\./images/[^)]*\.png)' "$source" | sort -u | wc -l)
    kept=$(find "$source_dir/doc/guide/images/$code" -name '*.png' | wc -l)
    [ "$shown" -gt 0 ] || fail "$source shows no picture"
    for picture in "$source_dir/doc/guide/images/$code"/*.png; do
        grep -q "](../images/$code/$(basename "$picture"))" "$source" ||
            fail "$picture is not shown in $source"
    done
    [ "$(grep -o 'src="data:image/png;base64,' "$guide.html" | wc -l)" -ge "$shown" ] ||
        fail "$guide.html does not carry its $shown pictures"
    for link in $(grep -o 'href="#[^"]*"' "$guide.html" | sed 's/^href="#//; s/"$//' | sort -u); do
        grep -qF "id=\"$link\"" "$guide.html" || fail "$guide.html links to a missing #$link"
    done
    pages=$(pdfinfo "$guide.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
    [ "${pages:-0}" -ge 5 ] || fail "$guide.pdf has ${pages:-no} pages"
    images=$(pdfimages -list "$guide.pdf" 2>/dev/null | awk 'NR > 2 && $3 == "image"' | wc -l)
    [ "$images" -ge "$shown" ] || fail "$guide.pdf has $images of its $shown pictures"
    pdftotext "$guide.pdf" - 2>/dev/null | tr -s ' \n' '  ' | grep -qF "$phrase" ||
        fail "$guide.pdf does not read \"$phrase\""
    echo "ok    $guide: $pages pages, $images pictures ($kept kept, $shown shown)"
done <<'GUIDES'
en - Fast Copy Mode
de -Deutsch Schnellkopiermodus
GUIDES
exit $status
