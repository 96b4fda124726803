#!/bin/sh
# Installs the Debian packages Rickshaw needs to build, test and play.
# Safe to run again: it only asks apt for what is missing.
set -eu

PACKAGES="cmake g++ make ninja-build pkg-config git \
  libsdl2-dev libepoxy-dev libimgui-dev libstb-dev libopenal-dev libopenal1 \
  libbullet-dev libsqlite3-dev nlohmann-json3-dev libcli11-dev \
  libgtest-dev libgmock-dev libbenchmark-dev \
  fonts-dejavu-core xvfb xauth libgl1-mesa-dri libegl-dev libegl1 libgl-dev \
  libosmesa6-dev sox clang-tidy clang-14 libfuzzer-14-dev \
  desktop-file-utils appstream help2man dpkg-dev file"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -z "$missing" ]; then
  echo "install-deps: everything is already installed"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
elif command -v sudo >/dev/null 2>&1; then
  SUDO="sudo"
else
  echo "install-deps: need root or sudo to install:$missing" >&2
  exit 1
fi

echo "install-deps: installing$missing"
# Through env, because sudo drops the caller's environment: no package may
# stop to ask a question.
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
