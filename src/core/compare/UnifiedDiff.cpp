/*
 * Turns a list of changed runs into text, either as unified hunks or as the new text with changed
 * words marked in place. Both writers group the runs through Hunks and then walk each hunk with an
 * index into the old text: unchanged lines up to a run, the run itself, and after the last run the
 * trailing context. Unchanged lines are taken from the old text, so the new one is read only
 * inside runs. The runs must be in ascending order, must not overlap and must lie within both
 * texts, because the gaps between them are computed in unsigned arithmetic.
 */
#include "core/compare/UnifiedDiff.h"

#include <algorithm>

namespace bq {

namespace {

// Runs close enough to share their context, with the lines the hunk spans.
struct Hunk {
    // Half-open and 0-based, like the line ranges below: the hunk covers runs firstRun up to but
    // not including endRun.
    std::size_t firstRun, endRun;
    std::size_t a, aEnd, b, bEnd;
};

std::vector<Hunk> Hunks(const std::vector<DiffRun>& runs, std::size_t n, std::size_t m, std::size_t context) {
    std::vector<Hunk> hunks;
    for (std::size_t k = 0; k < runs.size();) {
        Hunk h{k, k + 1, 0, 0, 0, 0};
        while (h.endRun < runs.size()) {
            const DiffRun& prev = runs[h.endRun - 1];
            // A gap of up to twice the context would be filled by the tail of one hunk and the
            // head of the next, so the runs are joined. With a context of 3, six unchanged lines
            // join two runs and seven split them. Measuring in the old text is enough, since
            // unchanged lines are equally many in both.
            if (runs[h.endRun].a - (prev.a + prev.aCount) > 2 * context) break;
            ++h.endRun;
        }
        const DiffRun& first = runs[h.firstRun];
        const DiffRun& last = runs[h.endRun - 1];
        // One number is used for both texts so that their context lines stay paired; it shrinks
        // near the start. With a context of 3 and a first change at index 1, only one line
        // precedes it and the subtractions below cannot wrap.
        const std::size_t before = std::min({context, first.a, first.b});
        h.a = first.a - before;
        h.b = first.b - before;
        // The same clipping at the end: with 10 lines, a last run ending at index 8 and a context
        // of 3, two lines follow.
        const std::size_t after = std::min({context, n - (last.a + last.aCount), m - (last.b + last.bCount)});
        h.aEnd = last.a + last.aCount + after;
        h.bEnd = last.b + last.bCount + after;
        hunks.push_back(h);
        k = h.endRun;
    }
    return hunks;
}

// "-3,2": the first line (1-based) and the count; a count of 1 is left out and
// an empty range names the line before it.
std::string Range(std::size_t start, std::size_t count) {
    // Start 4 with count 1 gives "5", with count 3 "5,3", and an empty range at the very top gives
    // "0,0".
    if (count == 1) return std::to_string(start + 1);
    return std::to_string(count == 0 ? start : start + 1) + "," + std::to_string(count);
}

std::string HunkLine(const Hunk& h) {
    return "@@ -" + Range(h.a, h.aEnd - h.a) + " +" + Range(h.b, h.bEnd - h.b) + " @@";
}

void PutLine(std::string& out, char sign, std::string_view line) {
    out += sign;
    out += line;
    // The missing break is supplied first so that the notice stands on its own line. The empty
    // check must precede back(), which is undefined on an empty view.
    if (line.empty() || line.back() != '\n') out += "\n\\ No newline at end of file\n";
}

// A line without its break, for the word form.
std::string_view Body(std::string_view line) {
    // The order matters: the line feed has to go before the carriage return of a CR LF pair
    // becomes the last character.
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

void PutHeader(std::string& out, const DiffHeader& header, const WordMarks* marks) {
    const std::string open = marks ? marks->headOpen : std::string(), close = marks ? marks->headClose : std::string();
    out += open + "--- " + header.oldName + close + "\n";
    out += open + "+++ " + header.newName + close + "\n";
}

} // namespace

std::string UnifiedDiff(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b,
                        const std::vector<DiffRun>& runs, std::size_t context, const DiffHeader& header) {
    std::string out;
    if (runs.empty()) return out;
    PutHeader(out, header, nullptr);
    for (const Hunk& h : Hunks(runs, a.size(), b.size(), context)) {
        out += HunkLine(h) + "\n";
        std::size_t i = h.a;
        for (std::size_t k = h.firstRun; k < h.endRun; ++k) {
            const DiffRun& r = runs[k];
            for (; i < r.a; ++i)
                PutLine(out, ' ', a[i]);
            for (std::size_t t = 0; t < r.aCount; ++t)
                PutLine(out, '-', a[r.a + t]);
            for (std::size_t t = 0; t < r.bCount; ++t)
                PutLine(out, '+', b[r.b + t]);
            // For a pure insertion aCount is 0, so the index stays put and the next unchanged line
            // is still written.
            i = r.a + r.aCount;
        }
        for (; i < h.aEnd; ++i)
            PutLine(out, ' ', a[i]);
    }
    return out;
}

WordMarks PlainWordMarks() {
    return {"[-", "-]", "{+", "+}", "", "", "", ""};
}

WordMarks ColourWordMarks() {
    // Terminal colour sequences: 31 is red, 32 green, 36 cyan and 1 bold, while "\x1b[m" resets
    // every attribute.
    return {"\x1b[31m", "\x1b[m", "\x1b[32m", "\x1b[m", "\x1b[36m", "\x1b[m", "\x1b[1m", "\x1b[m"};
}

std::string WordDiff(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b,
                     const std::vector<DiffRun>& runs, std::size_t context, const DiffHeader& header,
                     const DiffOptions& options, const WordMarks& marks) {
    std::string out;
    if (runs.empty()) return out;
    PutHeader(out, header, &marks);
    // The closing mark goes before the line break, so a colour never runs on into the next line.
    const auto whole = [&](const std::string& open, std::string_view line, const std::string& close) {
        out += open;
        out += Body(line);
        out += close + "\n";
    };
    for (const Hunk& h : Hunks(runs, a.size(), b.size(), context)) {
        out += marks.hunkOpen + HunkLine(h) + marks.hunkClose + "\n";
        std::size_t i = h.a;
        for (std::size_t k = h.firstRun; k < h.endRun; ++k) {
            const DiffRun& r = runs[k];
            for (; i < r.a; ++i)
                whole("", a[i], "");
            // Lines are paired by position, not by likeness. With 3 removed and 5 added lines,
            // three pairs are compared word by word and the last two additions are marked whole.
            const std::size_t pairs = std::min(r.aCount, r.bCount);
            for (std::size_t t = 0; t < pairs; ++t) {
                const std::string_view la = Body(a[r.a + t]), lb = Body(b[r.b + t]);
                std::size_t at = 0; // in lb
                // Text between word runs is copied from the new line. If "int a;" becomes "int b;"
                // and the run covers the one letter, "int " is copied, then "[-a-]{+b+}" is
                // written with the plain marks, and the position moves to 5, leaving ";" for after
                // the loop.
                for (const DiffRun& w : DiffWords(la, lb, options)) {
                    out += lb.substr(at, w.b - at);
                    if (w.aCount) out += marks.delOpen + std::string(la.substr(w.a, w.aCount)) + marks.delClose;
                    if (w.bCount) out += marks.insOpen + std::string(lb.substr(w.b, w.bCount)) + marks.insClose;
                    at = w.b + w.bCount;
                }
                out += lb.substr(at);
                out += "\n";
            }
            for (std::size_t t = pairs; t < r.aCount; ++t)
                whole(marks.delOpen, a[r.a + t], marks.delClose);
            for (std::size_t t = pairs; t < r.bCount; ++t)
                whole(marks.insOpen, b[r.b + t], marks.insClose);
            i = r.a + r.aCount;
        }
        for (; i < h.aEnd; ++i)
            whole("", a[i], "");
    }
    return out;
}

} // namespace bq
