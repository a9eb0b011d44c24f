#!/usr/bin/env bash
# Checks what `cmake --install` puts in a prefix, installed into a temporary
# folder (DESTDIR) with the prefix /usr, as the Debian package has it.
#   validate.sh <check> <build folder> <source folder>
# check is one of:
#   layout    the programs and the default hall of fame in games/, the icon
#             in every size of the hicolor theme, drawn and of its own size
#   desktop   the menu entry passes desktop-file-validate, and names a program
#             and an icon that are installed
#   metainfo  the AppStream file passes appstreamcli (no network), checked
#             against the installed tree: its menu entry and programs exist
#   manpages  both manual pages are compressed, and man formats them without
#             a warning
# Any error fails the check; a missing validator fails it too.
set -euo pipefail
CHECK=$1
BUILD=$2
SOURCE=$3

ID=example.kwintessa.Kwintessa
SIZES=(16 22 24 32 48 64 128 256)

fail() {
    echo "FAIL: $*"
    exit 1
}
need() {
    command -v "$1" >/dev/null || fail "$1 is not installed (scripts/install-deps.sh installs it)"
}
mode_of() { stat -c %a "$1"; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
DESTDIR="$WORK/root" cmake --install "$BUILD" --prefix /usr >"$WORK/install.log" ||
    { cat "$WORK/install.log"; fail "cmake --install failed"; }
USR="$WORK/root/usr"

case "$CHECK" in
layout)
    for program in kwintessa kwintessa-advisor; do
        [ -x "$USR/games/$program" ] || fail "usr/games/$program is not an installed program"
        [ "$(mode_of "$USR/games/$program")" = 755 ] || fail "usr/games/$program is not mode 755"
    done
    # The default table, byte for byte, read-only for the players.
    DEFAULT="$USR/games/highscore.txt"
    [ -f "$DEFAULT" ] || fail "no default hall of fame beside the game"
    cmp -s "$DEFAULT" "$SOURCE/halloffame/highscore.txt" ||
        fail "the installed default table differs from halloffame/highscore.txt"
    [ "$(mode_of "$DEFAULT")" = 644 ] || fail "the default table is mode $(mode_of "$DEFAULT"), not 644"

    ICONS="$USR/share/icons/hicolor"
    cmp -s "$ICONS/scalable/apps/kwintessa.svg" "$SOURCE/assets/icons/kwintessa.svg" ||
        fail "the scalable icon is not assets/icons/kwintessa.svg"
    for size in "${SIZES[@]}"; do
        png="$ICONS/${size}x${size}/apps/kwintessa.png"
        [ -f "$png" ] || fail "no ${size}x${size} icon"
        # The picture is decoded whole: its size, and something drawn in it.
        python3 - "$png" "$size" <<'PY' || fail "the ${size}x${size} icon is wrong"
import struct, sys, zlib
path, size = sys.argv[1], int(sys.argv[2])
data = open(path, "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
pos, idat, head = 8, b"", None
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    if kind == b"IHDR":
        head = struct.unpack(">IIBBBBB", data[pos + 8:pos + 8 + 13])
    elif kind == b"IDAT":
        idat += data[pos + 8:pos + 8 + length]
    pos += 12 + length
width, height, depth, colour = head[:4]
print(f"{path.split('/hicolor/')[1]}: {width}x{height}, depth {depth}, colour type {colour}")
assert (width, height) == (size, size), f"{width}x{height}, not {size}x{size}"
assert (depth, colour) == (8, 6), "not 8-bit RGBA"
rows = zlib.decompress(idat)
assert len(rows) == height * (1 + 4 * width), "truncated picture"
# A wholly transparent picture is all zero bytes whatever the row filters.
drawn = sum(1 for i in range(height) if any(rows[i * (1 + 4 * width) + 1:(i + 1) * (1 + 4 * width)]))
assert drawn >= height // 2, f"only {drawn} of {height} rows hold anything"
PY
    done
    echo "PASS: programs, default table and icons ${SIZES[*]} in place"
    ;;

desktop)
    need desktop-file-validate
    ENTRY="$USR/share/applications/$ID.desktop"
    [ -f "$ENTRY" ] || fail "no menu entry $ID.desktop"
    OUT=$(desktop-file-validate "$ENTRY" 2>&1) || { echo "$OUT"; fail "desktop-file-validate"; }
    # It only fails on errors; its warnings count too.
    [ -z "$OUT" ] || { echo "$OUT"; fail "desktop-file-validate reports problems"; }
    EXEC=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$ENTRY")
    [ -x "$USR/games/$EXEC" ] || fail "Exec=$EXEC is not an installed program"
    ICON=$(sed -n 's/^Icon=//p' "$ENTRY")
    [ -f "$USR/share/icons/hicolor/scalable/apps/$ICON.svg" ] ||
        fail "Icon=$ICON is not in the hicolor theme"
    for key in 'Name=' 'GenericName=' 'GenericName\[fr\]=' 'Comment=' 'Comment\[fr\]='; do
        grep -q "^$key." "$ENTRY" || fail "the menu entry has no ${key//\\/}"
    done
    grep -qx 'Categories=Game;BoardGame;' "$ENTRY" || fail "the menu entry is not in Game;BoardGame;"
    echo "PASS: desktop-file-validate, Exec=$EXEC, Icon=$ICON"
    ;;

metainfo)
    need appstreamcli
    META="$USR/share/metainfo/$ID.metainfo.xml"
    [ -f "$META" ] || fail "no AppStream file $ID.metainfo.xml"
    # Strict: warnings and hints fail as well as errors. The one hint left is
    # that the validator does not know the domain the id is made from.
    appstreamcli validate-tree --no-net --strict --override=cid-maybe-not-rdns=pedantic "$USR" ||
        fail "appstreamcli validate-tree"
    python3 - "$META" "$USR" <<'PY' || fail "the AppStream file does not match the package"
import os, sys
import xml.etree.ElementTree as ET
meta, usr = sys.argv[1], sys.argv[2]
root = ET.parse(meta).getroot()
lang = "{http://www.w3.org/XML/1998/namespace}lang"
for tag in ("summary", "description/p"):
    langs = {e.get(lang) for e in root.findall(tag)}
    assert {None, "fr"} <= langs, f"{tag} not in English and French: {langs}"
for binary in root.findall("provides/binary"):
    assert os.access(os.path.join(usr, "games", binary.text), os.X_OK), binary.text
# Named as the release's AppStream tools read it (<developer> from 1.0 on).
developer = root.find("developer/name")
if developer is None:
    developer = root.find("developer_name")
assert developer is not None and developer.text == "Remy Quillon", "no developer named"
releases = [r.get("version") for r in root.findall("releases/release")]
assert releases[:1] == ["1.0.0.1"], f"latest release {releases}"
shots = [i.text for i in root.findall("screenshots/screenshot/image")]
assert shots and all(s.startswith("https://") for s in shots), shots
print("languages en, fr; programs", [b.text for b in root.findall("provides/binary")],
      "; release", releases[0], ";", len(shots), "screenshots")
PY
    echo "PASS: appstreamcli validate-tree"
    ;;

manpages)
    need man
    for page in kwintessa kwintessa-advisor; do
        gz="$USR/share/man/man6/$page.6.gz"
        [ -f "$gz" ] || fail "no manual page $page(6)"
        gzip -t "$gz" || fail "$page.6.gz is not gzip"
        # As lintian checks them: every groff warning is printed on stderr.
        ERR=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
            man --warnings -E UTF-8 -l -Tutf8 -Z "$gz" 2>&1 >/dev/null) ||
            { echo "$ERR"; fail "man cannot format $page(6)"; }
        [ -z "$ERR" ] || { echo "$ERR"; fail "man warns about $page(6)"; }
        NAME=$(LC_ALL=C man -l "$gz" 2>/dev/null | sed -n '/^NAME/{n;p;q}' | sed 's/^ *//')
        [[ "$NAME" == "$page - "* ]] || fail "$page(6) names '$NAME'"
    done
    echo "PASS: kwintessa(6) and kwintessa-advisor(6) format without a warning"
    ;;

*)
    fail "unknown check $CHECK"
    ;;
esac
