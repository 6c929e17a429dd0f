#pragma once
// Letter tables: where each of the 64 letters А-Я, а-я stands in five Cyrillic
// code pages, and the letters-only converter between any two of them.
// Ё and ё have no entry, so the letter-table converters never move them.
#include "core/codepages/ByteMap.h"

#include <array>
#include <cstdint>
#include <string>

namespace bq {

// Entry k is the byte of the k-th letter: k = 0..31 are А..Я, 32..63 are а..я.
using LetterTable = std::array<unsigned char, 64>;

// The five letter pages, in table order.
enum LetterPage : int { kLetterAlt = 0, kLetterIso = 1, kLetterKoi = 2, kLetterMac = 3, kLetterWin = 4 };
inline constexpr int kLetterPageCount = 5;

// The letter table of a page (ALT, ISO, KOI, MAC, WIN for 0..4).
const LetterTable& GetLetterTable(int page);

// Names used in menus for the letter pages: "ALT", "ISO", "KOI", "MAC", "WIN".
const char* LetterPageName(int page);

// Pair numbers 1..20: 4s+1..4s+4 have source page s and, as targets, the other
// four pages in table order.
inline constexpr int kLetterPairCount = 20;
// Source and target page of a pair number 1..20.
int LetterPairSource(int pair);
int LetterPairTarget(int pair);
// The pair number converting `from` to `to` (0 when they are the same page).
int LetterPairNumber(int from, int to);

// The byte map of a pair; the identity for any number outside 1..20.
const ByteMap& LetterPairMap(std::uint8_t pair);

// Moves each of the 64 letters from the source page's table to the target's;
// every other byte stays. Numbers outside 1..20 return the text unchanged.
std::string RecodeLetters(std::string text, std::uint8_t pair);

} // namespace bq
