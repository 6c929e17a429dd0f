#pragma once
// Windows profile (INI) files: "[section]" headers followed by "key=value" lines.
//
// The file is read once, kept in memory and written back in one piece, atomically, by
// UpdateFile() (or by the destructor when changes are pending). Reading follows the
// Windows profile functions:
// - section and key names are compared without regard to letter case (Latin and
//   Cyrillic letters of Windows-1251);
// - blanks around names and values are dropped;
// - a value enclosed in a matching pair of quotes ("..." or '...') loses that pair;
// - lines starting with ';' are comments; lines that are neither a header nor
//   "key=value" are kept but carry no key;
// - when a section or a key appears twice, the first one counts.
// Rewriting keeps comments, blank lines, unknown lines and the order of everything; a
// new key goes after the last non-blank line of its section, a new section at the end
// of the file. The file's line-break style is kept (new files get CR LF).
//
// Nothing is escaped, so a line break can't be stored: a write whose section, key or
// value contains CR or LF is refused (the call returns false, nothing changes, and
// LastError() says why). Such a value can therefore never inject keys or sections.
//
// Texts are Windows-1251 bytes.
//
// Two objects on the same file do not see each other's changes; open the file for one
// operation (read, or change and UpdateFile) rather than keeping it open.
#include "core/formats/FileIO.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bq {

enum class IniQuoting {
    // A value that reading would alter is written inside one more pair of double
    // quotes: one that begins and ends with a double quote, or with a single quote, and
    // one that begins or ends with a blank. Every value then reads back exactly as it
    // was written, here and by the Windows profile functions. This is the form-storage
    // rule of the main window's store and of the auto-correct lists.
    Preserve,
    // Written exactly as given, as WritePrivateProfileString does; 'x' then reads back
    // as x and blanks around the value are lost.
    Verbatim,
};

class IniFile {
public:
    // An INI text with no file behind it, read from `bytes` exactly as a file holding
    // them is read. Text() gives it back; UpdateFile() refuses, there is nowhere to write.
    struct InMemory {
        std::string_view bytes;
    };

    explicit IniFile(std::string path, IniQuoting quoting = IniQuoting::Preserve);
    explicit IniFile(InMemory text, IniQuoting quoting = IniQuoting::Preserve);
    // Writes pending changes; a failure is ignored here, call UpdateFile() to see it.
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const std::string& FileName() const { return path_; }
    // Empty when the file was read or does not exist yet. Otherwise the reason it could
    // not be read: the object then starts empty and UpdateFile() refuses to overwrite it.
    const std::string& LoadError() const { return loadError_; }
    // The reason of the last refused write or failed UpdateFile().
    const std::string& LastError() const { return lastError_; }
    // True when there are changes not yet written to the file.
    bool Modified() const { return modified_; }

    std::string ReadString(std::string_view section, std::string_view key, std::string_view def = {}) const;
    // False (and nothing changes) when the section or key name is empty or unusable, or
    // when a name or the value holds CR or LF.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);

    // The value as a 32-bit integer: decimal with an optional sign, or hexadecimal after
    // "$" or "0x"; `def` when the key is missing or its value is not such a number.
    int ReadInteger(std::string_view section, std::string_view key, int def) const;
    bool WriteInteger(std::string_view section, std::string_view key, int value); // decimal
    // True for an integer other than 0, false for 0, `def` when missing or not a number.
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;
    bool WriteBool(std::string_view section, std::string_view key, bool value); // "1" or "0"

    // True when the section holds at least one key.
    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    // Names of the sections, in file order, each once.
    std::vector<std::string> ReadSections() const;
    // Key names of the section, in file order, each once, spelled as in the file.
    std::vector<std::string> ReadSection(std::string_view section) const;
    // Key names with their values (as ReadString gives them), in file order.
    std::vector<std::pair<std::string, std::string>> ReadSectionValues(std::string_view section) const;
    // The same without copies, for readers that go through a whole section: each key
    // once, in file order, with its folded name. The views stay valid until the next change.
    struct KeyView {
        std::string_view name;   // as in the file
        std::string_view folded; // FoldName(name)
        std::string_view value;  // as ReadString gives it
    };
    std::vector<KeyView> SectionKeys(std::string_view section) const;

    // Removes every section of that name with all its lines.
    void EraseSection(std::string_view section);
    // Removes the key (every copy of it) from the section.
    void DeleteKey(std::string_view section, std::string_view key);

    // Writes the whole file atomically when there are changes; the old file stays intact
    // when writing fails. Also refuses when the file existed but could not be read.
    IoResult UpdateFile();
    // The whole file as UpdateFile() writes it.
    std::string Text() const;

    // The rule names are compared by: case folded (Latin and Cyrillic letters), blanks
    // around the name dropped. Two names are the same when their folded forms are equal.
    static std::string FoldName(std::string_view name);
    // Whether a value can be stored (it holds no CR and no LF).
    static bool IsStorableValue(std::string_view value);

private:
    struct Line {
        std::string text;   // as in the file, without the line break
        std::string folded; // FoldName(Name())
        // Where the key name as written and the value as written (blanks dropped,
        // quotes kept) are in `text`; both empty when the line holds no key.
        size_t nameAt = 0, nameSize = 0, valueAt = 0, valueSize = 0;
        bool isKey = false;
        std::string_view Name() const { return std::string_view(text).substr(nameAt, nameSize); }
        std::string_view Value() const { return std::string_view(text).substr(valueAt, valueSize); }
        // Makes the line "name=value".
        void Set(std::string_view name, std::string_view value);
    };
    // Hash and equality of names as FoldName compares them, so a lookup needs no folded copy.
    struct FoldedHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const;
    };
    struct FoldedEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    struct Section {
        bool hasHeader = false; // false only for lines before the first header
        std::string header;     // the header line as in the file
        std::string name;
        std::string folded;
        std::vector<Line> lines;
        // First line of each key, by folded name; rebuilt when lines move. An open
        // hash table (slot = line number + 1, 0 for a free slot, at most half full),
        // looked up with a name as given (blanks trimmed), folded on the fly.
        mutable std::vector<size_t> index;
        mutable bool indexValid = false;
    };

    void Load();
    void Parse(std::string_view data);
    // By name as given (or already folded): blanks trimmed, letters folded on the fly.
    const Section* FindSection(std::string_view name) const;
    Section* FindSection(std::string_view name);
    static const Line* FindKey(const Section& s, std::string_view name);
    static void RebuildIndex(const Section& s);
    // Records line `at` unless its key is there already.
    static void IndexLine(const Section& s, size_t at);
    // Whether line `at` is the first one of its key (the one lookups find).
    static bool IsFirstOfKey(const Section& s, size_t at);
    void RebuildSectionIndex() const;
    // The slot of an index (sections' or a section's keys') that holds the entry named
    // `name`, or the free slot where it would go; `foldedOf(entry)` gives an entry's
    // folded name.
    template <class FoldedOf>
    static size_t& SlotFor(std::vector<size_t>& index, std::string_view name, FoldedOf&& foldedOf);
    std::string EncodeValue(std::string_view value) const;
    bool Refuse(std::string message);

    std::string path_;
    bool hasFile_ = true;
    IniQuoting quoting_;
    std::vector<Section> sections_;
    // The first section of each name, as the keys' index: slot = section number + 1.
    // Rebuilt on the first lookup after sections were added or removed.
    mutable std::vector<size_t> sectionIndex_;
    mutable bool sectionIndexValid_ = false;
    std::string newline_ = "\r\n";
    std::string loadError_;
    std::string lastError_;
    bool modified_ = false;
};

} // namespace bq
