# Sourced by every benchmark: a scratch folder, removed on exit, that also holds the
# program's own folders, so a run never touches the user's settings or logs.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TALVOCOPY_USERDATA="$work/user" TALVOCOPY_PROGDATA="$work/data"
