#pragma once
// One hunspell dictionary (an .aff and a .dic file), spoken to in UTF-8 whatever
// encoding the dictionary itself is written in (its .aff file's SET line:
// UTF-8, KOI8-R, microsoft-cp1251, ISO8859-5, ...).
#include <memory>
#include <string>
#include <vector>

class Hunspell;

namespace bq {

class HunspellDictionary {
public:
    // Loads the pair; Loaded() says whether it worked (a missing or unreadable
    // file, or an encoding this system can't convert, leaves it unloaded).
    HunspellDictionary(const std::string& affPath, const std::string& dicPath);
    ~HunspellDictionary();
    HunspellDictionary(const HunspellDictionary&) = delete;
    HunspellDictionary& operator=(const HunspellDictionary&) = delete;

    bool Loaded() const { return hunspell_ != nullptr; }
    const std::string& Encoding() const { return encoding_; }

    bool Check(const std::string& utf8Word) const;
    std::vector<std::string> Suggest(const std::string& utf8Word) const;
    // Adds a word for this session (the caller keeps the personal list).
    void Add(const std::string& utf8Word);

private:
    // UTF-8 to the dictionary's encoding and back; false when a character has no
    // place there (such a word can't be in the dictionary).
    bool ToDictionary(const std::string& utf8, std::string& out) const;
    std::string FromDictionary(const std::string& bytes) const;

    std::unique_ptr<Hunspell> hunspell_;
    std::string encoding_;
    bool utf8_ = true;
};

} // namespace bq
