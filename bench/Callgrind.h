#pragma once
// Marks the measured part of a benchmark for callgrind: run under
// `valgrind --tool=callgrind --collect-atstart=no`, only what lies between two toggles is counted,
// which gives the instructions of the measured loop alone (the setup left out). Nothing otherwise.

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif
