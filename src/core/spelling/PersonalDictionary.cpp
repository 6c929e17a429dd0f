/*
 * Holds the list twice, words_ in file order for writing and set_ for lookup, and both Load and
 * Add keep the two equal in content and free of duplicates.
 */
#include "core/spelling/PersonalDictionary.h"

namespace bq {

IoResult PersonalDictionary::Load() {
    words_.clear();
    set_.clear();
    if (!FileExists(path_)) return {};
    std::string bytes;
    IoResult r = ReadFileBytes(path_, bytes);
    if (!r) return r;
    std::string_view text = bytes;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // On a last line without '\n' end is npos, which makes substr take all that remains.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (!line.empty() && set_.emplace(line).second) words_.emplace_back(line);
    }
    return {};
}

IoResult PersonalDictionary::Add(const std::string& word) {
    if (word.empty() || word.find_first_of(" \t\r\n") != std::string::npos)
        return {false, "not a single word"};
    if (Contains(word)) return {};
    std::string bytes;
    for (const std::string& w : words_)
        bytes += w + '\n';
    bytes += word + '\n';
    // The file is written before either container changes, so a failed write leaves the list in
    // memory as it was.
    IoResult r = WriteFileAtomic(path_, bytes);
    if (!r) return r;
    words_.push_back(word);
    set_.insert(word);
    return {};
}

} // namespace bq
