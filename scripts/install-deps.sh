#!/usr/bin/env bash
# Installs everything Kwintessa needs to build, play and test on Debian 12
# (bookworm) or Debian 13 (trixie), read from /etc/os-release.
# Run as root. Safe to run again: packages already present are kept.
set -euo pipefail

# shellcheck disable=SC1091
. /etc/os-release
RELEASE="${ID:-unknown} ${VERSION_ID:-}"

PACKAGES=(
  # build
  cmake ninja-build g++ clang libclang-rt-dev pkg-config ccache
  qt6-base-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools libgl-dev
  libgtest-dev libbenchmark-dev clang-format
  # the sources of the locales (localedef), for the files written under a French locale
  locales
  # fonts metric-compatible with the ones the windows were laid out with
  fonts-liberation2
  # a real X server, real input and the accessibility bus for the end-to-end tests,
  # and the screen reader whose speech one of them records
  xvfb xauth xdotool x11-utils imagemagick dbus at-spi2-core python3-pyatspi orca
  # a real printer: the print service with a PDF printer, and PDF text extraction
  cups cups-ipp-utils printer-driver-cups-pdf poppler-utils
  # the Debian package (dependencies worked out from the binaries: dpkg-shlibdeps, file),
  # its checks (lintian, the menu entry's and AppStream validators, the manual pages'
  # warnings) and its installed test (a user of its own, run with runuser)
  dpkg-dev file lintian desktop-file-utils appstream man-db passwd util-linux
)
case "$RELEASE" in
"debian 12")
  # the test command's Debian 13 stage: a minimal root made by debootstrap,
  # whose tests run in a network of their own (ip brings up its loopback)
  PACKAGES+=(debootstrap iproute2)
  ;;
"debian 13")
  # Qt 6.8 paints with a thread pool of QtGui's own, reached through Qt's
  # private interface (app/main.cpp)
  PACKAGES+=(qt6-base-private-dev)
  ;;
*)
  echo "install-deps.sh: ${PRETTY_NAME:-this system} is neither Debian 12 nor Debian 13;" \
    "trying the Debian 13 package names" >&2
  PACKAGES+=(qt6-base-private-dev)
  ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=300 "${missing[@]}"
fi
