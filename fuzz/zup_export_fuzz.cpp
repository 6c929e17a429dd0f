// libFuzzer target for the compressed-document reader and the export writers.
// Any bytes must unpack to a result that keeps its promises, and any editor text
// (valid UTF-8 or not) must give 7-bit RTF with balanced groups and HTML whose
// text holds no bare markup characters.
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc \
//       fuzz/zup_export_fuzz.cpp src/core/zup/*.cpp src/core/export/*.cpp \
//       src/core/formats/FileIO.cpp src/core/codec/Cp1251.cpp -lz -o zup_export_fuzz
#include "core/export/HtmlExporter.h"
#include "core/export/MailAddress.h"
#include "core/export/RtfExporter.h"
#include "core/zup/Zup.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kCeiling = 1 << 20;

void CheckUnpack(std::string_view bytes) {
    const bq::ZupReadResult r = bq::DecompressZup(bytes, kCeiling);
    if (r.text.size() > kCeiling) std::abort();
    if (!r.usable() && !r.text.empty()) std::abort();
    if (r.status != bq::ZupStatus::Ok && r.error.empty()) std::abort();
    if (r.status == bq::ZupStatus::Ok) {
        // What opened must pack and open again unchanged.
        const auto packed = bq::CompressZup(r.text, 1);
        if (!packed || bq::DecompressZup(*packed, kCeiling).text != r.text) std::abort();
    }
}

void CheckWriters(std::string_view text) {
    bq::StyledText doc;
    doc.text = std::string(text);
    doc.title = std::string(text.substr(0, 40));
    doc.styles.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        doc.styles.push_back(static_cast<std::uint8_t>(text[i]) % 5);
    doc.styleTable.resize(3);
    doc.styleTable[1].bold = true;
    doc.styleTable[2].background = 0x123456;

    const std::string rtf = bq::ExportRtf(doc);
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (static_cast<unsigned char>(rtf[i]) >= 0x80) std::abort();
        if (rtf[i] == '\\')
            ++i;
        else if (rtf[i] == '{')
            ++depth;
        else if (rtf[i] == '}' && --depth < 0)
            std::abort();
    }
    if (depth != 0) std::abort();

    const std::string html = bq::ExportHtml(doc);
    const std::size_t start = html.find("<pre>\n") + 6, end = html.rfind("</pre>");
    for (std::size_t i = start; i < end; ++i) {
        const char c = html[i];
        if (c == '>' || c == '\0') std::abort();
        if (c == '<') {
            if (html.compare(i, 6, "<span ") != 0 && html.compare(i, 7, "</span>") != 0) std::abort();
            i = html.find('>', i);
        }
    }

    if (const auto url = bq::MailtoUrl(text)) {
        for (char c : *url)
            if (static_cast<unsigned char>(c) >= 0x80 || c == ' ' || c == '\r' || c == '\n') std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckUnpack(bytes);
    CheckWriters(bytes);
    return 0;
}
