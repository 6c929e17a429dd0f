// libFuzzer target for the compressed-document reader as the editor uses it: a
// piece at a time, twice over, with byte and line limits taken from the input's
// first bytes. Whatever the bytes, the reader stays within its limits, both passes
// give the same text, the line limit is exact, and the one-stroke reader agrees.
#include "FuzzSupport.h"
#include "core/formats/DocumentPieces.h"
#include "core/zup/Zup.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

std::string Pass(bq::ZupReader& reader, std::size_t maxPiece) {
    std::string text;
    if (!reader.Rewind()) return text;
    while (const auto piece = reader.Next()) {
        FUZZ_CHECK(!piece->empty());
        FUZZ_CHECK(piece->size() <= maxPiece);
        text.append(*piece);
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    // Limits from the first three bytes: up to 64 KiB of text and 255 lines, so the
    // limits are met by small inputs too.
    const bq::ZupLimits limits{std::size_t(data[0]) << 8 | data[1], data[2]};
    const std::string_view bytes(reinterpret_cast<const char*>(data + 3), size - 3);

    auto reader = bq::ZupReader::FromBytes(bytes, limits);
    const std::string first = Pass(*reader, 1 << 18);
    const bq::ZupStatus status = reader->Status();
    FUZZ_CHECK(first.size() <= limits.maxText);
    // A damaged stream stops inside a piece it does not hand on.
    const bool usable = status == bq::ZupStatus::Ok || status == bq::ZupStatus::Incomplete;
    if (usable) FUZZ_CHECK(reader->Unpacked() == first.size());
    else FUZZ_CHECK(reader->Unpacked() >= first.size());
    FUZZ_CHECK(reader->Failure().empty() == (status == bq::ZupStatus::Ok || status == bq::ZupStatus::Incomplete));
    FUZZ_CHECK(status == bq::ZupStatus::Ok || !reader->Error().empty());
    bq::DocumentCensus census;
    census.Add(first);
    FUZZ_CHECK(census.Lines() <= limits.maxLines);

    // The second pass is the first one again.
    const std::string second = Pass(*reader, 1 << 18);
    FUZZ_CHECK(reader->Status() == status);
    FUZZ_CHECK(second == first);

    // The one-stroke reader gives the same verdict, and the text when it is usable.
    const bq::ZupReadResult whole = bq::DecompressZup(bytes, limits);
    FUZZ_CHECK(whole.status == status);
    if (whole.usable()) FUZZ_CHECK(whole.text == first);
    else FUZZ_CHECK(whole.text.empty());

    // Refused for its lines: without the line limit it holds more than the limit allowed.
    if (status == bq::ZupStatus::TooManyLines) {
        const bq::ZupReadResult free = bq::DecompressZup(bytes, bq::ZupLimits{limits.maxText, UINT64_MAX});
        if (free.usable()) {
            bq::DocumentCensus all;
            all.Add(free.text);
            FUZZ_CHECK(all.Lines() > limits.maxLines);
        }
    }
    // A text within both limits packs and reads back unchanged.
    if (status == bq::ZupStatus::Ok) {
        const auto packed = bq::CompressZup(first, 1);
        FUZZ_CHECK(packed.has_value());
        const bq::ZupReadResult again = bq::DecompressZup(*packed, limits);
        FUZZ_CHECK(again.status == bq::ZupStatus::Ok && again.text == first);
    }
    return 0;
}
