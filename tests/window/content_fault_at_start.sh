#!/bin/sh
# A fault in the content stops the game at start with one message naming the file, and exit code 3,
# whether the window is open by then (the content is read while it opens) or the run is headless.
#   content_fault_at_start.sh PLUGLINE CONTENT_DIR
set -eu
game=$1
source=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/plugline-fault.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cp -r "$source" "$work/content"
printf '{ "name": "Main", "objects": [\n' >"$work/content/scenes/Main.json"
for mode in window headless; do
    flag=
    [ "$mode" = headless ] && flag=--headless
    rc=0
    "$game" $flag --content "$work/content" --frames 2 --data-dir "$work/data-$mode" >"$work/out" 2>"$work/err" || rc=$?
    [ "$rc" = 3 ] || { cat "$work/err"; fail "$mode: exit code $rc, not 3"; }
    [ "$(wc -l <"$work/err")" = 1 ] || { cat "$work/err"; fail "$mode: not one line on standard error"; }
    grep -q "^plugline: content error: .*scenes/Main.json: malformed JSON" "$work/err" ||
        { cat "$work/err"; fail "$mode: the message does not name the file"; }
    [ ! -s "$work/out" ] || { cat "$work/out"; fail "$mode: printed a result"; }
done
echo "ok: one message and exit code 3, in a window and headless"
