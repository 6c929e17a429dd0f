/*
 * Checks words, suggests replacements and adds words through Hunspell, taking and returning UTF-8
 * while the dictionary may use another encoding. The constructor settles the encoding and keeps
 * the Hunspell object only if both files exist and iconv can convert to that encoding. Otherwise
 * the object stays usable but empty: checks fail, suggestions are empty and additions do nothing.
 * Words are converted on the way in and suggestions on the way out.
 */
#include "core/spelling/HunspellDictionary.h"

#include "core/formats/FileIO.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <hunspell.hxx>
#include <iconv.h>

namespace bq {

namespace {

// iconv's name for an encoding as .aff files spell it.
std::string IconvName(std::string set) {
    // Upper case makes the comparisons independent of how the file spells the name:
    // "microsoft-cp1251" gives "CP1251" and "iso8859-2" gives "ISO-8859-2". Other names pass
    // through in upper case.
    std::string upper = set;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    if (upper == "MICROSOFT-CP1251") return "CP1251";
    if (upper == "MICROSOFT-CP1250") return "CP1250";
    if (upper == "MICROSOFT-CP1252") return "CP1252";
    if (upper.rfind("ISO8859-", 0) == 0) return "ISO-8859-" + upper.substr(8);
    return upper;
}

bool IsUtf8Name(const std::string& name) { return name == "UTF-8" || name == "UTF8"; }

// Converts with iconv; false when a character does not fit or the pair is unknown.
bool Convert(const std::string& from, const std::string& to, const std::string& in, std::string& out) {
    // iconv_open takes the target encoding first and the source second, the reverse of this
    // function's parameters.
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    // Leaves room for four output bytes per input byte and some spare; if that were too little,
    // iconv would report an error and the result would be false. After a failure out may hold
    // leftovers, so callers use it only on true.
    out.assign(in.size() * 4 + 16, '\0');
    // iconv wants a non-const pointer but does not change the input bytes.
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    const std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (r == static_cast<std::size_t>(-1) || srcLeft != 0) return false;
    // iconv lowers dstLeft as it writes, so what remains is the unused tail to cut off.
    out.resize(out.size() - dstLeft);
    return true;
}

} // namespace

HunspellDictionary::HunspellDictionary(const std::string& affPath, const std::string& dicPath) {
    // Leaving here keeps hunspell_ null, which the other methods test before each use.
    if (!FileExists(affPath) || !FileExists(dicPath)) return;
    auto h = std::make_unique<Hunspell>(affPath.c_str(), dicPath.c_str());
    encoding_ = IconvName(h->get_dic_encoding() ? h->get_dic_encoding() : "ISO8859-1");
    utf8_ = IsUtf8Name(encoding_);
    std::string probe;
    // A trial conversion of one letter shows whether iconv supports the encoding at all. UTF-8
    // dictionaries skip it, as their words are passed on unconverted.
    if (!utf8_ && !Convert("UTF-8", encoding_, "a", probe)) return; // iconv does not know it
    hunspell_ = std::move(h);
}

// Defined here, where hunspell.hxx makes Hunspell a complete type, which deleting it requires.
HunspellDictionary::~HunspellDictionary() = default;

bool HunspellDictionary::ToDictionary(const std::string& utf8, std::string& out) const {
    if (utf8_) {
        out = utf8;
        return true;
    }
    return Convert("UTF-8", encoding_, utf8, out);
}

std::string HunspellDictionary::FromDictionary(const std::string& bytes) const {
    if (utf8_) return bytes;
    std::string out;
    // An empty string stands for a failed conversion.
    return Convert(encoding_, "UTF-8", bytes, out) ? out : std::string();
}

bool HunspellDictionary::Check(const std::string& utf8Word) const {
    std::string word;
    // False covers three cases: no dictionary, a word its encoding cannot express, and a word that
    // is misspelled.
    if (!hunspell_ || !ToDictionary(utf8Word, word)) return false;
    return hunspell_->spell(word);
}

std::vector<std::string> HunspellDictionary::Suggest(const std::string& utf8Word) const {
    std::vector<std::string> result;
    std::string word;
    if (!hunspell_ || !ToDictionary(utf8Word, word)) return result;
    for (const std::string& s : hunspell_->suggest(word)) {
        std::string u = FromDictionary(s);
        // A suggestion that cannot be turned into UTF-8 is left out, and the others are kept in
        // Hunspell's order.
        if (!u.empty()) result.push_back(std::move(u));
    }
    return result;
}

void HunspellDictionary::Add(const std::string& utf8Word) {
    std::string word;
    // Hunspell's add affects only its run-time word list; the .dic file is not written. The word
    // is stored in the dictionary's encoding, the same form Check looks up.
    if (hunspell_ && ToDictionary(utf8Word, word)) hunspell_->add(word);
}

} // namespace bq
