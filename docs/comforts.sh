#!/usr/bin/env bash
# Makes the README pictures of the level-up banner, the menu's quick stop and
# play reminder rows, the statistics page and the play-time reminder:
#   docs/comforts.sh     (after a release build)
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/release/zenvarra
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# A first visit makes the profile; its experience is then set 5 short of
# level 2, so the first spin reaches it.
"$game" --headless --scene Marlowen --seconds 1 --data-dir "$dir"
python3 - "$dir/prefs.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("update prefs set value = 995.0 where key = 'Experience'")
db.commit()
PY
"$game" --headless --scene Marlowen --seed 6 --data-dir "$dir" --script docs/level_up.script
# The second run of the same profile: an hour of play in quarter-second steps.
"$game" --headless --scene Marlowen --seed 6 --dt 0.25 --data-dir "$dir" --script docs/play_reminder.script
