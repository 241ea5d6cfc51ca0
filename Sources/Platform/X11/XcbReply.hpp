#pragma once

#include <cstdlib>
#include <memory>

namespace kestrune {

// An XCB reply or error: the library allocates it with malloc and the caller frees it.
struct FreeXcbReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T> using XcbReply = std::unique_ptr<T, FreeXcbReply>;

} // namespace kestrune
