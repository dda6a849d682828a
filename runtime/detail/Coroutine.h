#pragma once

// The coroutine types under their standard names. A standard library that still ships them
// only under the Coroutines TS header <experimental/coroutine> (libc++ before 14, as in the
// WebAssembly toolchain) gets them named into std, where the compiler looks for them.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
