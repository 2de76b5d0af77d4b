#!/usr/bin/env bash
# Screenshots of the neon signs and sets at 540x960, into docs/screenshots/neon/: each sign named on
# the command line (default: every sign of content/config/neon/Neons.json) lit on its stage after a
# win and, unless signs are named (--sets: only these), each set shown lit in its display and the
# collection window as after twenty stages.
# Each shot runs the game on a copy of the content (the sign list cut down to the one sign, or the
# testers' showcase authored on). Run under a display (xvfb-run -a scripts/neon-screenshots.sh) after
# scripts/build.sh. The sign shots are taken SIGN_FRAMES (default 50) frames after the win, while the
# idle animation has the whole sign lit.
set -euo pipefail
cd "$(dirname "$0")/.."
out=docs/screenshots/neon
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
size=${SIZE:-540x960}
fresh() {
    rm -rf "$work/content" "$work/data"
    cp -r content "$work/content"
}
edit() {  # file, python edit of the JSON in it (variable t)
    python3 - "$1" "$2" <<'PY'
import json, sys
path, edit = sys.argv[1], sys.argv[2]
t = json.load(open(path))
exec(edit)
json.dump(t, open(path, "w"), indent=1)
PY
}
sets=1
signs=("$@")
if [ "${1:-}" = "--sets" ]; then  # the sets and the collection only
    signs=()
elif [ ${#signs[@]} -gt 0 ]; then
    sets=0
else
    mapfile -t signs < <(python3 -c "
import json
for a in json.load(open('content/config/neon/Neons.json'))['assets']:
    if a['type'] == 'NeonConfig': print(a['id'][len('Neon_'):])")
fi
for sign in "${signs[@]}"; do
    fresh
    edit "$work/content/config/neon/Neons.json" "
for a in t['assets']:
    if a['type'] == 'NeonsConfig': a['neons'] = ['Neon_$sign']"
    build/bin/plugline --content "$work/content" --size "$size" --show reward --frames "${SIGN_FRAMES:-50}" --instant-adverts \
        --screenshot "$out/sign-$sign.png" >/dev/null
done
# The collection after twenty stages: two sets complete, the third half way.
unlocked="Neon_Bolt;Neon_Heart;Neon_Star;Neon_Plug;Neon_Cat;Neon_Bulb;Neon_Moon;Neon_Battery;Neon_Note;Neon_Diamond"
stage_and_showcase() {  # name, frames, showcase fields as JSON
    fresh
    edit "$work/content/templates/ui/debug/DebugCanvas.json" "t['components'].append(json.loads('$3'))"
    mkdir -p "$work/data"
    python3 -c "import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); c.executescript('CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID; PRAGMA user_version = 1;'); c.execute('INSERT INTO settings VALUES (?, 0, ?)', ('Stage', 20)); c.execute('INSERT INTO settings VALUES (?, 1, ?)', ('UnlockedNeons', sys.argv[2])); c.commit()" "$work/data/settings.db" "$unlocked"
    build/bin/plugline --content "$work/content" --data-dir "$work/data" --size "$size" --frames "$2" \
        --screenshot "$out/$1.png" >/dev/null
}
if [ $sets -eq 1 ]; then
    for set in Power Night Party; do
        stage_and_showcase "set-$set" 150 "{\"type\": \"DebugShowcase\", \"showNeonSet\": \"NeonSet_$set\"}"
    done
    stage_and_showcase collection 90 '{"type": "DebugShowcase", "openNeonCollection": true}'
fi
