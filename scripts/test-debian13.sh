#!/usr/bin/env bash
# Runs the test command (scripts/test.sh) on Debian 13 from a Debian 12 machine:
# in a minimal Debian 13 root of its own, made with debootstrap and kept
# between runs, on a copy of this tree. Then, when given a package made on
# Debian 12, installs it there and has a new user play it
# (tests/package/run.sh --package).
#   test-debian13.sh [--package12 FILE.deb]
#
# The root made by debootstrap (--variant=minbase) is cached outside the tree,
# in $KWINTESSA_ROOT_CACHE (default /var/cache/kwintessa), and made again when
# it is a day old or broken. Each run works in a copy of it, removed at the
# end, so every run starts from a fresh minimal system: the test command
# installs what it needs there itself (downloaded packages are kept in the
# cache, and so is the compilers' cache). The copy is given /proc, /sys, /dev
# and /dev/pts, unmounted however the run ends. The tests run in a network of
# their own (only the loopback): their X servers, buses and print service
# cannot meet the machine's own.
#
# Exit codes: 0 green, 1 a failure, 77 skipped (not root, not Linux, no
# debootstrap, or the mirror out of reach), with the reason printed.
# KWINTESSA_DEBIAN13_STAGES: the stages of the test command to run in the root
# (its KWINTESSA_STAGES); all of them when empty.
set -euo pipefail
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
CACHE=${KWINTESSA_ROOT_CACHE:-/var/cache/kwintessa}
SUITE=trixie
PRISTINE="$CACHE/$SUITE-root"
STAMP="$CACHE/$SUITE-root.made"
ARCHIVES="$CACHE/$SUITE-apt-archives"
MAX_AGE_MINUTES=$((24 * 60))

PACKAGE12=""
while (($#)); do
    case "$1" in
    --package12)
        PACKAGE12=$(realpath "$2")
        shift 2
        ;;
    *)
        echo "usage: $0 [--package12 FILE.deb]" >&2
        exit 2
        ;;
    esac
done

skip() {
    echo "SKIPPED: the Debian 13 stage: $*"
    exit 77
}
fail() {
    echo "FAIL: the Debian 13 stage: $*"
    exit 1
}
stamp() { date '+%H:%M:%S'; }

[ "$(id -u)" -eq 0 ] || skip "it needs root (debootstrap, chroot, mount)"
command -v debootstrap >/dev/null || skip "debootstrap is not installed"
for tool in chroot mount umount unshare ip; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done

# The mirror this machine installs from.
MIRROR=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null |
    grep -v security | head -n 1 || true)
if [ -z "$MIRROR" ]; then
    MIRROR=$(awk '$1 == "deb" && $2 !~ /security/ {print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
fi
MIRROR=${MIRROR:-http://deb.debian.org/debian}
python3 - "$MIRROR/dists/$SUITE/Release" <<'PY' || skip "the mirror $MIRROR does not answer for $SUITE"
import sys, urllib.request
urllib.request.urlopen(sys.argv[1], timeout=30).read(64)
PY

mounts_under() {
    # Mount points at or below $1, deepest first (as /proc/mounts escapes them).
    awk -v root="$1" '$2 == root || index($2, root "/") == 1 {print $2}' /proc/mounts | sort -r
}
unmount_all() {
    local point
    for point in $(mounts_under "$1"); do
        umount -l "$point" 2>/dev/null || true
    done
}
# Removes a root only when nothing is mounted inside it: a bound /dev would
# take the machine's own devices with it.
remove_root() {
    [ -e "$1" ] || return 0
    unmount_all "$1"
    if [ -n "$(mounts_under "$1")" ]; then
        echo "not removing $1: still mounted inside: $(mounts_under "$1" | tr '\n' ' ')" >&2
        return 1
    fi
    rm -rf --one-file-system "$1"
}

mkdir -p "$CACHE" "$ARCHIVES"
exec 9>"$CACHE/$SUITE.lock"

# --- The cached root -----------------------------------------------------------
# Sound: made less than a day ago, of Debian 13, its programs running and its
# package database whole (dpkg --audit finds nothing half installed).
root_is_sound() {
    [ -f "$STAMP" ] && [ -x "$PRISTINE/usr/bin/apt-get" ] &&
        [ -z "$(find "$STAMP" -mmin +"$MAX_AGE_MINUTES")" ] &&
        grep -q '^VERSION_ID="13"' "$PRISTINE/etc/os-release" &&
        chroot "$PRISTINE" /bin/true &&
        audit=$(chroot "$PRISTINE" /usr/bin/dpkg --audit 2>&1) && [ -z "$audit" ]
}
flock 9
if root_is_sound; then
    echo "$(stamp) the cached Debian 13 root of $(date -r "$STAMP" '+%F %H:%M') in $PRISTINE"
else
    echo "$(stamp) making a minimal Debian 13 root in $PRISTINE (debootstrap --variant=minbase $SUITE $MIRROR)"
    remove_root "$PRISTINE" || fail "an old root could not be removed"
    rm -f "$STAMP"
    began=$SECONDS
    debootstrap --variant=minbase --include=ca-certificates "$SUITE" "$PRISTINE.new" "$MIRROR" \
        >"$CACHE/debootstrap.log" 2>&1 || {
        tail -n 30 "$CACHE/debootstrap.log"
        remove_root "$PRISTINE.new" || true
        fail "debootstrap failed (log: $CACHE/debootstrap.log)"
    }
    # Downloaded packages are kept in the cache, not in the root.
    rm -f "$PRISTINE.new"/var/cache/apt/archives/*.deb
    mv "$PRISTINE.new" "$PRISTINE"
    touch "$STAMP"
    echo "$(stamp) made in $((SECONDS - began)) s"
fi

# --- A copy of it for this run -----------------------------------------------
RUN=$(mktemp -d "$CACHE/$SUITE-run.XXXXXX")
cleanup() {
    set +e
    # Whatever the tests left running in the root.
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
        [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$RUN" ] && kill -KILL "$pid" 2>/dev/null
    done
    remove_root "$RUN"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
cp -a "$PRISTINE/." "$RUN/"
flock -u 9
cp /etc/resolv.conf "$RUN/etc/resolv.conf"
# The copy is thrown away after the run: dpkg need not wait for each file it
# installs there to reach the disk.
echo force-unsafe-io >"$RUN/etc/dpkg/dpkg.cfg.d/kwintessa-throwaway-root"
for point in proc sys dev dev/pts var/cache/apt/archives var/cache/kwintessa/ccache; do
    mkdir -p "$RUN/$point"
done
# The Debian 13 compilers' cache outlives the throw-away root.
mkdir -p "$CACHE/$SUITE-ccache"
mount --bind /proc "$RUN/proc"
mount --bind /sys "$RUN/sys"
mount --bind /dev "$RUN/dev"
mount --bind /dev/pts "$RUN/dev/pts"
mount --bind "$ARCHIVES" "$RUN/var/cache/apt/archives"
mount --bind "$CACHE/$SUITE-ccache" "$RUN/var/cache/kwintessa/ccache"

# The tree as it is here, without its build folders: what git knows of it, or
# everything but the build output where there is no git.
mkdir -p "$RUN/root/kw"
if git -C "$SOURCE" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$SOURCE" ls-files -z --cached --others --exclude-standard |
        (cd "$SOURCE" && xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' _) |
        tar -C "$SOURCE" --null -T - -cf - | tar -C "$RUN/root/kw" -xf -
else
    tar -C "$SOURCE" --exclude='./build*' --exclude=./dist --exclude=./.git -cf - . |
        tar -C "$RUN/root/kw" -xf -
fi

inside() {
    chroot "$RUN" /usr/bin/env -i HOME=/root USER=root LOGNAME=root LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin CI="${CI:-}" \
        KWINTESSA_STAGES="${KWINTESSA_DEBIAN13_STAGES:-}" /bin/bash -c "cd /root/kw && $1"
}
isolated() {
    unshare --net /bin/bash -c 'ip link set lo up && "$@"' _ "$@"
}

echo "$(stamp) Debian 13: installing what the test command needs (scripts/install-deps.sh)"
began=$SECONDS
inside 'bash scripts/install-deps.sh' || fail "scripts/install-deps.sh failed"
echo "$(stamp) installed in $((SECONDS - began)) s"

echo "$(stamp) Debian 13: the test command (bash scripts/test.sh), in a network of its own"
began=$SECONDS
export -f inside
export RUN
isolated bash -c 'inside "bash scripts/test.sh"' || fail "the test command failed on Debian 13"
echo "$(stamp) the test command passed on Debian 13 in $((SECONDS - began)) s"

if [ -n "$PACKAGE12" ]; then
    echo "$(stamp) Debian 13: the package made on Debian 12, $(basename "$PACKAGE12")"
    began=$SECONDS
    mkdir -p "$RUN/root/package12"
    cp "$PACKAGE12" "$RUN/root/package12/"
    isolated bash -c "inside 'bash tests/package/run.sh --package /root/package12/$(basename "$PACKAGE12") build-release/artifacts/package12'" ||
        fail "the Debian 12 package on Debian 13"
    echo "$(stamp) the Debian 12 package installed, played and purged on Debian 13 in $((SECONDS - began)) s"
fi
echo "PASS: Debian 13"
