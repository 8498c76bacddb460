#!/usr/bin/env bash
# The habits that keep the code as it is: every C++ file as clang-format lays it out
# (.clang-format), and clang-tidy's checks (.clang-tidy) over src/ with the build's compile
# commands. Fails on the first file out of layout or any finding.
#
# Usage: tools/check_habits.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:?usage: check_habits.sh BUILD_DIR}"

cd "$root"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run -Werror "${files[@]}"; then
    echo "out of layout: run clang-format -i on the files named above" >&2
    exit 1
fi
echo "layout: ${#files[@]} files as clang-format lays them out"

sources=$(git ls-files 'src/*.cpp' | wc -l)
if ! run-clang-tidy -quiet -p "$build" -j "$(nproc)" "$root/src/" >"$build/clang-tidy.log" 2>&1; then
    grep -E "(warning|error):" "$build/clang-tidy.log" | grep -v "warnings generated" | sort -u >&2
    echo "clang-tidy found the above (whole log: $build/clang-tidy.log)" >&2
    exit 1
fi
echo "clang-tidy: $sources files of src/, no finding"
