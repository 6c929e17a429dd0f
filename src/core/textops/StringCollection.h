#pragma once
// TStringCollection: the character-level string functions shared by the text
// commands and the HTML tools. It holds no state; the program keeps one
// instance for its whole life, and every function may also be called as a
// static member.
#include <cstddef>
#include <string>
#include <string_view>

namespace bq {

// How letters compare in a search.
enum class CaseRule {
    Exact,        // byte for byte
    IgnoreAscii,  // only A-Z and a-z fold together
    IgnoreSystem, // through the system upper case (Cyrillic, Ё/ё and і, ї, ў, ... fold too)
};

class TStringCollection {
public:
    // Drops the runs of c at the start and at the end of the text and writes one
    // c for every run of c inside it ("  a   b " -> "a b" for the blank).
    static std::string CollapseChar(std::string_view text, char c);

    // The characters in reverse order.
    static std::string ReverseChars(std::string_view text);
    // The characters sorted by their unsigned byte values, ascending or descending.
    static std::string SortChars(std::string_view text);
    static std::string SortCharsDescending(std::string_view text);

    // Deletes the first occurrence of s (case significant) while any is left, so
    // that deletions which bring two halves together are deleted in turn:
    // "ab" from "aabb" leaves "". An empty s changes nothing. Linear time.
    static std::string DeleteRepeated(std::string_view text, std::string_view s);

    // Position of the first occurrence of sought at or after from, or npos.
    // An empty sought is found at from (when from <= text.size()).
    static std::size_t Find(std::string_view text, std::string_view sought, std::size_t from = 0,
                            CaseRule rule = CaseRule::Exact);

    // Every non-overlapping occurrence of sought, left to right, replaced by
    // replacement exactly as given, in one pass that never re-examines inserted
    // text. An empty sought changes nothing.
    static std::string ReplaceAll(std::string_view text, std::string_view sought,
                                  std::string_view replacement, CaseRule rule = CaseRule::Exact);

    // The folded form a search under rule compares (same length as text).
    static std::string Fold(std::string_view text, CaseRule rule);
};

} // namespace bq
