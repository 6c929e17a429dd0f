/*
 * Turns two lists of lines, or two versions of one line, into ordered runs of differences.
 * LineNumbers first gives equal items the same small number, so the search that follows compares
 * integers and never looks at text again. DiffNumbers trims and filters those numbers, Myers flags
 * the items that change, and RunsOf reads the flags of both sides into runs. DiffWords takes the
 * same path with tokens in place of lines, then joins the runs and converts them to byte
 * positions. Hashing and SameLine must agree on what equal means, which is why both read through
 * SymbolReader unless the options ask for plain bytes.
 */
#include "core/compare/LineDiff.h"

#include "core/codec/Cp1251.h"
#include "core/compare/CaseFold.h"
#include "core/textops/PlainWords.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>

namespace bq {

namespace {

// Line breaks count as blanks here, so once blanks are not compared exactly, a line ending in CR
// LF equals the same line ending in LF.
bool IsBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The symbols a line is compared by under the options: bytes, or code points
// when UTF-8 letters are folded; blanks dropped or squeezed to one space.
class SymbolReader {
public:
    SymbolReader(std::string_view s, const DiffOptions& o) : s_(s), o_(o) {}

    bool Next(std::uint32_t& out) {
        while (i_ < s_.size()) {
            const auto c = static_cast<unsigned char>(s_[i_]);
            if (o_.blanks != DiffBlanks::Exact && IsBlank(c)) {
                ++i_;
                // Only IgnoreAmount remembers the run; IgnoreAll forgets it. Blanks at the start
                // of a line still yield one space under IgnoreAmount, so "  a" equals " a" but not
                // "a".
                pendingSpace_ = o_.blanks == DiffBlanks::IgnoreAmount;
                continue;
            }
            // The byte at i_ is not consumed here: the space goes out first and the next call
            // reads that byte. "a \t b" gives 'a', ' ', 'b'.
            if (pendingSpace_) { // a run of blanks before something else
                pendingSpace_ = false;
                out = ' ';
                return true;
            }
            if (!o_.ignoreCase) {
                out = c;
                ++i_;
            } else if (!o_.utf8 || c < 0x80) {
                out = FoldCase(c);
                ++i_;
            } else {
                const std::size_t start = i_;
                char32_t cp = NextUtf8(s_, i_);
                // A genuine U+FFFD takes three bytes in UTF-8, so an advance of one byte marks a
                // malformed one. Adding 0x110000 puts it above the last code point, 0x10FFFF,
                // where it can't equal a real character: byte 0xE9 becomes 0x1100E9.
                if (cp == 0xFFFD && i_ == start + 1) {
                    out = 0x110000u + c; // a stray byte stays itself
                    return true;
                }
                // Case is folded by way of Windows-1251, so a code point that has no byte there is
                // compared as it stands, capital and small letters apart.
                const int byte = UnicodeToCp1251(cp);
                if (byte >= 0) cp = Cp1251ToUnicode(FoldCase(static_cast<unsigned char>(byte)));
                out = static_cast<std::uint32_t>(cp);
            }
            return true;
        }
        return false; // blanks at the end count for nothing
    }

private:
    std::string_view s_;
    const DiffOptions& o_;
    std::size_t i_ = 0;
    bool pendingSpace_ = false;
};

// utf8 plays no part: without case folding, UTF-8 text is compared byte by byte too.
bool Plain(const DiffOptions& o) {
    return !o.ignoreCase && o.blanks == DiffBlanks::Exact;
}

// Spreads the high bits into the low ones, because LineNumbers picks the slot from the low bits
// and the tag from the high half.
std::uint64_t Finish(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

// Lines that SameLine calls equal must hash alike under the same options, or LineNumbers would
// give them two numbers. A change to what one of the two ignores has to be made in both.
std::uint64_t HashLine(std::string_view s, const DiffOptions& o) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    if (Plain(o)) {
        std::size_t i = 0;
        for (; i + 8 <= s.size(); i += 8) {
            std::uint64_t w;
            std::memcpy(&w, s.data() + i, 8);
            h = (h ^ w) * 0x100000001b3ull;
            h ^= h >> 29;
        }
        // At most seven bytes remain, so the count and the bytes fit in 64 bits. "a" gives 0x161
        // and "a\0" gives 0x26100.
        std::uint64_t tail = s.size() - i; // the length, so "a" and "a\0" differ
        for (; i < s.size(); ++i)
            tail = (tail << 8) | static_cast<unsigned char>(s[i]);
        return Finish((h ^ tail) * 0x100000001b3ull);
    }
    SymbolReader r(s, o);
    std::uint32_t c;
    while (r.Next(c))
        h = (h ^ c) * 0x100000001b3ull;
    return Finish(h);
}

// Gives each distinct line (under the options) a number, 0 upwards.
class LineNumbers {
public:
    // The table never grows, so `lines` must be no less than the number of distinct lines to come.
    // It then stays at most half full, which guarantees the probe in Of an empty slot to stop at.
    // Ten lines ask for 20 slots and get 32.
    LineNumbers(std::size_t lines, const DiffOptions& o) : o_(o) {
        const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, lines * 2));
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
    }

    // Linear probing from the slot of the hash. The tag spares most text comparisons, but SameLine
    // decides, so a hash collision can't merge two different lines. The views are kept, so the
    // text behind them must outlive this object.
    std::uint32_t Of(std::string_view line) {
        const std::uint64_t h = HashLine(line, o_);
        const auto tag = static_cast<std::uint32_t>(h >> 32);
        for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.idPlusOne == 0) {
                firsts_.push_back(line);
                s.idPlusOne = static_cast<std::uint32_t>(firsts_.size());
                s.tag = tag;
                return s.idPlusOne - 1;
            }
            if (s.tag == tag && SameLine(firsts_[s.idPlusOne - 1], line, o_)) return s.idPlusOne - 1;
        }
    }
    std::size_t Count() const { return firsts_.size(); }

private:
    struct Slot {
        std::uint32_t idPlusOne = 0; // 0: empty
        std::uint32_t tag = 0;
    };
    const DiffOptions& o_;
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::vector<std::string_view> firsts_;
};

// The shortest edit script between two sequences of numbers, as flags on the
// items that change (Myers, "An O(ND) difference algorithm and its variations",
// with the linear-space search for the middle snake).
class Myers {
public:
    Myers(const std::vector<std::uint32_t>& x, const std::vector<std::uint32_t>& y, std::vector<char>& xChanged,
          std::vector<char>& yChanged, const DiffKeepGoing& keepGoing)
        : x_(x), y_(y), xc_(xChanged), yc_(yChanged), keepGoing_(keepGoing) {
        // Diagonals are d = x - y, from -|y| to |x|, with one spare on each side for the sentinels
        // of Split. For lengths 3 and 2 they run from -3 to 4, and the offset of 3 maps them to
        // indices 0 to 7.
        const std::size_t diags = x.size() + y.size() + 3;
        fd_.assign(diags, 0);
        bd_.assign(diags, 0);
        offset_ = static_cast<long>(y.size()) + 1;
        // Beyond about the square root of the work the search takes a good split
        // instead of the best one: the script is then short, not always shortest.
        tooExpensive_ = 1;
        // Each shift by two bits doubles the limit, which makes it grow like a square root. A
        // million diagonals take ten shifts and give 1024, which the minimum below lifts to 4096.
        for (std::size_t d = diags; d != 0; d >>= 2)
            tooExpensive_ <<= 1;
        tooExpensive_ = std::max(tooExpensive_, 4096L);
    }

    bool Run() {
        struct Box {
            long xoff, xlim, yoff, ylim;
        };
        // Half-open boxes still to be solved, on an explicit stack, so long texts can't exhaust
        // the call stack.
        std::vector<Box> todo{{0, static_cast<long>(x_.size()), 0, static_cast<long>(y_.size())}};
        while (!todo.empty()) {
            Box b = todo.back();
            todo.pop_back();
            if (stopped_ || (keepGoing_ && ++polls_ % 256 == 0 && !keepGoing_())) return false;
            // Trimming equal ends is what Split relies on: a box that reaches it is non-empty on
            // both sides and differs at both ends.
            while (b.xoff < b.xlim && b.yoff < b.ylim && x_[b.xoff] == y_[b.yoff])
                ++b.xoff, ++b.yoff;
            while (b.xoff < b.xlim && b.yoff < b.ylim && x_[b.xlim - 1] == y_[b.ylim - 1])
                --b.xlim, --b.ylim;
            // With one side used up, whatever is left of the other side has no partner and is
            // flagged whole.
            if (b.xoff == b.xlim) {
                std::fill(yc_.begin() + b.yoff, yc_.begin() + b.ylim, 1);
            } else if (b.yoff == b.ylim) {
                std::fill(xc_.begin() + b.xoff, xc_.begin() + b.xlim, 1);
            } else {
                const auto [px, py] = Split(b.xoff, b.xlim, b.yoff, b.ylim);
                if (stopped_) return false;
                todo.push_back({px, b.xlim, py, b.ylim});
                todo.push_back({b.xoff, px, b.yoff, py});
            }
        }
        return true;
    }

private:
    // F holds the furthest x reached on a diagonal from the start, B the smallest x reached from
    // the end. Diagonals are absolute, so every box shares these arrays; old values needn't be
    // cleared, as Split sets each entry before reading it.
    long& F(long d) { return fd_[static_cast<std::size_t>(d + offset_)]; }
    long& B(long d) { return bd_[static_cast<std::size_t>(d + offset_)]; }

    // A point the shortest script passes through, both boxes around it smaller
    // than the whole (the sequences differ at both ends here).
    std::pair<long, long> Split(long xoff, long xlim, long yoff, long ylim) {
        const long dmin = xoff - ylim, dmax = xlim - yoff;
        const long fmid = xoff - yoff, bmid = xlim - ylim;
        long fmin = fmid, fmax = fmid, bmin = bmid, bmax = bmid;
        // The length of any script for the box has the parity of this difference. After a forward
        // step the two searches have made 2c - 1 edits, after a backward one 2c, so an odd case
        // can only meet in the forward loop and an even one in the backward loop.
        const bool odd = ((fmid - bmid) & 1) != 0;
        F(fmid) = xoff;
        B(bmid) = xlim;
        for (long c = 1;; ++c) {
            if (keepGoing_ && c % 64 == 0 && !keepGoing_()) {
                // The point returned is a dummy; Run checks stopped_ before using it.
                stopped_ = true;
                return {xoff, yoff};
            }
            // One step further from the start.
            if (fmin > dmin) F(--fmin - 1) = -1;
            else ++fmin;
            if (fmax < dmax) F(++fmax + 1) = -1;
            else --fmax;
            for (long d = fmax; d >= fmin; d -= 2) {
                const long lo = F(d - 1), hi = F(d + 1);
                // Coming from d - 1 skips an item of x, coming from d + 1 skips an item of y. The
                // loop after it follows equal items at no cost.
                long x = lo >= hi ? lo + 1 : hi;
                long y = x - d;
                while (x < xlim && y < ylim && x_[x] == y_[y])
                    ++x, ++y;
                F(d) = x;
                // The forward path has reached or passed the backward one on this diagonal, so the
                // two join here.
                if (odd && bmin <= d && d <= bmax && B(d) <= x) return {x, y};
            }
            // One step further from the end.
            if (bmin > dmin) B(--bmin - 1) = LONG_MAX;
            else ++bmin;
            if (bmax < dmax) B(++bmax + 1) = LONG_MAX;
            else --bmax;
            for (long d = bmax; d >= bmin; d -= 2) {
                const long lo = B(d - 1), hi = B(d + 1);
                long x = lo < hi ? lo : hi - 1;
                long y = x - d;
                while (xoff < x && yoff < y && x_[x - 1] == y_[y - 1])
                    --x, --y;
                B(d) = x;
                if (!odd && fmin <= d && d <= fmax && x <= F(d)) return {x, y};
            }
            if (c < tooExpensive_) continue;
            // Too costly: the point furthest along from either end.
            long fxy = -1, fx = xoff;
            for (long d = fmax; d >= fmin; d -= 2) {
                // A stored x can lie beyond the box, so the point is pulled back along its
                // diagonal until both coordinates are inside.
                long x = std::min(F(d), xlim), y = x - d;
                if (ylim < y) x = ylim + d, y = ylim;
                if (fxy < x + y) fxy = x + y, fx = x;
            }
            long bxy = LONG_MAX, bx = xlim;
            for (long d = bmax; d >= bmin; d -= 2) {
                long x = std::max(xoff, B(d)), y = x - d;
                if (y < yoff) x = yoff + d, y = yoff;
                if (x + y < bxy) bxy = x + y, bx = x;
            }
            // Takes the search that has covered more items from its own corner. The arrays of sums
            // give y as the sum less x.
            if ((xlim + ylim) - bxy < fxy - (xoff + yoff)) return {fx, fxy - fx};
            return {bx, bxy - bx};
        }
    }

    const std::vector<std::uint32_t>& x_;
    const std::vector<std::uint32_t>& y_;
    std::vector<char>& xc_;
    std::vector<char>& yc_;
    const DiffKeepGoing& keepGoing_;
    std::vector<long> fd_, bd_;
    long offset_ = 0, tooExpensive_ = 0;
    unsigned polls_ = 0;
    bool stopped_ = false;
};

// Runs from the flags of changed items (the unchanged ones pair up in order).
std::vector<DiffRun> RunsOf(const std::vector<char>& ac, const std::vector<char>& bc) {
    std::vector<DiffRun> runs;
    std::size_t i = 0, j = 0;
    const std::size_t n = ac.size(), m = bc.size();
    while (i < n || j < m) {
        // Unflagged items pair up one to one, so both sides must hold equally many. Flags 0 1 0
        // and 0 1 1 0 give a single run: one item of A at 1 against two of B at 1.
        if (i < n && j < m && !ac[i] && !bc[j]) {
            ++i, ++j;
            continue;
        }
        DiffRun r{i, 0, j, 0};
        while (i < n && ac[i])
            ++i;
        while (j < m && bc[j])
            ++j;
        r.aCount = i - r.a;
        r.bCount = j - r.b;
        if (r.aCount == 0 && r.bCount == 0) { // cannot happen: the rest counts as changed
            r.aCount = n - i, r.bCount = m - j;
            i = n, j = m;
        }
        runs.push_back(r);
    }
    return runs;
}

// The script between two sequences of numbers (`count` distinct values).
std::optional<std::vector<DiffRun>> DiffNumbers(const std::vector<std::uint32_t>& a,
                                                const std::vector<std::uint32_t>& b, std::size_t count,
                                                const DiffKeepGoing& keepGoing) {
    std::vector<char> ac(a.size(), 0), bc(b.size(), 0);
    // The common head and tail never enter the search.
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    // The tail stops at the head so that no item is matched twice: for [1] and [1, 1] the head
    // takes one item, and the second of B remains as added.
    std::size_t an = a.size(), bn = b.size();
    while (an > head && bn > head && a[an - 1] == b[bn - 1])
        --an, --bn;
    // An item found nowhere in the other sequence changes for certain: only the
    // others are searched.
    std::vector<std::uint32_t> inA(count, 0), inB(count, 0);
    for (std::size_t i = head; i < an; ++i)
        inA[a[i]] = 1;
    for (std::size_t j = head; j < bn; ++j)
        inB[b[j]] = 1;
    std::vector<std::uint32_t> x, y;
    // Filtering shifts positions; these remember where each kept item stood, so the flags can be
    // carried back after the search.
    std::vector<std::size_t> xAt, yAt;
    for (std::size_t i = head; i < an; ++i) {
        if (inB[a[i]]) {
            x.push_back(a[i]);
            xAt.push_back(i);
        } else {
            ac[i] = 1;
        }
    }
    for (std::size_t j = head; j < bn; ++j) {
        if (inA[b[j]]) {
            y.push_back(b[j]);
            yAt.push_back(j);
        } else {
            bc[j] = 1;
        }
    }
    std::vector<char> xc(x.size(), 0), yc(y.size(), 0);
    Myers search(x, y, xc, yc, keepGoing);
    if (!search.Run()) return std::nullopt;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (xc[i]) ac[xAt[i]] = 1;
    for (std::size_t j = 0; j < y.size(); ++j)
        if (yc[j]) bc[yAt[j]] = 1;
    return RunsOf(ac, bc);
}

struct Token {
    std::size_t start, end;
    PlainByteClass kind;
};

std::vector<Token> Tokens(std::string_view s) {
    std::vector<Token> t;
    std::size_t i = 0;
    while (i < s.size()) {
        const PlainByteClass k = PlainWordClass(static_cast<unsigned char>(s[i]));
        std::size_t j = i + 1;
        // Each LineEnd byte is a token by itself, while other classes run on. The tokens cover the
        // text without gaps, which DiffWords needs to turn them into byte spans.
        if (k != PlainByteClass::LineEnd)
            while (j < s.size() && PlainWordClass(static_cast<unsigned char>(s[j])) == k)
                ++j;
        t.push_back({i, j, k});
        i = j;
    }
    return t;
}

// Line ends pass as blank, and an empty range is blank as well.
bool AllBlank(const std::vector<Token>& t, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k)
        if (t[k].kind == PlainByteClass::Word) return false;
    return true;
}

} // namespace

bool SameLine(std::string_view a, std::string_view b, const DiffOptions& options) {
    if (Plain(options)) return a == b;
    SymbolReader ra(a, options), rb(b, options);
    for (;;) {
        std::uint32_t ca, cb;
        const bool ha = ra.Next(ca), hb = rb.Next(cb);
        if (ha != hb) return false;
        if (!ha) return true;
        if (ca != cb) return false;
    }
}

std::optional<std::vector<DiffRun>> DiffLines(const std::vector<std::string_view>& a,
                                              const std::vector<std::string_view>& b, const DiffOptions& options,
                                              const DiffKeepGoing& keepGoing) {
    // One table serves both texts, so equal numbers mean equal lines across them. It is sized for
    // the case where no line repeats.
    LineNumbers numbers(a.size() + b.size(), options);
    std::vector<std::uint32_t> x(a.size()), y(b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        x[i] = numbers.Of(a[i]);
    if (keepGoing && !keepGoing()) return std::nullopt;
    for (std::size_t j = 0; j < b.size(); ++j)
        y[j] = numbers.Of(b[j]);
    return DiffNumbers(x, y, numbers.Count(), keepGoing);
}

std::vector<DiffRun> DiffLines(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b,
                               const DiffOptions& options) {
    // An empty callback is never asked, so the search can't stop early and there is always a value
    // to dereference.
    return *DiffLines(a, b, options, DiffKeepGoing());
}

std::vector<DiffRun> DiffWords(std::string_view a, std::string_view b, const DiffOptions& options) {
    const std::vector<Token> ta = Tokens(a), tb = Tokens(b);
    LineNumbers numbers(ta.size() + tb.size(), options);
    std::vector<std::uint32_t> x, y;
    x.reserve(ta.size());
    y.reserve(tb.size());
    // When blanks are not exact, a token of spaces alone yields no symbols at all, so such tokens
    // share one number whatever their length.
    for (const Token& t : ta)
        x.push_back(numbers.Of(a.substr(t.start, t.end - t.start)));
    for (const Token& t : tb)
        y.push_back(numbers.Of(b.substr(t.start, t.end - t.start)));
    const std::vector<DiffRun> tokenRuns = *DiffNumbers(x, y, numbers.Count(), DiffKeepGoing());

    // Runs of tokens, joined where only blanks stand between them on both sides;
    // with blanks ignored, a run of nothing but blanks is no change.
    std::vector<DiffRun> joined;
    for (const DiffRun& r : tokenRuns) {
        if (!joined.empty()) {
            DiffRun& last = joined.back();
            // For "red big cat" and "old fat cat" the token runs at 0 and 2 have only a space
            // between them, so they become one run of three tokens, bytes 0 to 7 on each side.
            if (AllBlank(ta, last.a + last.aCount, r.a) && AllBlank(tb, last.b + last.bCount, r.b)) {
                last.aCount = r.a + r.aCount - last.a;
                last.bCount = r.b + r.bCount - last.b;
                continue;
            }
        }
        joined.push_back(r);
    }
    std::vector<DiffRun> bytes;
    for (const DiffRun& r : joined) {
        // Checked after joining, so blanks that lie between changed words stay inside their run.
        if (options.blanks != DiffBlanks::Exact && AllBlank(ta, r.a, r.a + r.aCount) &&
            AllBlank(tb, r.b, r.b + r.bCount))
            continue;
        const auto span = [](const std::vector<Token>& t, std::size_t first, std::size_t count, std::size_t size,
                             std::size_t& start, std::size_t& length) {
            // A side with no tokens still gets a position: the start of the token it stands
            // before, or the end of the line. From "x" to "x y" the run is byte 1, length 0,
            // against byte 1, length 2.
            start = first < t.size() ? t[first].start : size;
            length = count ? t[first + count - 1].end - start : 0;
        };
        DiffRun out;
        span(ta, r.a, r.aCount, a.size(), out.a, out.aCount);
        span(tb, r.b, r.bCount, b.size(), out.b, out.bCount);
        bytes.push_back(out);
    }
    return bytes;
}

std::vector<std::string_view> SplitLinesKeepingBreaks(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // Only LF ends a line here; a lone CR stays inside it. The results are views into `text`,
        // which must outlive them.
        const void* lf = std::memchr(text.data() + start, '\n', text.size() - start);
        const std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) + 1
                                   : text.size();
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

std::vector<std::string_view> SplitDocumentLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        lines.push_back(text.substr(start, end - start));
        // Steps onto the LF so that CR LF counts as one break: "a\r\n\nb" gives "a", "" and "b".
        // Without a break, start ends up past the size and the loop stops.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

DiffTotals CountDiff(const std::vector<DiffRun>& runs) {
    DiffTotals t;
    t.runs = runs.size();
    // A run of two lines against three adds 2 to removed and 3 to added.
    for (const DiffRun& r : runs) {
        t.added += r.bCount;
        t.removed += r.aCount;
    }
    return t;
}

} // namespace bq
