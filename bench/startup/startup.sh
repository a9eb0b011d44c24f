#!/bin/bash
# The game beside a bare Qt window built in the same tree, under Xvfb, runs
# interleaved, medians, ratios from this one run:
#   - time from exec to the mapped main window, read from the X server's
#     MapNotify event by a watcher of ours (mapwatch), not by polling; and,
#     interleaved with both, the time of the bare window showing one line of
#     text (bare_window --label), the least any window with a text pays;
#   - processor time (user + system, every thread) in the first 8 s;
#   - private memory (USS: Private_Clean + Private_Dirty of smaps_rollup) once
#     idle, 10 s after exec. The code of a library counts as private to the
#     only process that maps it, so an idle copy of each program runs
#     throughout, as other Qt programs run on a desktop: USS then counts what
#     is the program's own, whatever else runs on the machine;
#   - wake-ups while idle: context switches of all the program's threads over
#     IDLE seconds, from 10 s after exec, one run of each program (a thread
#     that ends meanwhile counts as one);
# and the rhythm of the game's dice clock (standard deviation of the 60 ms
# tick intervals) while the advisor computes its table and in as long a
# quiet span right after, on the machine as it is and beside two threads that
# keep the processors three quarters busy (bench/startup/dice_jitter.cpp).
#
#   bench/startup/startup.sh [build folder] [runs] [idle seconds]
#
# Defaults: build, 5 runs, 60 s. Needs Xvfb; build the programs first:
#   cmake --build build --target kwintessa bare_window mapwatch dice_jitter
# Without a display it starts an X server of its own on the first free
# display from :51 to :59. The game runs from a copy in a temporary folder,
# with a home and runtime folder of its own; all of it is removed at the end.
set -euo pipefail
export LC_ALL=C
BUILD=${1:-build}
RUNS=${2:-5}
IDLE=${3:-60}
GAME=$BUILD/bin/kwintessa
BARE=$BUILD/bin/bare_window
WATCH=$BUILD/bin/mapwatch
JITTER=$BUILD/bin/dice_jitter
for f in "$GAME" "$BARE" "$WATCH" "$JITTER"; do
    [ -x "$f" ] || {
        echo "missing $f: cmake --build $BUILD --target kwintessa bare_window mapwatch dice_jitter"
        exit 1
    }
done

WORK=$(mktemp -d)
XVFB_PID=
STARTED=
HOLDERS=
cleanup() {
    [ -n "$STARTED" ] && kill "$STARTED" 2>/dev/null || true
    for pid in $HOLDERS; do kill "$pid" 2>/dev/null || true; done
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
mkdir -m 700 "$WORK/runtime"
cp "$GAME" "$WORK/kwintessa"
# A hall of fame beside the program, so start-up asks nothing.
printf 'Ada\r\n250\r\nBob\r\n200\r\nCleo\r\n150\r\nDan\r\n100\r\nEve\r\n50\r\n' > "$WORK/highscore.txt"
export HOME="$WORK" XDG_RUNTIME_DIR="$WORK/runtime" QT_QPA_PLATFORM=xcb

if [ -z "${DISPLAY:-}" ]; then
    for n in $(seq 51 59); do
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
        XVFB_PID=$!
        for _ in $(seq 50); do
            DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && break
            sleep 0.1
        done
        if DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
            export DISPLAY=":$n"
            break
        fi
        kill "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
    done
    [ -n "${DISPLAY:-}" ] || { echo "no free X display from :51 to :59"; exit 1; }
fi

# Ends a program this script started and waits until it is gone.
stop() {
    kill "$1" 2>/dev/null || true
    for _ in $(seq 100); do
        [ -e "/proc/$1" ] || break
        sleep 0.05
    done
    STARTED=
}

uss_kib() {
    awk '/^Private_(Clean|Dirty):/ {n += $2} END {print n}' "/proc/$1/smaps_rollup"
}

# One run: "<ms to map>" of a program that is stopped as soon as it is mapped.
map_ms() {
    local out pid
    out=$("$WATCH" --title "$1" -- "${@:2}" 2>/dev/null)
    pid=$(awk '/^pid/ {print $2}' <<< "$out")
    STARTED=$pid
    awk '/^map_ms/ {print $2}' <<< "$out"
    stop "$pid"
}

# One run: "<ms to map> <cpu ms in 8 s> <USS KiB once idle>".
measure() {
    local program=$1 title=$2 out pid
    out=$("$WATCH" --title "$title" --cpu-at 8 -- "$program" 2>/dev/null)
    pid=$(awk '/^pid/ {print $2}' <<< "$out")
    STARTED=$pid
    sleep 2 # the splash screen has closed at 5 s; 10 s after exec
    echo "$(awk '/^map_ms/ {print $2}' <<< "$out") $(awk '/^cpu_ms/ {print $2}' <<< "$out") $(uss_kib "$pid")"
    stop "$pid"
}

# Context switches of every thread, "tid count" per line.
switches() {
    for task in /proc/$1/task/*; do
        echo "$(basename "$task") $(awk '/ctxt_switches/ {n += $2} END {print n}' "$task/status" 2>/dev/null)"
    done | sort
}

# Wake-ups of an idle program over IDLE seconds, from 10 s after exec.
wakeups() {
    local program=$1 title=$2 out pid
    out=$("$WATCH" --title "$title" --cpu-at 10 -- "$program" 2>/dev/null)
    pid=$(awk '/^pid/ {print $2}' <<< "$out")
    STARTED=$pid
    switches "$pid" > "$WORK/before"
    sleep "$IDLE"
    switches "$pid" > "$WORK/after"
    stop "$pid"
    # A thread started meanwhile counts from nothing; one that ended woke up
    # at least to end.
    join -a 1 -a 2 -e gone -o 0,1.2,2.2 "$WORK/before" "$WORK/after" |
        awk '{ if ($2 == "gone") n += $3; else if ($3 == "gone") n += 1; else n += $3 - $2 }
             END {print n + 0}'
}

pressure_start=$(awk '/^some/ {print $2}' /proc/pressure/cpu 2>/dev/null || true)
for program in "$WORK/kwintessa:Kwintessa" "$BARE:BareWindow"; do
    out=$("$WATCH" --title "${program##*:}" -- "${program%:*}" 2>/dev/null)
    HOLDERS="$HOLDERS $(awk '/^pid/ {print $2}' <<< "$out")"
done
sleep 10

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ratio() { awk "BEGIN {printf \"%.2f\", $1 / $2}"; }

: > "$WORK/game.txt"
: > "$WORK/bare.txt"
: > "$WORK/label.txt"
for _ in $(seq "$RUNS"); do
    measure "$WORK/kwintessa" Kwintessa >> "$WORK/game.txt"
    measure "$BARE" BareWindow >> "$WORK/bare.txt"
    map_ms BareWindow "$BARE" --label >> "$WORK/label.txt"
done
column() { cut -d' ' -f"$2" "$WORK/$1.txt" | median; }
game_ms=$(column game 1)
bare_ms=$(column bare 1)
label_ms=$(column label 1)
game_cpu=$(column game 2)
bare_cpu=$(column bare 2)
game_uss=$(column game 3)
bare_uss=$(column bare 3)
wakeups "$WORK/kwintessa" Kwintessa > "$WORK/wake"
game_wake=$(cat "$WORK/wake")
wakeups "$BARE" BareWindow > "$WORK/wake"
bare_wake=$(cat "$WORK/wake")
jitter() {
    local out
    out=$("$JITTER" 8 "$1" 2>/dev/null)
    local idle busy idle95 busy95 table
    idle=$(awk '/^idle_sd_ms/ {print $2}' <<< "$out")
    busy=$(awk '/^busy_sd_ms/ {print $2}' <<< "$out")
    idle95=$(awk '/^idle_sd_ms/ {print $4}' <<< "$out")
    busy95=$(awk '/^busy_sd_ms/ {print $4}' <<< "$out")
    table=$(awk '/^table_ms/ {print $2}' <<< "$out")
    echo "quiet ${idle} ms, while the table computes ${busy} ms, ratio $(ratio "$busy" "$idle"); 95th percentile ${idle95} / ${busy95} ms (table ${table} ms wall)"
}
pressure=$(awk '/^some/ {print $2}' /proc/pressure/cpu 2>/dev/null || true)
jitter_alone=$(jitter 0)
jitter_loaded=$(jitter 2)

echo "runs: $RUNS, interleaved with a bare Qt window (medians); display $DISPLAY"
echo "processor pressure of the machine (share of time some task waited, last 10 s): ${pressure_start:-unknown} at the start, ${pressure:-unknown} before the jitter runs"
echo "exec to mapped main window: game ${game_ms} ms, bare ${bare_ms} ms, ratio $(ratio "$game_ms" "$bare_ms")"
echo "  bare window with a text:  ${label_ms} ms, ratio to bare $(ratio "$label_ms" "$bare_ms"); game to it $(ratio "$game_ms" "$label_ms")"
echo "USS once idle:              game ${game_uss} KiB, bare ${bare_uss} KiB, ratio $(ratio "$game_uss" "$bare_uss"), $(( (game_uss - bare_uss) / 1024 )) MiB more"
echo "CPU in the first 8 s:       game ${game_cpu} ms, bare ${bare_cpu} ms, ratio $(ratio "$game_cpu" "$(( bare_cpu > 0 ? bare_cpu : 1 ))")"
if [ "$bare_wake" -gt 0 ]; then
    wake_ratio="ratio $(ratio "$game_wake" "$bare_wake")"
else
    wake_ratio="ratio $( [ "$game_wake" -eq 0 ] && echo 1 || echo 'infinite') (bare 0)"
fi
echo "wake-ups in ${IDLE} s idle:      game ${game_wake}, bare ${bare_wake}, ${wake_ratio}"
echo "dice tick jitter (sd):      ${jitter_alone}"
echo "  beside two busy threads:  ${jitter_loaded}"
