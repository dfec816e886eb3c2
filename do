#!/usr/bin/env bash
# The project's one entry point: installs what is missing, configures, builds, then runs.
#   ./do test          build and run every test
#   ./do run [SCRIPT]  build and run the example scripts (or SCRIPT) in kyshell
#   ./do bench         build and run the benchmarks
#   ./do build         build only
#   ./do bless [NAME]  make the actual transcripts of the named scenarios (or of all that failed) the expected ones
#   ./do test-asan     build in build-asan under AddressSanitizer and UndefinedBehaviorSanitizer, run every test
#   ./do fuzz [SECS]   build the script fuzzer with clang in build-fuzz and run it (60 seconds by default)
set -euo pipefail
cd "$(dirname "$0")"
BUILD=${KY_BUILD_DIR:-build}
JOBS=${KY_JOBS:-$(nproc)}

need_pkgs() {
  local missing=()
  local p
  for p in cmake ninja-build g++ qtbase5-dev qtbase5-dev-tools nlohmann-json3-dev \
           libgtest-dev libgmock-dev libbenchmark-dev libboost-dev python3-ezdxf "$@"; do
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
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  fi
}

build() {
  need_pkgs
  configure
  cmake --build "$BUILD" -j "$JOBS"
}

# The sanitizers stop at their first report; the leak checker skips the third-party start-up leaks
# listed in tests/sanitizers/lsan.supp. Test discovery at build time runs under them too.
sanitizer_env() {
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0
  export QT_QPA_PLATFORM=offscreen
}

cmd=${1:-}
[ $# -gt 0 ] && shift
case "$cmd" in
  build) build ;;
  test)
    build
    cd "$BUILD"
    # ctest keeps the failures of an earlier run when none fail; bless reads them from this run only.
    rm -f Testing/Temporary/LastTestsFailed.log
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$JOBS" "$@"
    ;;
  bless)
    # A name is a scenario (linear.01-free-points, linear/01-free-points, tests/scenarios/linear/01-free-points.kys),
    # a folder of them (linear) or a transcript of tests/shell (01-drawing); none: every transcript test
    # that failed in the last run. A new script gets an empty transcript first, so that it is configured.
    names=()
    for n in "$@"; do
      n=${n#tests/scenarios/}
      n=${n#tests/shell/}
      n=${n%.kys}
      n=${n%.out}
      if [ -f "tests/scenarios/$n.kys" ] && [ ! -e "tests/scenarios/$n.out" ]; then
        : > "tests/scenarios/$n.out"
      fi
      n=${n//\//.}
      names+=("${n//./\\.}")
    done
    build
    cd "$BUILD"
    if [ ${#names[@]} -eq 0 ]; then
      # The transcript tests among the last failures (ctest's --rerun-failed would take no -R).
      failed=$(sed -n 's/^[0-9]*:\(\(scenario\|shell\)\..*\)$/\1/p' Testing/Temporary/LastTestsFailed.log 2>/dev/null |
               sed 's/[.]/\\./g' | paste -sd'|' || true)
      if [ -z "$failed" ]; then
        echo "do: no transcript test failed in the last ./do test; name the scenarios to bless" >&2
        exit 1
      fi
      select=(-R "^($failed)\$")
    else
      select=(-R "^((scenario|shell)\\.)?($(IFS='|'; echo "${names[*]}"))(\\..*)?\$" -E '^undo\.')
    fi
    status=0
    KY_BLESS=1 QT_QPA_PLATFORM=offscreen ctest --no-tests=error --output-on-failure -j "$JOBS" "${select[@]}" || status=$?
    cd - >/dev/null
    git status --short -- tests/scenarios tests/shell
    exit $status
    ;;
  test-asan)
    BUILD=${KY_ASAN_BUILD_DIR:-build-asan}
    need_pkgs
    sanitizer_env
    configure -DKY_SANITIZE=ON
    cmake --build "$BUILD" -j "$JOBS"
    cd "$BUILD"
    ctest --output-on-failure -j "$JOBS" "$@"
    ;;
  fuzz)
    # Only what the fuzzer links is built, with clang; the corpus grows in build-fuzz/corpus from the
    # example and scenario scripts. KY_FUZZ_SEED fixes libFuzzer's seed (1 by default); KY_FUZZ_RUNS
    # bounds the pass by inputs rather than time, so that a pass is the same on every machine.
    secs=${1:-60}
    [ $# -gt 0 ] && shift
    BUILD=${KY_FUZZ_BUILD_DIR:-build-fuzz}
    need_pkgs clang libclang-rt-dev llvm
    sanitizer_env
    CC=clang CXX=clang++ configure -DKY_FUZZ=ON
    cmake --build "$BUILD" -j "$JOBS" --target ky_fuzz_scripts KyDimCommands
    rm -rf "$BUILD/seeds"
    mkdir -p "$BUILD/seeds" "$BUILD/corpus"
    find examples tests/scenarios -name '*.kys' | while read -r f; do cp "$f" "$BUILD/seeds/$(echo "$f" | tr / _)"; done
    # Without address randomisation as well: what is hashed or ordered by address then comes out alike.
    runs=()
    fixed=()
    if [ -n "${KY_FUZZ_RUNS:-}" ]; then
      runs=(-runs="$KY_FUZZ_RUNS")
      setarch "$(uname -m)" -R true 2>/dev/null && fixed=(setarch "$(uname -m)" -R)
    fi
    # Run in a scratch folder: the scripts' commands may write files (PNGOUT) where they run.
    mkdir -p "$BUILD/scratch"
    dir=$(cd "$BUILD" && pwd)
    (cd "$dir/scratch" &&
      "${fixed[@]}" "$dir/fuzz/ky_fuzz_scripts" "${runs[@]}" -max_total_time="$secs" -seed="${KY_FUZZ_SEED:-1}" \
        -timeout=30 -max_len=8192 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$dir/" "$@" \
        "$dir/corpus" "$dir/seeds")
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
    # Each session's transcript, its DUMPs showing only what it changed, and a picture of its drawing.
    mkdir -p "$BUILD/examples"
    status=0
    pictures=()
    for s in examples/*.kys; do
      [ -e "$s" ] || continue
      picture="$BUILD/examples/$(basename "$s" .kys).png"
      echo "=== $s"
      rc=0
      "$BUILD/shell/kyshell" --changes --png "$picture" "$s" || rc=$?
      if [ $rc -ne 0 ]; then
        echo "=== $s ended with exit status $rc"
        status=$rc
      fi
      pictures+=("$picture")
    done
    echo "=== The drawings of the sessions:"
    printf '    %s\n' "${pictures[@]}"
    exit $status
    ;;
  bench)
    build
    for b in "$BUILD"/bench/bench_*; do
      [ -x "$b" ] && "$b" "$@"
    done
    ;;
  *)
    echo "usage: ./do test | test-asan | fuzz [SECONDS] | run [SCRIPT] | bench | build | bless [NAME...]" >&2
    exit 2
    ;;
esac
