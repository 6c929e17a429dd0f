#pragma once
// Spelling of Russian and English in one text: Cyrillic words are checked
// against the Russian dictionary, Latin words against the English one, each
// only while its language is switched on and its dictionary was found. Words of
// the user's dictionary and the words skipped in this session are correct.
//
// A word written with "е" where the dictionary has "ё" is correct (most Russian
// text is written without "ё"); the combining stress mark is ignored.
#include "core/spelling/HunspellDictionary.h"
#include "core/spelling/PersonalDictionary.h"
#include "core/spelling/SpellWords.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace bq {

struct SpellSettings {
    bool russian = true;
    bool english = true;
    SpellFilter filter;
};

// The folders searched for dictionaries: those of the DICPATH variable (colon
// separated) when it is set, else where Debian installs hunspell dictionaries.
std::vector<std::string> DictionaryFolders();
// The .aff path of the first of `names` ("ru_RU") found in `folders` (the .dic
// beside it); empty when there is none.
std::string FindDictionary(const std::vector<std::string>& folders, const std::vector<std::string>& names);

class Speller {
public:
    // Loads the Russian (ru_RU) and English (en_US, else en_GB) dictionaries
    // found in `folders`.
    explicit Speller(const std::vector<std::string>& folders = DictionaryFolders());
    ~Speller();

    bool HasRussian() const { return russian_ && russian_->Loaded(); }
    bool HasEnglish() const { return english_ && english_->Loaded(); }
    bool HasAny() const { return HasRussian() || HasEnglish(); }

    void SetSettings(const SpellSettings& s) { settings_ = s; }
    const SpellSettings& Settings() const { return settings_; }

    // The user's dictionary, read from `path`; its words count as correct from now on.
    IoResult UsePersonalDictionary(const std::string& path);
    // Adds a word to it (and writes the file).
    IoResult AddToPersonal(const std::string& word);
    const PersonalDictionary& Personal() const { return personal_; }
    // Skips the word until the program ends.
    void Ignore(const std::string& word);

    // The words of a UTF-8 line the dictionaries reject (words they can't judge,
    // for want of the language, are not among them).
    std::vector<SpellWord> Misspelt(std::string_view line) const;
    // The same for the words that start in columns [from, to) only (a very long
    // line is checked a piece at a time).
    std::vector<SpellWord> Misspelt(std::string_view line, int from, int to) const;
    // True unless the dictionary of the word's script rejects it.
    bool IsCorrect(const std::string& word) const;
    // Up to `most` replacements for a misspelt word, best first.
    std::vector<std::string> Suggest(const std::string& word, std::size_t most = 7) const;

private:
    const HunspellDictionary* DictionaryFor(WordScript script) const;
    bool Accepts(const HunspellDictionary& d, const std::string& word) const;
    bool Known(const std::string& word) const;
    void TeachDictionary(const std::string& word);

    std::unique_ptr<HunspellDictionary> russian_, english_;
    SpellSettings settings_;
    PersonalDictionary personal_;
    std::unordered_set<std::string> ignored_;
};

} // namespace bq
