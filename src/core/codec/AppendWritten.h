#pragma once
// Growing a string by what a conversion writes into it.
#include <cstddef>
#include <string>
#include <string_view>

namespace bq {

// Appends to `out` what `write(p)` writes at p: at most `most` bytes, and it
// returns how many. With resize_and_overwrite (C++23) the room is not filled
// with zeros first; without it (GCC 12 in C++20 mode) it is, so a conversion
// that may write several bytes for one goes through AppendWrittenPieces.
template <class Write> void AppendWritten(std::string& out, std::size_t most, Write&& write) {
    const std::size_t at = out.size();
#ifdef __cpp_lib_string_resize_and_overwrite
    out.resize_and_overwrite(at + most, [&](char* p, std::size_t) { return at + write(p + at); });
#else
    out.resize(at + most);
    out.resize(at + write(out.data() + at));
#endif
}

// A byte-for-byte conversion that writes at most `ratio` bytes for each byte of
// `in`, appended a piece at a time, so that the room made ready beyond what is
// written stays small however long `in` is: `write(piece, p)` converts the piece
// at p and returns how many bytes it wrote.
template <class Write>
void AppendWrittenPieces(std::string& out, std::string_view in, std::size_t ratio, Write&& write) {
    constexpr std::size_t kPiece = std::size_t(1) << 20;
    out.reserve(out.size() + in.size() + in.size() / 4);
    for (std::size_t at = 0; at < in.size(); at += kPiece) {
        const std::string_view piece = in.substr(at, kPiece);
        AppendWritten(out, piece.size() * ratio, [&](char* p) { return write(piece, p); });
    }
}

} // namespace bq
