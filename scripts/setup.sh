#!/usr/bin/env bash
# Installs the Debian packages the build needs. Quiet and quick when they are all there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config git python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libfmt-dev nlohmann-json3-dev libbullet-dev libicu-dev
  libssl-dev librecast-dev libxxhash-dev libkissfft-dev
  libpocketsphinx-dev pocketsphinx-en-us libzip-dev zlib1g-dev espeak-ng sox zip
  clang libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
