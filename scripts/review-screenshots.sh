#!/usr/bin/env bash
# Screenshots of the review of a game for docs/screenshots: its two pages
# (the game, the player's history) in English and French, at 1x and 2x, from
# kwintessa-review-preview (a game played by the tests' casual player) under
# a private X server. Needs a build with tests (BUILD, default build/), Xvfb,
# xdotool and ImageMagick's import.
#   review-screenshots.sh [BUILD] [HISTORY]
# HISTORY is a history file to show. By default the history is made anew in
# docs/screenshots/history.txt: seven games played by the same player (dice
# seeds 1 to 7, half a day apart), weighed as the game weighs them; the last
# of them is the game the first page reviews.
set -euo pipefail
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$SOURCE/build}" && pwd)
HISTORY=${2:-}
OUT=$SOURCE/docs/screenshots
PREVIEW=$BUILD/bin/kwintessa-review-preview
[ -x "$PREVIEW" ] || { echo "no $PREVIEW: build the tests first" >&2; exit 1; }

WORK=$(mktemp -d /tmp/kwintessa-shots.XXXXXX)
XVFB=""
cleanup() {
    [ -z "$XVFB" ] || kill "$XVFB" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
export HOME=$WORK/home XDG_RUNTIME_DIR=$WORK/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

if [ -z "$HISTORY" ]; then
    HISTORY=$OUT/history.txt
    rm -f "$HISTORY"
    for seed in $(seq 7); do
        ended=$(date -u -d "2026-12-14T08:00:00Z + $((seed * 12)) hours" '+%Y-%m-%dT%H:%M:%SZ')
        QT_QPA_PLATFORM=offscreen "$PREVIEW" --seed "$seed" --pace 0 --history "$HISTORY" \
            --add-to-history --ended "$ended" --quit >/dev/null 2>&1
    done
    echo "history.txt: $(grep -vc '^#' "$HISTORY") games"
fi

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 2300x2100x24 -nolisten tcp -noreset >/dev/null 2>&1 &
XVFB=$!
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

for language in en fr; do
    title="Game review"
    flag=()
    if [ "$language" = fr ]; then title="Bilan de la partie"; flag=(--french); fi
    for scale in 1 2; do
        for page in game history; do
            QT_SCALE_FACTOR=$scale "$PREVIEW" --seed 7 --pace 0 "${flag[@]}" \
                --history "$HISTORY" --best 280 --page "$page" >/dev/null 2>&1 &
            preview=$!
            window=$(timeout 120 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)
            # The window is mapped; its first paint follows at once.
            sleep 2
            import -window "$window" "$OUT/review-$page-$language-${scale}x.png"
            kill "$preview"
            wait "$preview" 2>/dev/null || true
            echo "review-$page-$language-${scale}x.png"
        done
    done
done
