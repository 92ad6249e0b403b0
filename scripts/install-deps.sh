#!/usr/bin/env bash
# Installs every Debian package Fizzwell needs to build, test and run.
# Idempotent: packages already present are skipped, and the package index is
# refreshed only when something is missing.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config git clang
  # CI: clang 16 for the sanitizer and fuzz builds (clang 14 rejects some
  # C++20, such as lambdas capturing structured bindings), its fuzzer
  # runtime, the format check and the lint (clang-tidy 16 for the same reason)
  clang-16 libclang-rt-16-dev clang-format clang-tidy-16
  # puzzle core, command-line tool, tests and benchmarks
  libcli11-dev nlohmann-json3-dev libspdlog-dev libfmt-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # engine and the game binary: SDL2 family, HTTP, crypto, preferences, noise,
  # the loopback test server, and fonts
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libasound2-dev
  libcurl4-openssl-dev libssl-dev libsqlite3-dev libstb-dev libcpp-httplib-dev zlib1g-dev
  libimgui-dev
  fonts-comfortaa fonts-lato
  # the game's server: Redis storage backend (client library and the server
  # its tests and benchmark start on loopback), gzip, and the TLS test's tool
  libhiredis-dev redis-server zlib1g-dev openssl
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}" >&2
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
