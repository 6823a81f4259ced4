#!/usr/bin/env bash
# Installs the Debian packages Holdfast builds and runs with. Safe to run again:
# it does nothing (and prints nothing) when every package is already present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  nlohmann-json3-dev libglm-dev libspdlog-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev librecast-dev libssl-dev
  libsdl2-dev libglew-dev libimgui-dev libstb-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri libglx-mesa0
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
