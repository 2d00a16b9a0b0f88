#!/usr/bin/env bash
# Installs the Debian packages Slashway builds and runs with. Safe to run again:
# it only installs what is missing and refreshes the package index at most once.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libglm-dev nlohmann-json3-dev
  libbullet-dev libstb-dev libfreetype-dev libharfbuzz-dev zlib1g-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  libcgal-dev libimgui-dev
  libgl1-mesa-dri xvfb xauth xdotool
  # Mono: the .NET binary formatter that the save format is checked and measured against
  mono-mcs mono-runtime libmono-corlib4.5-cil libmono-system4.0-cil
  # clang with libFuzzer, for the save reader's fuzz target (make fuzz)
  clang libclang-rt-14-dev
  # The C++ format (.clang-format, scripts/format.sh)
  clang-format
  locales
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  sudo=(false)
fi

if [ ${#missing[@]} -eq 0 ]; then
  echo "deps: all ${#packages[@]} packages are installed"
else
  if [ "${sudo[*]}" = false ]; then
    echo "deps: missing ${missing[*]}, and neither root nor sudo is available to install them" >&2
    exit 1
  fi
  echo "deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update
  "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
  echo "deps: done"
fi

# Number formatting is tested in an English locale; minimal machines ship none
if ! locale -a 2>/dev/null | grep -qi '^en_US\.utf-\?8$'; then
  if [ "${sudo[*]}" = false ]; then
    echo "deps: no en_US.UTF-8 locale, and no root or sudo to make one (the locale tests will skip)"
  else
    echo "deps: generating the en_US.UTF-8 locale"
    "${sudo[@]}" localedef -i en_US -c -f UTF-8 -A /usr/share/locale/locale.alias en_US.UTF-8
  fi
fi
