#!/usr/bin/env bash
# The project's one entry point: installs what is missing, configures, builds, then runs.
#   ./do test          build and run every test
#   ./do run [SCRIPT]  build and run the example scripts (or SCRIPT) in kyshell
#   ./do bench         build and run the benchmarks
#   ./do build         build only
set -euo pipefail
cd "$(dirname "$0")"
BUILD=${KY_BUILD_DIR:-build}
JOBS=${KY_JOBS:-$(nproc)}

need_pkgs() {
  local missing=()
  local p
  for p in cmake ninja-build g++ qtbase5-dev qtbase5-dev-tools nlohmann-json3-dev \
           libgtest-dev libgmock-dev libbenchmark-dev libboost-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "do: installing ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

configure() {
  if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
}

build() {
  need_pkgs
  configure
  cmake --build "$BUILD" -j "$JOBS"
}

cmd=${1:-}
[ $# -gt 0 ] && shift
case "$cmd" in
  build) build ;;
  test)
    build
    cd "$BUILD"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$JOBS" "$@"
    ;;
  run)
    build
    if [ ! -x "$BUILD/shell/kyshell" ]; then
      echo "do: kyshell is not built yet; nothing to run." >&2
      exit 1
    fi
    if [ $# -gt 0 ]; then
      exec "$BUILD/shell/kyshell" "$@"
    fi
    status=0
    for s in examples/*.kys; do
      [ -e "$s" ] || continue
      echo "=== $s"
      "$BUILD/shell/kyshell" "$s" || status=$?
    done
    exit $status
    ;;
  bench)
    build
    for b in "$BUILD"/bench/bench_*; do
      [ -x "$b" ] && "$b" "$@"
    done
    ;;
  *)
    echo "usage: ./do test | run [SCRIPT] | bench | build" >&2
    exit 2
    ;;
esac
