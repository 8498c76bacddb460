#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the code's layout and clang-tidy's
# checks, the whole suite under Address- and
# UndefinedBehaviorSanitizer, the fuzzers of the store loader and the CSV importer, the
# package check, a quick benchmark run, and the whole suite as built for users: once as a
# processor without AVX-512 runs it (the C library told to hide it, so that each AVX-512 path
# gives way to the one most desktop processors take), then as this one runs it, whose summary
# closes the output.
#
# VL_LONG=1 runs the long mode: 1,000 kills in the crash test, ten minutes per fuzzer.
set -euo pipefail
VL_EXTRA_PACKAGES="clang libclang-rt-14-dev clang-format clang-tidy desktop-file-utils appstream dpkg-dev openbox xdotool x11-utils lintian man-db strace locales bash-completion"
# Every build of the test command treats a warning as an error.
VL_CMAKE_OPTIONS="-DVL_WERROR=ON"
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
if [ "${VL_LONG:-0}" = 1 ]; then
    export VL_CRASH_KILLS=1000
    fuzz_seconds=600
else
    fuzz_seconds=60
fi

echo "== habits: the layout of the code, and clang-tidy over src/"
bash "$VL_ROOT/tools/check_habits.sh" "$VL_BUILD"

echo "== sanitizers: the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$VL_ROOT" -B "$VL_ROOT/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVL_SANITIZE=ON $VL_CMAKE_OPTIONS >/dev/null
cmake --build "$VL_ROOT/build-asan" --parallel "$VL_JOBS"
(cd "$VL_ROOT/build-asan" && ctest --output-on-failure --parallel "$VL_JOBS")
echo "sanitizer findings: 0 (any report stops its test, and the suite passed)"
grep -hE "crash test: [0-9]+ kills survived|crash test of imports:|crash states:|fault injection:|random use: [0-9]+ events run" \
    "$VL_ROOT/build-asan/Testing/Temporary/LastTest.log" | sed 's/^QINFO *: *[^ ]* //'

echo "== fuzzing: ${fuzz_seconds} s for each target"
cmake -S "$VL_ROOT" -B "$VL_ROOT/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DVL_FUZZ=ON -DVL_FUZZ_SECONDS="$fuzz_seconds" $VL_CMAKE_OPTIONS >/dev/null
cmake --build "$VL_ROOT/build-fuzz" --parallel "$VL_JOBS" --target fuzz_store fuzz_import
(cd "$VL_ROOT/build-fuzz" && ctest --output-on-failure --parallel 2 -V | grep -E "executed_units|Passed|Failed|ERROR|tests passed" )

echo "== install: launcher and metainfo validated, the .deb built and unpacked"
bash "$VL_ROOT/tools/check_package.sh" "$VL_BUILD"

echo "== benchmarks, a quick run so that they cannot rot (figures not judged)"
cmake --build "$VL_BUILD" --target bench-quick

cd "$VL_BUILD"
echo "== the suite as built for users, as a processor without AVX-512 runs it"
GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX512F,-AVX512BW ctest --output-on-failure --parallel "$VL_JOBS"

echo "== the suite as built for users"
ctest --output-on-failure --parallel "$VL_JOBS"
