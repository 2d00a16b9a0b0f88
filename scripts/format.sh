#!/usr/bin/env bash
# Formats the C++ files of the tree with the style in .clang-format.
#   scripts/format.sh [FILE...]          formats the files given, or every tracked C++ file
#   scripts/format.sh --check [FILE...]  changes nothing; names each file that differs and how
#                                        many of its lines would change, exit status 1 if any
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
if [ "${1:-}" = "--check" ]; then
  check=true
  shift
fi

clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null 2>&1; then
  echo "format: $clang_format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 2
fi

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- '*.h' '*.hpp' '*.inl' '*.cpp')
fi

if ! $check; then
  printf '%s\0' "${files[@]}" | xargs -0 -r -n 50 "$clang_format" -i --style=file
  exit 0
fi

# One line per differing file: "FILE: N line(s) differ"
export clang_format
report=$(printf '%s\0' "${files[@]}" | xargs -0 -r -n 20 -P "$(nproc)" bash -c '
  for f; do
    [ -f "$f" ] || continue
    changed=$("$clang_format" --style=file "$f" | diff -U0 "$f" - | grep -c "^-[^-]" || true)
    [ "$changed" -gt 0 ] && echo "$f: $changed line(s) differ"
  done
  true' _ | sort)
if [ -n "$report" ]; then
  echo "$report"
  lines=$(echo "$report" | awk '{ s += $2 } END { print s }')
  echo "format: $(echo "$report" | wc -l) of ${#files[@]} files differ from .clang-format ($lines lines); scripts/format.sh formats them"
  exit 1
fi
echo "format: all ${#files[@]} files match .clang-format"
