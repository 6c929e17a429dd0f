#pragma once
// The user's own dictionary: a plain UTF-8 word list, one word a line, in the
// program folder. A missing file is an empty list; every change rewrites the
// file with the crash-safe writer, so a failure leaves the old list intact.
#include "core/formats/FileIO.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace bq {

class PersonalDictionary {
public:
    PersonalDictionary() = default;
    explicit PersonalDictionary(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    // Reads the file (CR LF or LF, a leading byte-order mark, blank lines ignored).
    IoResult Load();
    bool Contains(const std::string& word) const { return set_.count(word) != 0; }
    const std::vector<std::string>& Words() const { return words_; }
    // Adds the word and writes the list. A word already there is not written twice;
    // an empty word or one holding a blank or a line break is refused.
    IoResult Add(const std::string& word);

private:
    std::string path_;
    std::vector<std::string> words_;
    std::unordered_set<std::string> set_;
};

} // namespace bq
