#pragma once
// Whole-page converters among Windows-1251, KOI8-R and CP866: every byte 80-FF
// has an output, with approximations where the target page lacks a character.
// Bytes 00-7F never change.
#include "core/codepages/ByteMap.h"

#include <array>
#include <string>

namespace bq {

// Entry i is the output for input byte 80+i.
using UpperHalfTable = std::array<unsigned char, 128>;

extern const UpperHalfTable kWinToKoiTable;
extern const UpperHalfTable kKoiToWinTable;
extern const UpperHalfTable kWinToCp866Table;
extern const UpperHalfTable kCp866ToWinTable;
extern const UpperHalfTable kKoiToCp866Table;
extern const UpperHalfTable kCp866ToKoiTable;
extern const UpperHalfTable kCp866ToIsoTable;

// The full 256-entry map of an upper-half table (00-7F unchanged).
ByteMap UpperHalfMap(const UpperHalfTable& table);

std::string WinToKoi(std::string text);
std::string KoiToWin(std::string text);
std::string WinToCp866(std::string text);
std::string Cp866ToWin(std::string text);
std::string KoiToCp866(std::string text);
std::string Cp866ToKoi(std::string text);

// CP866 to ISO 8859-5; "?" for every character ISO 8859-5 lacks (box drawing,
// blocks, and a few signs of row F0 including the no-break space).
std::string Cp866ToIso(std::string text);

} // namespace bq
