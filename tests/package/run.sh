#!/usr/bin/env bash
# The Debian package as a player gets it. Builds it (scripts/package.sh),
# checks it with lintian, installs it with apt-get, and has a new user of this
# machine start the installed game under Xvfb: no message box at the first
# start, a whole game played with real input, a name recorded. Then the
# user's high-score file must hold exactly that table, nothing may have been
# written to the user's configuration folder, and after apt-get purge nothing
# of the package may be left.
#   run.sh [artifacts folder]   (default: build-release/artifacts/package)
#   run.sh --package FILE.deb [artifacts folder]
# The second form takes a package made elsewhere, such as on an older Debian
# release, instead of building one: it is installed, played and purged the
# same way (lintian judges a package on the release it was made for, so it
# is left out).
# Needs root and a Debian system (apt-get, dpkg); skips with exit code 77
# otherwise. The user, its files, the X server and the package are removed
# however the test ends.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
GIVEN=""
if [ "${1:-}" = --package ]; then
    GIVEN=$(realpath "$2")
    shift 2
fi
ARTIFACTS=$(realpath -m "${1:-$ROOT/build-release/artifacts/package}")
PACKAGE=kwintessa
GAME=/usr/games/kwintessa

# What the player's file must hold after the game that installed_game.py
# plays (349 points) and the name it types, over the default table's first
# four places: Windows-1252 text, CR LF.
EXPECTED='Zo\xe9\r\n349\r\nFizzbang\r\n1\r\n=\xa4=KO=\xa4=\r\n1\r\nGrumpus\r\n1\r\nComet\r\n1\r\n'

skip() {
    echo "SKIP: $*"
    exit 77
}
fail() {
    echo "FAIL: $*"
    exit 1
}
[ "$(id -u)" -eq 0 ] || skip "the installed test needs root (apt-get install, useradd)"
for tool in apt-get dpkg dpkg-query; do
    command -v "$tool" >/dev/null || skip "$tool is missing: this is not a Debian system"
done
installed_state() { dpkg-query -W -f='${db:Status-Status}' "$PACKAGE" 2>/dev/null || true; }
# While the package and the player are on the machine, this note says which
# run of this test put them there. A run that was killed outright (SIGKILL,
# a machine restarted) leaves both behind; the next run clears them, and
# only them: a package or a user that some other hand installed is left as
# it is and the test refuses to go on.
NOTE=/var/lib/kwintessa-package-test/installed-by
note_owner_gone() {
    [ -f "$NOTE" ] || return 1
    local pid
    pid=$(sed -n 1p "$NOTE")
    [[ "$pid" =~ ^[0-9]+$ ]] || return 0
    ! kill -0 "$pid" 2>/dev/null
}
if note_owner_gone; then
    LEFT_PLAYER=$(sed -n 2p "$NOTE")
    echo "clearing what an interrupted run of this test left: the package, user ${LEFT_PLAYER:-none}"
    if [[ "$LEFT_PLAYER" =~ ^kwplayer[0-9]+$ ]] && id "$LEFT_PLAYER" >/dev/null 2>&1; then
        pkill -KILL -u "$LEFT_PLAYER" 2>/dev/null || true
        userdel --remove "$LEFT_PLAYER" 2>/dev/null || true
    fi
    case "$(installed_state)" in
    "" | not-installed) ;;
    *) DEBIAN_FRONTEND=noninteractive apt-get purge -y -q -o DPkg::Lock::Timeout=300 "$PACKAGE" >/dev/null ;;
    esac
    rm -f "$NOTE"
fi
case "$(installed_state)" in
"" | not-installed) ;;
*) fail "$PACKAGE is on this machine already ($(installed_state)): this test installs and purges it; remove it first with apt-get purge $PACKAGE" ;;
esac

WORK=$(mktemp -d /tmp/kwintessa-package-test.XXXXXX)
chmod 755 "$WORK"
PLAYER=""
INSTALLED=0
cleanup() {
    set +e
    if [ -n "$PLAYER" ]; then
        # Whatever of the player's session is still running: X server, bus,
        # accessibility services, the game.
        mapfile -t pids < <(pgrep -u "$PLAYER")
        ((${#pids[@]} == 0)) || kill -KILL "${pids[@]}" 2>/dev/null
        userdel --remove "$PLAYER" 2>/dev/null
    fi
    if [ "$INSTALLED" = 1 ] && [ "$(installed_state)" != not-installed ] &&
        [ -n "$(installed_state)" ]; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -q "$PACKAGE" >/dev/null
    fi
    if [ "$INSTALLED" = 1 ] && [ "$(sed -n 1p "$NOTE" 2>/dev/null)" = "$$" ]; then
        case "$(installed_state)" in
        "" | not-installed) rm -f "$NOTE" ;;
        esac
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

cd "$ROOT"
# shellcheck disable=SC1091
. /etc/os-release
if [ -n "$GIVEN" ]; then
    DEB=$GIVEN
    [ -f "$DEB" ] || fail "no package $DEB"
    echo "== the package given: $(basename "$DEB"), on ${PRETTY_NAME:-this system}"
else
    echo "== building the package"
    bash scripts/package.sh
    DEB=$(ls -t "$ROOT"/dist/${PACKAGE}_*.deb | head -n 1)
fi
mkdir -p "$ARTIFACTS"
dpkg-deb --contents "$DEB" | tee "$ARTIFACTS/dpkg-contents.txt"
dpkg-deb --field "$DEB" Version Depends | tee "$ARTIFACTS/dpkg-fields.txt"
# The version names the Debian release the package was made on, so that the
# packages of two releases never collide.
VERSION=$(dpkg-deb --field "$DEB" Version)
[[ "$VERSION" =~ ^1\.0\.0\.1\+deb[0-9]+$ ]] || fail "version $VERSION does not name its Debian release"
if [ -z "$GIVEN" ]; then
    [ "$VERSION" = "1.0.0.1+deb${VERSION_ID:-}" ] ||
        fail "the package made on Debian ${VERSION_ID:-?} has the version $VERSION"

    echo "== lintian $(dpkg-query -W -f='${Version}' lintian)"
    set +e
    # lintian leaves a cache file in its temporary folder: give it ours.
    TMPDIR="$WORK" lintian -I --show-overrides "$DEB" >"$ARTIFACTS/lintian.txt" 2>&1
    LINTIAN=$?
    set -e
    grep -v '^running with root privileges' "$ARTIFACTS/lintian.txt" || true
    grep -q '^E: ' "$ARTIFACTS/lintian.txt" && fail "lintian reports errors"
    grep -q '^W: ' "$ARTIFACTS/lintian.txt" && fail "lintian reports warnings"
    [ "$LINTIAN" -eq 0 ] || fail "lintian ended with exit code $LINTIAN"
    echo "lintian: no error, no warning"
fi

echo "== installing $(basename "$DEB")"
id "kwplayer$$" >/dev/null 2>&1 && fail "a user kwplayer$$ exists already"
PLAYER=kwplayer$$
mkdir -p "$(dirname "$NOTE")"
printf '%s\n%s\n' "$$" "$PLAYER" >"$NOTE"
INSTALLED=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    -o DPkg::Lock::Timeout=300 "$DEB"
[ "$(installed_state)" = installed ] || fail "the package is not installed after apt-get install"
[ "$(dpkg-query -W -f='${Version}' "$PACKAGE")" = "$VERSION" ] || fail "not version $VERSION"
[ "$(dpkg-query -W -f='${Section}' "$PACKAGE")" = games ] || fail "not in the section games"
dpkg-query -W -f='${Depends}' "$PACKAGE" | grep -q 'fonts-liberation2' ||
    fail "the package does not depend on fonts-liberation2"
dpkg -L "$PACKAGE" >"$WORK/files"
grep -qx "$GAME" "$WORK/files" || fail "$GAME is not in the package"

echo "== the installed game, played by a user of its own"
useradd --create-home --shell /bin/bash --comment "Kwintessa test player" "$PLAYER"
PLAYER_HOME=$(getent passwd "$PLAYER" | cut -d: -f6)
SCORES="$PLAYER_HOME/.local/share/Kwintessa/highscore.txt"
[ ! -e "$PLAYER_HOME/.local/share/Kwintessa" ] || fail "the new user has a Kwintessa folder already"
[ ! -e "$PLAYER_HOME/.config" ] || fail "the new user has a configuration folder already"
install -d -o "$PLAYER" -g "$PLAYER" -m 700 "$WORK/runtime"
install -d -o "$PLAYER" -g "$PLAYER" -m 755 "$WORK/shots"
install -m 644 "$HERE/installed_game.py" "$WORK/installed_game.py"
touch "$WORK/start"

set +e
# env -i: nothing of the caller's environment (such as an offscreen Qt
# platform) reaches the player's session. A display number of our own keeps
# clear of other X servers started at the same time. -noreset: the
# accessibility bus's launcher connects to the server and leaves, and a
# server that resets when its last client leaves refuses the game that
# connects meanwhile ("could not connect to display").
runuser -u "$PLAYER" -- env -i HOME="$PLAYER_HOME" USER="$PLAYER" LOGNAME="$PLAYER" \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/games LANG=C.UTF-8 XDG_RUNTIME_DIR="$WORK/runtime" \
    xvfb-run -a -n $((200 + $$ % 700)) -s "-screen 0 1024x768x24 -noreset" \
    dbus-run-session -- python3 "$WORK/installed_game.py" "$GAME" "$WORK/shots" \
    2>"$WORK/session.log"
PLAYED=$?
set -e
cp "$WORK"/shots/* "$ARTIFACTS/" 2>/dev/null || true
if [ "$PLAYED" -ne 0 ]; then
    cat "$WORK/session.log"
    cat "$ARTIFACTS/game.log" 2>/dev/null
    fail "the game as played by $PLAYER (exit code $PLAYED); screenshots in $ARTIFACTS"
fi

echo "files the session wrote in the player's home:"
(cd "$PLAYER_HOME" && find . -newer "$WORK/start" -type f | sort | sed 's/^/  /')
[ -f "$SCORES" ] || fail "no high-score file at $SCORES"
echo "the player's high-score file, $SCORES:"
od -A d -c "$SCORES" | tee "$ARTIFACTS/player-highscore.txt"
cmp "$SCORES" <(printf "$EXPECTED") || {
    printf "$EXPECTED" | od -A d -c
    fail "the player's high-score file is not the table expected (above)"
}
[ "$(stat -c %U "$SCORES")" = "$PLAYER" ] || fail "the high-score file does not belong to $PLAYER"
if [ -e "$PLAYER_HOME/.config" ]; then
    LEFT=$(find "$PLAYER_HOME/.config" -mindepth 1)
    [ -z "$LEFT" ] || fail "the game wrote to the configuration folder: $LEFT"
fi
# The default table beside the game, like every file of the package, is as
# installed.
dpkg --verify "$PACKAGE" || fail "files of the package were changed"
echo "the player's table is as expected; nothing in ~/.config; the package's files unchanged"

echo "== removing the package"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -q -o DPkg::Lock::Timeout=300 "$PACKAGE"
[ -z "$(installed_state)" ] || [ "$(installed_state)" = not-installed ] ||
    fail "the package is still known to dpkg after the purge: $(installed_state)"
LEFT=""
while read -r path; do
    [ -e "$path" ] || [ -L "$path" ] || continue
    # A folder of the file list stays when other packages use it too.
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        [ -n "$(ls -A "$path")" ] && continue
        dpkg-query -S "$path" >/dev/null 2>&1 && continue
    fi
    LEFT+="$path"$'\n'
done <"$WORK/files"
LEFT+=$(find /usr -iname "*kwintessa*" 2>/dev/null)
[ -z "${LEFT//$'\n'/}" ] || fail "left after the purge: $LEFT"
echo "nothing of the package is left"
if [ -n "$GIVEN" ]; then
    echo "PASS: the package $VERSION installed on ${PRETTY_NAME:-this system}, played, recorded and purged"
else
    echo "PASS: package $VERSION built, lintian clean, installed, played, recorded and purged"
fi
