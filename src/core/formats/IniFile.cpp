/*
 * Turns INI text into a list of sections, each a list of raw lines, and joins them into text
 * again. Parsing keeps the bytes of each line and notes where name and value sit inside it, so an
 * unchanged line goes back as it was read. Lookups use hash tables of positions in those lists,
 * built when first needed; code that adds, moves or removes entries must update the table or clear
 * its valid flag. Writes change memory and set modified_, and UpdateFile() or the destructor then
 * saves the text.
 */
#include "core/formats/IniFile.h"

#include "core/codec/Cp1251.h"

#include <array>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace bq {
namespace {

// The characters the Windows profile functions drop around names and values
// (0x1A is the old end-of-file mark).
bool IsProfileSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n' || c == 0x1A;
}

// The result is a view into the same bytes as `s`, even when it is empty. Parse() depends on this
// when it turns views into offsets by subtracting pointers.
std::string_view Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsProfileSpace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && IsProfileSpace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Capital -> small letter for every Windows-1251 letter that has both forms.
const std::array<unsigned char, 256>& FoldTable() {
    // Built once, on the first call, and shared by folding, hashing and comparing, so the three
    // can't disagree about a letter.
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int b = 0; b < 256; ++b) {
            char32_t cp = Cp1251ToUnicode(static_cast<unsigned char>(b));
            char32_t lower = cp;
            // The basic Latin and Cyrillic capitals lie 0x20 below their small letters, the 0x0400
            // to 0x040F row lies 0x50 below: U+0401 becomes U+0451. The pair at 0x0490 fits
            // neither rule and is handled alone.
            if ((cp >= U'A' && cp <= U'Z') || (cp >= 0x0410 && cp <= 0x042F))
                lower = cp + 0x20;
            else if (cp >= 0x0400 && cp <= 0x040F)
                lower = cp + 0x50;
            else if (cp == 0x0490)
                lower = 0x0491;
            // A negative result means the small letter has no byte in this code page; the byte
            // then folds to itself.
            int folded = UnicodeToCp1251(lower);
            t[b] = static_cast<unsigned char>(folded >= 0 ? folded : b);
        }
        return t;
    }();
    return table;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An integer as the classic Pascal conversion reads it: optional sign, then decimal
// digits, or hexadecimal digits after "$" or "0x" (up to 32 bits, taken as signed).
bool ParseInteger(std::string_view s, int& out) {
    // `out` is written on success alone, and the whole of `s` must be used up: blanks or other
    // characters after the digits make the conversion fail.
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    bool hex = false;
    if (i < s.size() && s[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Catches an empty text as well as a sign or a hexadecimal prefix with no digits after it.
    if (i >= s.size()) return false;
    uint64_t v = 0;
    for (; i < s.size(); ++i) {
        int d = hex ? HexDigit(s[i]) : (s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : -1);
        if (d < 0) return false;
        v = v * (hex ? 16 : 10) + static_cast<uint64_t>(d);
        // Checked after each digit, so `v` can't overflow its 64 bits however long the text is.
        // The decimal bound is one above INT_MAX to let "-2147483648" through.
        if (v > (hex ? 0xFFFFFFFFull : 0x80000000ull)) return false;
    }
    if (hex) {
        uint32_t u = static_cast<uint32_t>(v);
        // The negation wraps in 32 bits: "$FFFFFFFF" gives -1, and so does "-$1".
        if (negative) u = 0u - u;
        out = static_cast<int32_t>(u);
        return true;
    }
    // Without the minus sign 2147483648 doesn't fit an int, so it is refused here.
    if (!negative && v > static_cast<uint64_t>(INT_MAX)) return false;
    out = static_cast<int>(negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v));
    return true;
}

// What reading gives for a value as written: one pair of matching quotes removed.
std::string_view Unquote(std::string_view v) {
    // The size test keeps a lone quote character from being taken as both ends of a pair. Inner
    // quotes stay: ""x"" gives "x" with one pair left.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

} // namespace

// Folding goes byte for byte, so the result is as long as the trimmed name. Folding a folded name
// changes nothing, which lets the stored folded names serve as lookup names too.
std::string IniFile::FoldName(std::string_view name) {
    std::string_view t = Trim(name);
    const auto& table = FoldTable();
    std::string out(t.size(), '\0');
    for (size_t i = 0; i < t.size(); ++i)
        out[i] = static_cast<char>(table[static_cast<unsigned char>(t[i])]);
    return out;
}

// Does not trim, unlike FoldName(); the name must come trimmed, or it hashes differently from the
// stored one. Names that FoldedEqual calls equal get the same hash, as both use the same table.
size_t IniFile::FoldedHash::operator()(std::string_view name) const {
    const auto& table = FoldTable();
    uint64_t h = 14695981039346656037ull; // FNV-1a over the folded bytes
    for (char c : name) {
        h ^= table[static_cast<unsigned char>(c)];
        h *= 1099511628211ull;
    }
    return static_cast<size_t>(h);
}

bool IniFile::FoldedEqual::operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    const auto& table = FoldTable();
    for (size_t i = 0; i < a.size(); ++i)
        if (table[static_cast<unsigned char>(a[i])] != table[static_cast<unsigned char>(b[i])]) return false;
    return true;
}

bool IniFile::IsStorableValue(std::string_view value) {
    return !HasLineBreak(value);
}

// A failed read does not throw; it leaves the object empty with the reason in loadError_.
IniFile::IniFile(std::string path, IniQuoting quoting) : path_(std::move(path)), quoting_(quoting) {
    Load();
}

// Parse() copies each line, so the caller's bytes need not outlive the constructor.
IniFile::IniFile(InMemory text, IniQuoting quoting) : hasFile_(false), quoting_(quoting) {
    Parse(text.bytes);
}

// Tests the same conditions on which UpdateFile() would refuse or do nothing, so it is called just
// when there is something to write and somewhere to write it.
IniFile::~IniFile() {
    if (modified_ && loadError_.empty() && hasFile_) UpdateFile();
}

void IniFile::Load() {
    std::string data;
    IoResult r = ReadFileBytes(path_, data);
    if (!r) {
        // `ec` is set when it can't be told whether the file exists, for example in a folder that
        // may not be searched. That counts as a failed read, since taking it for a missing file
        // would let a later save replace real data.
        std::error_code ec;
        // A missing file is an empty one; anything else must not be overwritten blindly.
        if (std::filesystem::exists(path_, ec) || ec) loadError_ = r.error;
        return;
    }
    Parse(data);
}

namespace {

// Calls fn(line) for each line of the text, without its break (CR LF, LF or CR).
template <class Fn>
void ForEachLine(std::string_view data, Fn&& fn) {
    // A break ends a line rather than starting one: "a\n" gives one line, "a\n\nb" gives "a", an
    // empty line and "b". A last line without a break is passed on too.
    size_t pos = 0;
    while (pos < data.size()) {
        size_t end = data.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = data.size();
        fn(std::string_view(data.data() + pos, end - pos));
        pos = end;
        if (pos < data.size())
            pos += (data[pos] == '\r' && pos + 1 < data.size() && data[pos + 1] == '\n') ? 2 : 1;
    }
}

// Where a trimmed line is a section header, the position of its closing bracket.
size_t HeaderClose(std::string_view trimmed) {
    // The last bracket counts, so text after it is ignored and a section name may itself hold "]":
    // "[a]b]" names the section "a]b". A line with no closing bracket is no header and is treated
    // like other lines.
    if (trimmed.empty() || trimmed.front() != '[') return std::string_view::npos;
    return trimmed.rfind(']');
}

} // namespace

void IniFile::Parse(std::string_view data) {
    // The first break sets the style for the whole text, so a file with mixed breaks comes out
    // uniform when it is rewritten. Text without a break keeps the CR LF default.
    size_t nl = data.find_first_of("\r\n");
    if (nl != std::string::npos)
        newline_ = data[nl] == '\n' ? "\n" : (nl + 1 < data.size() && data[nl + 1] == '\n' ? "\r\n" : "\r");

    // A first pass counts the lines of each section, so each gets its room at once.
    std::vector<size_t> counts{0};
    ForEachLine(data, [&](std::string_view raw) {
        if (HeaderClose(Trim(raw)) != std::string_view::npos)
            counts.push_back(0);
        else
            ++counts.back();
    });
    sections_.reserve(counts.size());
    // counts[0] belongs to the lines before the first header, and a section is opened for them
    // just when there are some. "[a]", "x=1", "y=2", "[b]" count as {0, 2, 0}, so [a] starts at
    // counts[1] and reserves two lines. With a comment line on top the counts are {1, 2, 0} and
    // the start is counts[0].
    size_t next = counts[0] ? 0 : 1; // the count of the next section to open

    Section* current = nullptr;
    ForEachLine(data, [&](std::string_view raw) {
        std::string_view t = Trim(raw);
        if (const size_t close = HeaderClose(t); close != std::string_view::npos) {
            Section s;
            s.hasHeader = true;
            s.header = std::string(raw);
            s.name = std::string(Trim(t.substr(1, close - 1)));
            s.folded = FoldName(s.name);
            s.lines.reserve(counts[next++]);
            sections_.push_back(std::move(s));
            current = &sections_.back();
            return;
        }
        // Lines before the first header go into a section without one. It stays out of the section
        // index, so lookups don't reach its keys, but Text() still writes it first.
        if (!current) {
            sections_.emplace_back();
            current = &sections_.back();
            current->lines.reserve(counts[next++]);
        }
        Line line;
        line.text = std::string(raw);
        if (!t.empty() && t.front() != ';') {
            // The name ends at the first "=", so a value may contain more of them. A line with
            // nothing before the "=" is kept as plain text, not as a key.
            size_t eq = t.find('=');
            if (eq != std::string_view::npos) {
                std::string_view name = Trim(t.substr(0, eq));
                if (!name.empty()) {
                    line.isKey = true;
                    const std::string_view value = Trim(t.substr(eq + 1));
                    // Offsets rather than views are stored, because they stay right when the line
                    // is moved. For " Size = 10 " the name is at 1 with size 4 and the value at 8
                    // with size 2.
                    line.nameAt = static_cast<size_t>(name.data() - raw.data());
                    line.nameSize = name.size();
                    line.valueAt = static_cast<size_t>(value.data() - raw.data());
                    line.valueSize = value.size();
                    line.folded = FoldName(name);
                }
            }
        }
        current->lines.push_back(std::move(line));
    });
}

// Probes one slot after another from the hash position, wrapping at the end. The table size must
// be a power of two for the mask to work, and at least one slot must be free, or a search for an
// absent name would not end. `name` must be trimmed already.
template <class FoldedOf>
size_t& IniFile::SlotFor(std::vector<size_t>& index, std::string_view name, FoldedOf&& foldedOf) {
    const size_t mask = index.size() - 1;
    const FoldedEqual same;
    for (size_t i = FoldedHash{}(name) & mask;; i = (i + 1) & mask) {
        size_t& slot = index[i];
        if (slot == 0 || same(foldedOf(slot - 1), name)) return slot;
    }
}

void IniFile::RebuildSectionIndex() const {
    // Doubling from 8 keeps the size a power of two and the table at most half full: 3 sections
    // fit in 8 slots, 4 sections need 16.
    size_t slots = 8;
    while (slots < 2 * sections_.size() + 2)
        slots *= 2;
    sectionIndex_.assign(slots, 0);
    const auto foldedOf = [this](size_t k) -> std::string_view { return sections_[k].folded; };
    for (size_t k = 0; k < sections_.size(); ++k) {
        if (!sections_[k].hasHeader) continue;
        size_t& slot = SlotFor(sectionIndex_, sections_[k].folded, foldedOf);
        if (slot == 0) slot = k + 1; // else an earlier section of that name keeps it
    }
    sectionIndexValid_ = true;
}

// Even this const lookup may rebuild the mutable index. The pointer it returns is good until
// sections are added or removed.
const IniFile::Section* IniFile::FindSection(std::string_view name) const {
    if (!sectionIndexValid_) RebuildSectionIndex();
    const size_t slot =
        SlotFor(sectionIndex_, Trim(name), [this](size_t k) -> std::string_view { return sections_[k].folded; });
    return slot ? &sections_[slot - 1] : nullptr;
}

IniFile::Section* IniFile::FindSection(std::string_view name) {
    return const_cast<Section*>(static_cast<const IniFile*>(this)->FindSection(name));
}

// Leaves `folded` alone, so a caller that gives the line a new name must set that itself. Blanks
// that stood around the name and value are not carried over.
void IniFile::Line::Set(std::string_view name, std::string_view value) {
    // Built apart first: `name` may be a view into this line's own text.
    std::string fresh;
    fresh.reserve(name.size() + 1 + value.size());
    fresh.append(name).append(1, '=').append(value);
    nameAt = 0;
    nameSize = name.size();
    valueAt = nameSize + 1;
    valueSize = value.size();
    text = std::move(fresh);
    isKey = true;
}

// The line must be a key with its folded name set, and the table must have a free slot to spare.
// Lines have to be entered from top to bottom for the first of a repeated key to win.
void IniFile::IndexLine(const Section& s, size_t at) {
    size_t& slot = SlotFor(s.index, s.lines[at].folded, [&s](size_t k) -> std::string_view { return s.lines[k].folded; });
    if (slot == 0) slot = at + 1; // else an earlier line of that key keeps it
}

void IniFile::RebuildIndex(const Section& s) {
    // Sized by lines, not keys, so that lines appended later have room too.
    size_t slots = 8;
    while (slots < 2 * s.lines.size() + 2)
        slots *= 2;
    s.index.assign(slots, 0);
    for (size_t i = 0; i < s.lines.size(); ++i)
        if (s.lines[i].isKey) IndexLine(s, i);
    s.indexValid = true;
}

const IniFile::Line* IniFile::FindKey(const Section& s, std::string_view name) {
    if (!s.indexValid) RebuildIndex(s);
    const size_t slot = SlotFor(s.index, Trim(name), [&s](size_t k) -> std::string_view { return s.lines[k].folded; });
    return slot ? &s.lines[slot - 1] : nullptr;
}

// Compares addresses: for "a=1", "b=2", "A=3" the lookup of the third line's name finds the first
// line, so the third is not counted.
bool IniFile::IsFirstOfKey(const Section& s, size_t at) {
    return s.lines[at].isKey && FindKey(s, s.lines[at].folded) == &s.lines[at];
}

// A key that is present with an empty value gives an empty string, not `def`. `def` is returned as
// given, without losing quotes.
std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
    const Section* s = FindSection(section);
    const Line* line = s ? FindKey(*s, key) : nullptr;
    return std::string(line ? Unquote(line->Value()) : def);
}

std::string IniFile::EncodeValue(std::string_view v) const {
    if (quoting_ == IniQuoting::Preserve && !v.empty()) {
        // The added pair is the one Unquote() takes off again: "x" with its quotes is stored as
        // ""x"" and reads back as "x". Without it the value's own quotes would be lost.
        bool quoted = (v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'');
        bool blankEdge = IsProfileSpace(static_cast<unsigned char>(v.front())) ||
                         IsProfileSpace(static_cast<unsigned char>(v.back()));
        if (quoted || blankEdge) return "\"" + std::string(v) + "\"";
    }
    return std::string(v);
}

// Returns false so that a caller can record the reason and leave in one statement.
bool IniFile::Refuse(std::string message) {
    lastError_ = std::move(message);
    return false;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // All checks come before the first change, so a refused write leaves sections and lines as
    // they were.
    std::string_view sec = Trim(section), k = Trim(key);
    if (sec.empty()) return Refuse("An INI section name can't be empty.");
    // Tests the name as given, since Trim() would quietly drop a break at either end.
    if (HasLineBreak(section)) return Refuse("The INI section name holds a line break.");
    if (k.empty()) return Refuse("An INI key name can't be empty.");
    // Such names would not read back: "=" would cut the name short, ";" would make the line a
    // comment, and "[" could make it a header if the value holds "]".
    if (HasLineBreak(key) || k.find('=') != std::string_view::npos || k.front() == ';' || k.front() == '[')
        return Refuse("\"" + std::string(k) + "\" can't be used as an INI key name.");
    if (HasLineBreak(value))
        return Refuse("The value of \"" + std::string(k) + "\" in [" + std::string(sec) +
                      "] holds a line break, which an INI file can't store.");

    std::string encoded = EncodeValue(value);
    Section* s = FindSection(sec);
    if (!s) {
        Section fresh;
        fresh.hasHeader = true;
        fresh.header = "[" + std::string(sec) + "]";
        fresh.name = std::string(sec);
        fresh.folded = FoldName(sec);
        sections_.push_back(std::move(fresh));
        // Taken after the push, which may move the sections to new memory.
        s = &sections_.back();
        sectionIndexValid_ = false;
    }
    if (const Line* found = FindKey(*s, k)) {
        Line& line = const_cast<Line&>(*found);
        // Compares with the value as written, quotes included. Writing the same value again leaves
        // modified_ unset, so the file isn't rewritten for nothing.
        if (line.Value() == encoded) return true;
        // The line keeps its place and its folded name, so the section's index stays valid.
        line.Set(line.Name(), encoded);
        modified_ = true;
        return true;
    }

    Line line;
    line.isKey = true;
    line.folded = FoldName(k);
    line.Set(k, encoded);
    // After the last non-blank line, so blank lines before the next section stay there.
    size_t at = s->lines.size();
    // With "a=1" and two blank lines in the section the new key goes to position 1. In a section
    // of blank lines alone it goes right under the header.
    while (at > 0 && Trim(s->lines[at - 1].text).empty())
        --at;
    if (at == s->lines.size()) {
        s->lines.push_back(std::move(line));
        // Kept up to date while it has room: a list written key by key costs no rebuilds.
        if (s->indexValid && 2 * (s->lines.size() + 1) > s->index.size()) s->indexValid = false;
        if (s->indexValid) IndexLine(*s, s->lines.size() - 1);
    } else {
        // Inserting shifts the blank lines after it, and the index holds line numbers, so it can't
        // be kept.
        s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
        s->indexValid = false;
    }
    modified_ = true;
    return true;
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
    const Section* s = FindSection(section);
    const Line* line = s ? FindKey(*s, key) : nullptr;
    int v = def;
    // Quotes are removed first, so a quoted number is read as well.
    if (line && ParseInteger(Unquote(line->Value()), v)) return v;
    return def;
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, std::to_string(value));
}

// Words such as "true" are not numbers and give `def`.
bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

// A section that holds just comments or blank lines counts as absent here, though ReadSections()
// still lists it.
bool IniFile::SectionExists(std::string_view section) const {
    const Section* s = FindSection(section);
    if (!s) return false;
    for (const Line& l : s->lines)
        if (l.isKey) return true;
    return false;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    return s && FindKey(*s, key);
}

std::vector<std::string> IniFile::ReadSections() const {
    std::vector<std::string> names;
    for (const Section& s : sections_)
        if (s.hasHeader && FindSection(s.folded) == &s) names.push_back(s.name);
    return names;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
    std::vector<std::string> names;
    const Section* s = FindSection(section);
    if (!s) return names;
    names.reserve(s->lines.size());
    for (size_t i = 0; i < s->lines.size(); ++i)
        if (IsFirstOfKey(*s, i)) names.emplace_back(s->lines[i].Name());
    return names;
}

std::vector<std::pair<std::string, std::string>> IniFile::ReadSectionValues(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> out;
    const Section* s = FindSection(section);
    if (!s) return out;
    out.reserve(s->lines.size());
    for (size_t i = 0; i < s->lines.size(); ++i) {
        const Line& l = s->lines[i];
        if (IsFirstOfKey(*s, i)) out.emplace_back(std::string(l.Name()), std::string(Unquote(l.Value())));
    }
    return out;
}

// The views point into the text of the lines themselves. Building the index during the loop
// doesn't disturb them, as it leaves the lines alone.
std::vector<IniFile::KeyView> IniFile::SectionKeys(std::string_view section) const {
    std::vector<KeyView> out;
    const Section* s = FindSection(section);
    if (!s) return out;
    out.reserve(s->lines.size());
    for (size_t i = 0; i < s->lines.size(); ++i) {
        const Line& l = s->lines[i];
        if (IsFirstOfKey(*s, i)) out.push_back({l.Name(), l.folded, Unquote(l.Value())});
    }
    return out;
}

void IniFile::EraseSection(std::string_view section) {
    std::string folded = FoldName(section);
    // An empty name erases nothing, so a section headed "[]" stays.
    if (folded.empty()) return;
    auto before = sections_.size();
    // Every section of the name has to go: if the first alone were removed, the next one would
    // take its place and its old keys would reappear.
    std::erase_if(sections_, [&](const Section& s) { return s.hasHeader && s.folded == folded; });
    if (sections_.size() != before) {
        modified_ = true;
        sectionIndexValid_ = false;
    }
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
    Section* s = FindSection(section);
    if (!s) return;
    std::string folded = FoldName(key);
    // Removes repeated keys too, or a hidden later copy would become the value that is read. This
    // works on the first section of that name, and its header stays even when no line is left.
    auto removed = std::erase_if(s->lines, [&](const Line& l) { return l.isKey && l.folded == folded; });
    if (removed) {
        s->indexValid = false;
        modified_ = true;
    }
}

IoResult IniFile::UpdateFile() {
    // The two refusals come before the test for changes, so they are reported even when nothing is
    // pending.
    if (!loadError_.empty()) {
        lastError_ = "the file could not be read (" + loadError_ + "), so it is not overwritten";
        return IoResult{false, lastError_};
    }
    if (!hasFile_) {
        lastError_ = "this INI text has no file to be written to";
        return IoResult{false, lastError_};
    }
    if (!modified_) return {};
    IoResult r = WriteFileAtomic(path_, Text());
    // After a failure the changes stay pending, so a later call, or the destructor, tries again.
    if (r)
        modified_ = false;
    else
        lastError_ = r.error;
    return r;
}

std::string IniFile::Text() const {
    // Adds up the exact length first, so the text is built in one allocation. A header "[a]" and a
    // line "x=1" with CR LF take 5 + 5 = 10 bytes.
    size_t size = 0;
    for (const Section& s : sections_) {
        if (s.hasHeader) size += s.header.size() + newline_.size();
        for (const Line& l : s.lines)
            size += l.text.size() + newline_.size();
    }
    std::string out;
    out.reserve(size);
    for (const Section& s : sections_) {
        if (s.hasHeader) out.append(s.header).append(newline_);
        // Each line gets a break, so a file whose last line had none gains one when it is
        // rewritten.
        for (const Line& l : s.lines)
            out.append(l.text).append(newline_);
    }
    return out;
}

} // namespace bq
