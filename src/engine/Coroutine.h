#pragma once
// The coroutine types the sequences use. Some standard libraries (the browser build's among them)
// still ship them only under std::experimental; the language feature is the same.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
// The compiler would say at every co_await that it will drop these names in a later version.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif

namespace engine {

#if __has_include(<coroutine>)
template <typename Promise = void>
using CoroutineHandle = std::coroutine_handle<Promise>;
using SuspendAlways = std::suspend_always;
#else
template <typename Promise = void>
using CoroutineHandle = std::experimental::coroutine_handle<Promise>;
using SuspendAlways = std::experimental::suspend_always;
#endif

}  // namespace engine
