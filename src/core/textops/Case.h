#pragma once
// Letter case of Windows-1251 text.
//
// Two families of rules live here:
// - the program's own rules (UpperChar1251, LowerChar1251, InvertChar1251 and what
//   is built on them), which know the Latin letters and the Russian alphabet with
//   Ё/ё and nothing else;
// - the system case conversion (SystemUpperCase, SystemLowerCase), which stands in
//   for the Windows ANSI functions CharUpperA/CharLowerA: every Windows-1251
//   character is mapped to Unicode, given its simple case mapping and mapped back
//   when the result exists in Windows-1251. It therefore also changes і, ї, ў, є,
//   ґ, ђ, љ, ... which the own rules leave alone.
//
// Commands (menu "Регистр текста"), all in selection mode:
//   "&Верхний регистр" (Ctrl+U)        -> SystemUpperCase, nothing written when the selection is empty
//   "&Нижний регистр" (Ctrl+L)         -> SystemLowerCase, nothing written when the selection is empty
//   "&Инвертация регистра" (Ctrl+I)    -> InvertCase, written even when empty
//   "&Первые буквы заглавные"          -> CapitalizeWords, written even when empty
#include <string>
#include <string_view>

namespace bq {

// a-z, а-я -> capitals; ё -> Ё; every other byte unchanged.
unsigned char UpperChar1251(unsigned char c);
// A-Z, А-Я -> small letters; Ё -> ё; every other byte unchanged.
unsigned char LowerChar1251(unsigned char c);
// Swaps the case of the letters the two functions above know.
unsigned char InvertChar1251(unsigned char c);

// True for the bytes after which CapitalizeWords starts a new word:
// LF, CR, 20-29, 2B-2F, 3A-40, 5B-60, 7B, 7D, 7E.
bool IsWordDelimiter(unsigned char c);
// The same set as a string of bytes in ascending order.
std::string_view WordDelimiters();

std::string InvertCase(std::string_view text);
// First letter of the text and every letter after a delimiter made capital,
// every other letter made small ("hELLO wORLD" -> "Hello World").
std::string CapitalizeWords(std::string_view text);

// The system case conversion of one byte and of a whole text.
unsigned char SystemUpperChar(unsigned char c);
unsigned char SystemLowerChar(unsigned char c);
std::string SystemUpperCase(std::string_view text);
std::string SystemLowerCase(std::string_view text);

} // namespace bq
