#pragma once
// Growing a string by what a conversion writes into it.
#include <cstddef>
#include <string>

namespace bq {

// Appends to `out` what `write(p)` writes at p: at most `most` bytes, and it
// returns how many. With resize_and_overwrite (C++23; GCC 12's library has it
// in that mode only, which CMakeLists.txt turns on for the converters) the room
// is not filled with zeros first, and memory the conversion does not reach is
// never touched.
template <class Write> void AppendWritten(std::string& out, std::size_t most, Write&& write) {
    const std::size_t at = out.size();
#ifdef __cpp_lib_string_resize_and_overwrite
    out.resize_and_overwrite(at + most, [&](char* p, std::size_t) { return at + write(p + at); });
#else
    out.resize(at + most);
    out.resize(at + write(out.data() + at));
#endif
}

} // namespace bq
