#!/bin/sh
# Installs every Debian package that building, running and testing Brainhop needs.
# Idempotent: packages already present are left alone and nothing is fetched.
set -eu

PACKAGES="
build-essential cmake ninja-build pkg-config ccache clang-format clang-tidy
clang libclang-rt-14-dev llvm
qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools libqt6sql6-sqlite
qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
qml6-module-qtquick-layouts qml6-module-qtquick-shapes qml6-module-qtquick-window
qml6-module-qtqml
qml6-module-qtqml-workerscript
qml6-module-qt5compat-graphicaleffects qml6-module-qttest
qt6-l10n-tools qt6-tools-dev
libgl-dev libboost-json1.81-dev libbenchmark-dev
xvfb xauth fonts-dejavu-core
dbus at-spi2-core python3 python3-pyatspi
dpkg-dev desktop-file-utils lintian appstream
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "install-deps: these packages are missing and neither root nor sudo is available:$missing" >&2
    exit 1
fi

echo "install-deps: installing$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
