#pragma once
// The words of plain text, as the editor's word moves (Ctrl+arrows) take them:
// any run of characters from '!' up, so « » — № and letters of every alphabet
// belong to the word they touch. Works on Windows-1251 bytes and on UTF-8 alike
// (every byte of a character above ASCII is a word byte).
namespace bq {

enum class PlainByteClass { Space, LineEnd, Word };

constexpr PlainByteClass PlainWordClass(unsigned char b) {
    if (b == '\r' || b == '\n') return PlainByteClass::LineEnd;
    if (b <= ' ' || b == 0x7F) return PlainByteClass::Space;
    return PlainByteClass::Word;
}

} // namespace bq
