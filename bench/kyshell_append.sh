#!/usr/bin/env bash
# Times kyshell appending random one-unit lines by script, one LINE command each (two point inputs,
# so every append pays for its hit records too): ./bench/kyshell_append.sh [COUNT...] (10000 100000
# by default). Prints seconds, and the peak memory per line when /usr/bin/time is there. Not part of
# ./do test; build first (./do build).
set -euo pipefail
cd "$(dirname "$0")/.."
SHELL_BIN=${KY_BUILD_DIR:-build}/shell/kyshell
[ -x "$SHELL_BIN" ] || { echo "kyshell_append: build kyshell first (./do build)" >&2; exit 1; }
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(10000 100000)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

script() {  # COUNT FILE: lines strewn at nine square units per line
  awk -v n="$1" 'BEGIN { srand(7); side = sqrt(9 * n);
    for (i = 0; i < n; i++) { x = rand() * side; y = rand() * side; a = rand() * 6.283185307;
      printf "LINE\n%.4f,%.4f\n%.4f,%.4f\n\n", x, y, x + cos(a), y + sin(a) } }' > "$2"
}

script 0 "$work/empty.kys"
peak() { /usr/bin/time -f %M "$SHELL_BIN" "$1" 2>&1 >/dev/null | tail -1; }
base=""
[ -x /usr/bin/time ] && base=$(peak "$work/empty.kys")
for n in "${counts[@]}"; do
  script "$n" "$work/lines.kys"
  start=$(date +%s.%N)
  "$SHELL_BIN" "$work/lines.kys" > /dev/null
  end=$(date +%s.%N)
  line=$(awk -v n="$n" -v s="$start" -v e="$end" 'BEGIN { printf "%d lines: %.2f s (%.1f us per line)", n, e - s, (e - s) * 1e6 / n }')
  if [ -n "$base" ]; then
    kb=$(peak "$work/lines.kys")
    line="$line, $(awk -v n="$n" -v a="$kb" -v b="$base" 'BEGIN { printf "%.0f bytes per line at peak", (a - b) * 1024 / n }')"
  fi
  echo "$line"
done
