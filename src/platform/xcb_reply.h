// A reply of libxcb's, which the caller must free, held until it goes out of
// scope.
#pragma once

#include <cstdlib>
#include <memory>

namespace velkor {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> Own(T* reply) {
    return Reply<T>(reply, &std::free);
}

}  // namespace velkor
