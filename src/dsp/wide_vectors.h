// CS_WIDE_VECTORS before a function definition: on x86-64 the function is built twice, for the
// baseline and for AVX, and the AVX version is picked when the program starts where the
// processor has it. The same operations on wider registers (no fused multiply-add), so the same
// results. CS_INLINE marks what such a function calls, and CS_INLINE_LAMBDA (after its
// parameters) a lambda it calls: always inlined, so that each version gets its own, and so that
// a build for size (the web's) does not make each small step of a loop a call.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define CS_WIDE_VECTORS [[gnu::target_clones("avx", "default")]]
#else
#define CS_WIDE_VECTORS
#endif

#if defined(__GNUC__)
#define CS_INLINE [[gnu::always_inline]] inline
#define CS_INLINE_LAMBDA __attribute__((always_inline))
#else
#define CS_INLINE inline
#define CS_INLINE_LAMBDA
#endif
