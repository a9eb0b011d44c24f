# Sourced by the end-to-end scripts: what they need before the game starts.

# need_tools TOOL...: fails the test when one is missing: the install script
# brings every one of them.
need_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "FAIL: $tool is not installed (scripts/install-deps.sh installs it)"
            exit 1
        fi
    done
}

# sandbox GAME TABLE: a copy of GAME in a temporary folder WORK, beside a
# hall of fame holding TABLE (the game keeps it beside the program, so the
# build's own folder is left alone), and a home and runtime folder of its own
# for the game and its buses. Exports WORK, HOME, XDG_RUNTIME_DIR and
# KWINTESSA_GAME; all of it is removed when the script ends, however it ends
# (so no exec after this: the trap must run).
sandbox() {
    WORK=$(mktemp -d)
    trap 'rm -rf "$WORK"' EXIT
    mkdir -p "$WORK/program" "$WORK/home"
    mkdir -m 700 "$WORK/runtime"
    cp "$1" "$WORK/program/kwintessa"
    printf '%s' "$2" >"$WORK/program/highscore.txt"
    # PYTHONDONTWRITEBYTECODE: the scripts' shared module leaves no cache in
    # the source tree.
    export WORK HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime" \
        KWINTESSA_GAME="$WORK/program/kwintessa" PYTHONDONTWRITEBYTECODE=1
    unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
}
