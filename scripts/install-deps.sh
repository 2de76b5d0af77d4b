#!/usr/bin/env bash
# Installs the Debian packages the build and tests need, only when something is missing.
set -euo pipefail

packages=(build-essential cmake pkg-config ninja-build libsdl2-dev libsdl2-mixer-dev
  libepoxy-dev libglm-dev libbullet-dev nlohmann-json3-dev libsqlite3-dev
  libimgui-dev libstb-dev libfreetype-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
  libgl1-mesa-dri fonts-wqy-microhei clang-format libx11-dev clang libclang-rt-dev ccache lld
  glslang-tools)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
