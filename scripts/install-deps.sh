#!/usr/bin/env bash
# Installs, only where missing, every Debian package the build, the game, the asset
# generator and the tests need, and fetches the pinned emoji package into a cache.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ca-certificates
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev libpugixml-dev nlohmann-json3-dev
  libcurl4-openssl-dev libssl-dev libsqlite3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libegl1 libegl-mesa0 libgl1-mesa-dri libgles2
  librsvg2-dev libcairo2-dev libpng-dev libmp3lame-dev
  espeak-ng
  fonts-noto-color-emoji fonts-roboto-unhinted fonts-noto-core fonts-noto-cjk
  python3
)
# npm fetches the emoji package; machines that bring their own Node.js keep it.
command -v npm >/dev/null 2>&1 || PACKAGES+=(nodejs npm)
EXTRA_FILE="$(dirname "$0")/packages.txt"
if [ -f "$EXTRA_FILE" ]; then
  while read -r p; do [ -n "$p" ] && [ "${p:0:1}" != "#" ] && PACKAGES+=("$p"); done < "$EXTRA_FILE"
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if [ "${#missing[@]}" -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "install-deps: every package is present"
fi

# The emoji art for the stand-in pictures: a pinned data package of the npm registry.
TWEMOJI_VERSION="$(cat "$(dirname "$0")/twemoji-version.txt")"
CACHE="${PINDLEWICK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pindlewick}"
TW_DIR="$CACHE/twemoji-svg-$TWEMOJI_VERSION"
if [ ! -f "$TW_DIR/.complete" ]; then
  echo "install-deps: fetching @twemoji/svg@$TWEMOJI_VERSION into $TW_DIR"
  mkdir -p "$TW_DIR" && tmp="$(mktemp -d)"
  (cd "$tmp" && npm pack --silent "@twemoji/svg@$TWEMOJI_VERSION" >/dev/null)
  tar -xzf "$tmp"/*.tgz -C "$TW_DIR" --strip-components=1
  rm -rf "$tmp"
  touch "$TW_DIR/.complete"
fi
echo "$TW_DIR"> "$CACHE/twemoji-path"
