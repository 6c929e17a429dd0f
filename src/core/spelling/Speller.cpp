/*
 * Judges words by asking the cheapest sources first: the session's ignored words and the personal
 * list, then the hunspell dictionary chosen by the word's script. Misspelt takes its words from
 * SplitWords and applies the filter, while IsCorrect and Suggest get a single word and find its
 * script themselves. A null dictionary from DictionaryFor means that nobody can judge the word,
 * and no caller reports such a word as wrong. Stress marks are removed only for the dictionary;
 * the ignored and personal lists are searched with the word as written.
 */
#include "core/spelling/Speller.h"

#include "core/codec/Cp1251.h"

#include <cstdlib>
#include <limits>

namespace bq {

std::vector<std::string> DictionaryFolders() {
    std::vector<std::string> folders;
    // A DICPATH that is set replaces the default folders even when it is empty, and then no folder
    // is searched.
    if (const char* env = std::getenv("DICPATH")) {
        std::string_view rest = env;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            // Empty entries are skipped: "/a::/b" gives "/a" and "/b".
            if (colon != 0) folders.emplace_back(rest.substr(0, colon));
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
        return folders;
    }
    return {"/usr/share/hunspell", "/usr/share/myspell", "/usr/share/myspell/dicts"};
}

// Names form the outer loop, so the order of names outranks that of folders: en_US in the last
// folder wins over en_GB in the first. A folder with only one file of the pair is passed over.
std::string FindDictionary(const std::vector<std::string>& folders, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        for (const std::string& folder : folders) {
            const std::string base = folder + "/" + name;
            if (FileExists(base + ".aff") && FileExists(base + ".dic")) return base + ".aff";
        }
    return {};
}

namespace {

std::unique_ptr<HunspellDictionary> Open(const std::vector<std::string>& folders,
                                         const std::vector<std::string>& names) {
    const std::string aff = FindDictionary(folders, names);
    if (aff.empty()) return nullptr;
    // FindDictionary's result ends in ".aff", so dropping four characters leaves the common base
    // name.
    return std::make_unique<HunspellDictionary>(aff, aff.substr(0, aff.size() - 4) + ".dic");
}

// Follows the same rule as SplitWords, so a word gets the same script by either route; one without
// letters comes out as Latin.
WordScript ScriptOf(const std::string& word) {
    bool cyrillic = false, latin = false;
    for (std::size_t i = 0; i < word.size();) {
        const char32_t c = NextUtf8(word, i);
        if (IsCyrillicLetter(c)) cyrillic = true;
        else if (IsSpellLetter(c)) latin = true;
    }
    return cyrillic && latin ? WordScript::Mixed : cyrillic ? WordScript::Cyrillic : WordScript::Latin;
}

// The word without stress marks (U+0301, UTF-8 CC 81).
std::string WithoutStress(std::string_view word) {
    std::string out;
    out.reserve(word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        // 0xCC can only be a lead byte in UTF-8, so this pair can't match across two characters.
        if (static_cast<unsigned char>(word[i]) == 0xCC && i + 1 < word.size() &&
            static_cast<unsigned char>(word[i + 1]) == 0x81) {
            ++i;
            continue;
        }
        out += word[i];
    }
    return out;
}

} // namespace

Speller::Speller(const std::vector<std::string>& folders)
    : russian_(Open(folders, {"ru_RU"})), english_(Open(folders, {"en_US", "en_GB"})) {}

Speller::~Speller() = default;

// Looks past the language switches, unlike DictionaryFor, so a word added while its language is
// off is known once it is switched on.
void Speller::TeachDictionary(const std::string& word) {
    // The dictionary knows a word's other spellings by case ("МОСКВА" for "Москва").
    HunspellDictionary* d = ScriptOf(word) == WordScript::Latin ? english_.get() : russian_.get();
    if (d && d->Loaded()) d->Add(word);
}

IoResult Speller::UsePersonalDictionary(const std::string& path) {
    personal_ = PersonalDictionary(path);
    IoResult r = personal_.Load();
    // After a failed Load the list is empty, so nothing is taught and the caller just gets the
    // error.
    for (const std::string& w : personal_.Words())
        TeachDictionary(w);
    return r;
}

IoResult Speller::AddToPersonal(const std::string& word) {
    IoResult r = personal_.Add(word);
    // A word that was refused or could not be written is not taught, so the dictionary doesn't
    // accept what the list lacks.
    if (r) TeachDictionary(word);
    return r;
}

void Speller::Ignore(const std::string& word) { ignored_.insert(word); }

const HunspellDictionary* Speller::DictionaryFor(WordScript script) const {
    switch (script) {
    case WordScript::Cyrillic:
    case WordScript::Mixed: // a Latin look-alike among Cyrillic letters is a typo
        return settings_.russian && HasRussian() ? russian_.get() : nullptr;
    case WordScript::Latin:
        return settings_.english && HasEnglish() ? english_.get() : nullptr;
    }
    return nullptr;
}

// Works one way only: a listed "слово" covers "Слово", but a listed "Слово" doesn't cover "слово".
// Since just the first letter is lowered, "СЛОВО" becomes "сЛОВО" and isn't matched by it either.
bool Speller::Known(const std::string& word) const {
    if (ignored_.count(word) || personal_.Contains(word)) return true;
    // "слово" in the list covers "Слово" at a sentence's start.
    std::string lower;
    for (std::size_t i = 0; i < word.size();) {
        const std::size_t at = i;
        const char32_t c = NextUtf8(word, i);
        if (at == 0 && IsCapitalLetter(c)) {
            // The distance to the small letter depends on the block: Ё U+0401 + 0x50 = U+0451, С
            // U+0421 + 0x20 = U+0441, and paired letters such as Ґ U+0490 are followed directly by
            // their small form.
            char32_t small = c >= 0x0400 && c <= 0x040F ? c + 0x50 : c >= 0x0410 && c <= 0x042F ? c + 0x20
                             : c < 0x100 ? c + 0x20 : c + 1;
            char buf[4];
            int n = 0;
            if (small < 0x80) buf[n++] = static_cast<char>(small);
            else if (small < 0x800) {
                // For U+0441 this gives 0xC0 | 0x11 = D1 and 0x80 | 0x01 = 81, the UTF-8 bytes of
                // "с".
                buf[n++] = static_cast<char>(0xC0 | (small >> 6));
                buf[n++] = static_cast<char>(0x80 | (small & 0x3F));
            } else {
                buf[n++] = static_cast<char>(0xE0 | (small >> 12));
                buf[n++] = static_cast<char>(0x80 | ((small >> 6) & 0x3F));
                buf[n++] = static_cast<char>(0x80 | (small & 0x3F));
            }
            lower.append(buf, n);
        } else {
            lower.append(word, at, i - at);
        }
    }
    return lower != word && (ignored_.count(lower) || personal_.Contains(lower));
}

bool Speller::Accepts(const HunspellDictionary& d, const std::string& word) const {
    if (d.Check(word)) return true;
    // е where the dictionary has ё: try each е in turn, then all of them.
    static const std::string e = "\xD0\xB5", E = "\xD0\x95", yo = "\xD1\x91", YO = "\xD0\x81";
    std::string all = word;
    bool any = false;
    for (std::size_t i = 0; i + 1 < word.size(); ++i) {
        const bool small = word.compare(i, 2, e) == 0, capital = word.compare(i, 2, E) == 0;
        if (!small && !capital) continue;
        std::string one = word;
        one.replace(i, 2, small ? yo : YO);
        // Both spellings take two bytes, so offsets found in word stay valid in all, which gathers
        // every replacement made so far.
        all.replace(i, 2, small ? yo : YO);
        if (d.Check(one)) return true;
        // At the first е the strings one and all are equal, so a second check is skipped. A word
        // with n such letters costs at most 2n - 1 further checks.
        if (any && d.Check(all)) return true;
        any = true;
    }
    return false;
}

// Doesn't apply the settings' filter, so a word with digits or in capitals, which Misspelt may
// pass over, is judged here.
bool Speller::IsCorrect(const std::string& word) const {
    if (Known(word)) return true;
    const HunspellDictionary* d = DictionaryFor(ScriptOf(word));
    return !d || Accepts(*d, WithoutStress(word));
}

std::vector<SpellWord> Speller::Misspelt(std::string_view line) const {
    return Misspelt(line, 0, std::numeric_limits<int>::max());
}

std::vector<SpellWord> Speller::Misspelt(std::string_view line, int from, int to) const {
    std::vector<SpellWord> bad;
    if (!HasAny()) return bad;
    for (const SpellWord& w : SplitWords(line)) {
        // A word belongs to the piece where it starts, even if it runs past `to`; adjoining ranges
        // such as [0, 100) and [100, 200) therefore report it once. The whole line is split each
        // time, so a range's edge can't cut a word and positions stay relative to the line.
        // Columns here are code points, not UTF-16 units.
        if (w.column < from || w.column >= to || !WorthChecking(w, settings_.filter)) continue;
        const HunspellDictionary* d = DictionaryFor(w.script);
        if (!d) continue;
        const std::string word(line.substr(w.byteStart, w.byteLength));
        if (!Known(word) && !Accepts(*d, WithoutStress(word))) bad.push_back(w);
    }
    return bad;
}

std::vector<std::string> Speller::Suggest(const std::string& word, std::size_t most) const {
    const HunspellDictionary* d = DictionaryFor(ScriptOf(word));
    if (!d) return {};
    std::vector<std::string> list = d->Suggest(WithoutStress(word));
    if (list.size() > most) list.resize(most);
    return list;
}

} // namespace bq
