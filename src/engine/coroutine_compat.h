// Picks the coroutine header: g++ has <coroutine>, Emscripten's libc++ only the experimental one.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace cs::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace cs::coro
#else
#include <experimental/coroutine>
namespace cs::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace cs::coro
#endif
