// Trains the code page detector's language model at build time and writes it out
// as a C++ table. Reads Russian text from UTF-8 files and from the Russian message
// catalogues (.mo) found in the given folders; the project's own prose is always
// among the inputs, so a machine without catalogues still gets a working model.
//
//   train-codepage-model OUT.cpp INPUT...    (INPUT: a UTF-8 text file or a folder of .mo files)
#include "core/codec/Cp1251.h"
#include "core/codepages/CodePageModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace bq::cpmodel;

namespace {

struct Counts {
    double pairs[kClassCount][kClassCount] = {};
    double cases[kCaseStates][2] = {};
    std::uint64_t characters = 0;
    int sources = 0;

    // One piece of text, seen as if a space stood before it.
    void Add(std::string_view utf8) {
        CharClass prev{kSpace, false};
        for (std::size_t i = 0; i < utf8.size();) {
            const CharClass c = Classify(bq::NextUtf8(utf8, i));
            pairs[prev.cls][c.cls] += 1;
            if (c.cls < kLetterClasses) cases[CaseOf(prev)][c.upper ? 1 : 0] += 1;
            prev = c;
            ++characters;
        }
        pairs[prev.cls][kSpace] += 1;
    }
};

bool ReadFile(const fs::path& path, std::string& data) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::uint32_t Word(const std::string& d, std::size_t at, bool bigEndian) {
    if (at + 4 > d.size()) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(d.data() + at);
    return bigEndian ? (std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3])
                     : (std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0]);
}

// The translations of a GNU message catalogue, when it declares UTF-8.
bool AddCatalogue(const fs::path& path, Counts& counts) {
    std::string d;
    if (!ReadFile(path, d) || d.size() < 28) return false;
    bool be;
    if (Word(d, 0, false) == 0x950412de)
        be = false;
    else if (Word(d, 0, true) == 0x950412de)
        be = true;
    else
        return false;
    const std::uint32_t n = Word(d, 8, be), table = Word(d, 16, be);
    if (std::uint64_t(table) + std::uint64_t(n) * 8 > d.size()) return false;
    std::vector<std::string_view> messages;
    for (std::uint32_t k = 0; k < n; ++k) {
        const std::uint32_t len = Word(d, table + 8 * k, be), off = Word(d, table + 8 * k + 4, be);
        if (std::uint64_t(off) + len > d.size()) return false;
        messages.emplace_back(d.data() + off, len);
    }
    if (messages.empty()) return false;
    // The first entry is the header, naming the character set.
    std::string header(messages[0]);
    std::transform(header.begin(), header.end(), header.begin(), [](unsigned char c) { return std::tolower(c); });
    if (header.find("charset=utf-8") == std::string::npos) return false;
    for (std::size_t k = 1; k < messages.size(); ++k) {
        // Plural forms are separated by NUL.
        std::string_view m = messages[k];
        for (std::size_t start = 0; start <= m.size();) {
            const std::size_t end = std::min(m.find('\0', start), m.size());
            if (end > start) counts.Add(m.substr(start, end - start));
            start = end + 1;
        }
    }
    ++counts.sources;
    return true;
}

bool AddInput(const fs::path& input, Counts& counts) {
    std::error_code ec;
    if (fs::is_directory(input, ec)) {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(input, ec))
            if (e.path().extension() == ".mo") files.push_back(e.path());
        std::sort(files.begin(), files.end()); // the same table from the same inputs
        for (const fs::path& f : files)
            AddCatalogue(f, counts);
        return true;
    }
    std::string text;
    if (!ReadFile(input, text)) return false;
    counts.Add(text);
    ++counts.sources;
    return true;
}

void WriteTable(std::ostream& out, const char* name, const std::vector<double>& values, int perRow) {
    out << "const float " << name << "[" << values.size() << "] = {\n";
    for (std::size_t i = 0; i < values.size(); ++i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.4ff,", values[i]);
        out << (i % perRow == 0 ? "    " : " ") << buf;
        if (i % perRow == std::size_t(perRow) - 1 || i + 1 == values.size()) out << '\n';
    }
    out << "};\n\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: train-codepage-model OUT.cpp INPUT...\n");
        return 2;
    }
    Counts counts;
    for (int i = 2; i < argc; ++i)
        if (!AddInput(argv[i], counts) && i == 2) {
            // The first input is the project's own prose; without it something is badly wrong.
            std::fprintf(stderr, "train-codepage-model: cannot read %s\n", argv[i]);
            return 1;
        }

    // Additive smoothing: a pair never seen keeps a small chance, so one odd
    // character costs a reading a little rather than everything.
    constexpr double kPairPrior = 0.5;
    std::vector<double> pairLogP;
    for (int a = 0; a < kClassCount; ++a) {
        double row = 0;
        for (int b = 0; b < kClassCount; ++b)
            row += counts.pairs[a][b];
        for (int b = 0; b < kClassCount; ++b)
            pairLogP.push_back(std::log((counts.pairs[a][b] + kPairPrior) / (row + kPairPrior * static_cast<int>(kClassCount))));
    }
    std::vector<double> caseLogP;
    for (int s = 0; s < kCaseStates; ++s) {
        const double row = counts.cases[s][0] + counts.cases[s][1];
        for (int u = 0; u < 2; ++u)
            caseLogP.push_back(std::log((counts.cases[s][u] + 1.0) / (row + 2.0)));
    }

    std::ostringstream out;
    out << "// Generated at build time by tools/codepage-model/TrainCodePageModel.cpp from " << counts.sources
        << " sources,\n// " << counts.characters << " characters. Do not edit.\n"
        << "#include \"core/codepages/CodePageModel.h\"\n\nnamespace bq::cpmodel {\n\n";
    WriteTable(out, "kPairLogP", pairLogP, kClassCount / 4);
    WriteTable(out, "kCaseLogP", caseLogP, 2);
    out << "} // namespace bq::cpmodel\n";

    // Written whole under a temporary name, then renamed: never a half table.
    const fs::path target = argv[1];
    const fs::path temp = target.string() + ".tmp";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f << out.str();
        if (!f.flush()) {
            std::fprintf(stderr, "train-codepage-model: cannot write %s\n", temp.c_str());
            return 1;
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        std::fprintf(stderr, "train-codepage-model: cannot write %s: %s\n", target.c_str(), ec.message().c_str());
        return 1;
    }
    std::printf("train-codepage-model: %d sources, %llu characters\n", counts.sources,
                static_cast<unsigned long long>(counts.characters));
    return 0;
}
