#!/usr/bin/env bash
# The level bot at a slow phone's frame rates: each chosen stage from a save at its start, at each
# frame-rate cap, and one table of what was won.
#
#   benchmarks/bot_frame_rates.sh [--window] [--stages "19 21 30"] [--fps "15 20 30"] [--size WxH]
#                                 [--jobs N] [--bin PATH]
#
# Headless (the default) each frame steps the game 1/N s: the pace of a steady N fps, repeatable and
# cheap. --window plays in a real window under xvfb in real time at --max-fps N (needs xvfb-run); a
# real-time run takes as long as the stage lasts. Exit status 1 when any run was lost.
set -u
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="$here/build/bin/plugline"
stages="19"
rates="15 20 30"
size="540x960"
jobs=3
window=0
while [ $# -gt 0 ]; do
  case "$1" in
    --window) window=1 ;;
    --stages) stages="$2"; shift ;;
    --fps) rates="$2"; shift ;;
    --size) size="$2"; shift ;;
    --jobs) jobs="$2"; shift ;;
    --bin) bin="$2"; shift ;;
    -h|--help) sed -n '2,10s/^# \{0,1\}//p' "$0"; exit 0 ;;
    *) echo "bot_frame_rates.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
[ -x "$bin" ] || { echo "bot_frame_rates.sh: no game at $bin (build first)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

play() {  # stage (from 1) and cap: one line "stage fps result seconds"
  local stage="$1" fps="$2" dir="$work/$1-$2"
  mkdir -p "$dir"
  printf 'set Stage %d\nexpect stored Stage %d\n' "$((stage - 1))" "$((stage - 1))" >"$dir/seed.txt"
  if ! "$bin" --headless --script "$dir/seed.txt" --data-dir "$dir/data" >"$dir/seed.log" 2>&1; then
    echo "$stage $fps seed-failed -"
    return
  fi
  local run=("$bin" --size "$size" --autoplay --stages 1 --max-fps "$fps" --data-dir "$dir/data")
  if [ "$window" = 1 ]; then
    env -u WAYLAND_DISPLAY LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 ${size}x24" "${run[@]}" >"$dir/run.log" 2>&1
  else
    env -u DISPLAY -u WAYLAND_DISPLAY "${run[@]}" --headless >"$dir/run.log" 2>&1
  fi
  local line
  line="$(grep -E "^stage $stage: " "$dir/run.log" | tail -1)"
  if [ -z "$line" ]; then
    echo "$stage $fps failed - ($(grep -E '^bot: stage|^plugline:' "$dir/run.log" | tail -1))"
  else
    local result seconds
    result="$(echo "$line" | awk '{print $NF}')"
    seconds="$(echo "$line" | sed -E 's/.* ([0-9.]+) s simulated.*/\1/')"
    # A window says how many frames it drew in how much game time: the rate it really ran at.
    local rate
    rate="$(awk '/^window: [0-9]+ frames, [0-9.]+ s simulated/ {printf "%.1f fps", $2 / $4}' "$dir/run.log")"
    echo "$stage $fps $result $seconds ${rate:+(drew $rate) }$(grep '^bot: stage' "$dir/run.log" | tail -1)"
  fi
}

export -f play
export bin size window work
printf '%s\n' $stages | while read -r s; do for f in $rates; do echo "$s $f"; done; done |
  xargs -P "$jobs" -n 2 bash -c 'play "$0" "$1"' >"$work/results"

mode=$([ "$window" = 1 ] && echo "window, real time" || echo "headless, fixed steps")
echo "bot by frame-rate cap ($mode, $size, $(basename "$bin")):"
printf '%-6s' stage
for f in $rates; do printf ' %-14s' "${f} fps"; done
echo
lost=0
for s in $stages; do
  printf '%-6s' "$s"
  for f in $rates; do
    r="$(awk -v s="$s" -v f="$f" '$1 == s && $2 == f {print $3 " " $4}' "$work/results")"
    case "$r" in won*) ;; *) lost=1 ;; esac
    printf ' %-14s' "${r:-?}"
  done
  echo
done
grep -v " won " "$work/results" | sed 's/^/  not won: /'
grep "drew" "$work/results" | sed 's/^/  /'
exit $lost
