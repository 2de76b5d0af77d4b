#!/usr/bin/env bash
# Screenshots of the testers' panel pages, the live editor, the neon-set display and its colour
# customisation, and the local banner under the neon collection, at 540x960, into docs/screenshots/.
# Each shot runs the game on a copy of the content in which the panel is authored open on that page.
# Run under a display (xvfb-run -a scripts/debug-screenshots.sh) after scripts/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
out=docs/screenshots
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shot() {  # name, python edit of the DebugCanvas template (variable t)
    local name=$1 edit=$2
    rm -rf "$work/content" "$work/data"
    cp -r content "$work/content"
    python3 - "$work/content/templates/ui/debug/DebugCanvas.json" "$edit" <<'PY'
import json, sys
path, edit = sys.argv[1], sys.argv[2]
t = json.load(open(path))
panel = next(c for c in t["children"] if c["name"] == "Panel")
pages = [c for c in panel["children"] if c["name"].endswith("Page")]
inspector = next(c for c in t["children"] if c["name"] == "Inspector")
t["components"][1]["openAtStart"] = True
exec(edit)
json.dump(t, open(path, "w"), indent=1)
PY
    if [ -n "${stage:-}" ]; then  # a returning player: the main menu first
        mkdir -p "$work/data"
        python3 -c "import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); c.executescript('CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID; PRAGMA user_version = 1;'); c.execute('INSERT INTO settings VALUES (?, 0, ?)', ('Stage', int(sys.argv[2]))); c.commit()" "$work/data/settings.db" "$stage"
    fi
    build/bin/plugline --content "$work/content" --data-dir "$work/data" --frames ${frames:-40} --screenshot "$out/$name.png"
}
move_first='panel["children"].remove(pages[{i}]); panel["children"].insert(0, pages[{i}])'
shot debug-page-game "pass"
shot debug-page-levels "${move_first//\{i\}/1}"
shot debug-page-colours "${move_first//\{i\}/2}"
stage=3 frames=150 shot neon-customise '
t["components"][1]["openAtStart"] = False
t["components"].append({"type": "DebugShowcase", "showNeonSet": "NeonSet_Power", "editNeonIndex": 1})'
stage=3 frames=150 shot neon-set-display '
t["components"][1]["openAtStart"] = False
t["components"].append({"type": "DebugShowcase", "showNeonSet": "NeonSet_Power"})'
stage=3 frames=90 shot banner-neon-collection '
t["components"][1]["openAtStart"] = False
t["components"].append({"type": "DebugShowcase", "openNeonCollection": True})'
shot debug-live-editor '
t["components"][1]["openAtStart"] = False
inspector["set"] = {"": {"Window": {"openOnStart": True, "skipAnimation": True}}}
inspector["components"][0].pop("scrollView")'
