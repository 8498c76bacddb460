#pragma once

// Which instructions beyond the x86-64 baseline this processor runs: CPU_FEATURE_ACTIVE(name)
// reads what the C library found when the process started. The compiler's own
// __builtin_cpu_supports links in a start-up routine that asks the processor again, feature by
// feature, in every process of the program, whether it takes a vector path or not; on a virtual
// machine each question traps to the host, some 0.1 ms of every start.
#if defined(__x86_64__)
#if defined(__clang__)
// The C library's header is written in C: its boolean type, which GCC also takes in C++, is
// bool to Clang.
#pragma push_macro("_Bool")
#define _Bool bool // NOLINT(bugprone-reserved-identifier): the header's own name
#include <sys/platform/x86.h>
#pragma pop_macro("_Bool")
#else
#include <sys/platform/x86.h>
#endif
#endif
