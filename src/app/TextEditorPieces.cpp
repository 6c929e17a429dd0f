// Very long lines shown in pieces. The widget lays out a whole line after every
// change and on every repaint, so a line of megabytes costs seconds per
// keystroke. Such a line is held in the widget cut into pieces of about
// pieceLimit_ bytes by a break character the document itself never holds (CR in
// CR LF and LF documents, LF in CR ones): each piece is a line to the widget and
// costs what a short line costs. soft_ keeps where those breaks are; every
// operation of the pane reads and writes the text without them, so commands,
// copies, saves and the recovery copy see the document's real lines.
//
// The breaks are part of the widget's text, so its undo history keeps them in
// step: a recut is an undo step of its own, and undo and redo step over such
// steps together with the real change next to them.
#include "app/EditorWidget.h"

#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <cstring>

namespace bq {

namespace {

bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }
bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// Where to cut a line's run of `n` bytes into pieces of about `limit` bytes:
// offsets inside it, each at the start of a character, after a space or the end
// of a tag where one is near, so that words and markup stay whole where they can.
// One cut about `size` bytes after `start` (text[start + size] must exist).
long CutNear(const char* text, long start, long size) {
    long cut = start + size;
    for (long k = cut; k > start + size * 3 / 4; --k) {
        const char c = text[k - 1];
        if (c == ' ' || c == '>' || c == '\t' || c == ',' || c == ';') {
            cut = k;
            break;
        }
    }
    while (cut > start + 1 && !StartsCharacter(text[cut])) --cut;
    return cut;
}

std::vector<long> CutPoints(const char* text, long n, long limit) {
    // As many pieces as the limit asks for, all about the same length, so that
    // no piece is left a few characters long.
    const long count = (n + limit - 1) / limit;
    const long size = (n + count - 1) / count;
    std::vector<long> cuts;
    for (long start = 0; n - start > size;) {
        start = CutNear(text, start, size);
        cuts.push_back(start);
    }
    return cuts;
}

// The line and piece breaks (CR or LF) of a text, in order. Where each of the
// two characters is next found is kept until passed, so that a text without
// one of them (a CR document, a line in pieces) is still scanned once.
class BreakFinder {
public:
    explicit BreakFinder(std::string_view t) : t_(t) {}
    // The first break at or after `from`, or the text's size.
    std::size_t Next(std::size_t from) {
        return std::min(Find('\n', lf_, from), Find('\r', cr_, from));
    }

private:
    std::size_t Find(char c, std::size_t& at, std::size_t from) {
        if (at == kUnknown || (at < from && at != t_.size())) {
            const void* p = std::memchr(t_.data() + from, c, t_.size() - from);
            at = p ? static_cast<std::size_t>(static_cast<const char*>(p) - t_.data()) : t_.size();
        }
        return at;
    }
    static constexpr std::size_t kUnknown = ~std::size_t(0);
    std::string_view t_;
    std::size_t lf_ = kUnknown, cr_ = kUnknown;
};

} // namespace

// Cuts the long lines of a text that arrives a piece at a time, as it arrives,
// so that a load inserts its pieces' breaks with the text instead of one
// insertion per break afterwards. Text with no long line passes through as it
// came; the line still open at the end of a piece is held back until it ends
// or grows long, and a long one goes out a piece at a time. The places of the
// breaks are added to `soft` once the text holding them is in.
class TextEditor::LoadCutter {
public:
    LoadCutter(long limit, char brk, long at, std::vector<long>& soft,
               const std::function<void(std::string_view)>& sink)
        : limit_(static_cast<std::size_t>(limit)), brk_(brk), at_(at), soft_(&soft), sink_(&sink) {}

    void Feed(std::string_view in) {
        std::size_t i = 0;
        BreakFinder breaks(in);
        if (!held_.empty() || inLong_) {
            // The open line goes on: its run up to the next break.
            const std::size_t j = breaks.Next(0);
            Grow(in.substr(0, j));
            if (j == in.size()) return Flush();
            EndRun();
            i = j;
        }
        // Whole lines in this piece: passed through, or cut where long.
        std::size_t passFrom = i;
        for (;;) {
            while (i < in.size() && (in[i] == '\r' || in[i] == '\n')) ++i;
            const std::size_t j = breaks.Next(i);
            if (j == in.size()) {
                // The last line is open: held back, to see where it ends.
                Pass(in.substr(passFrom, i - passFrom));
                Grow(in.substr(i));
                return Flush();
            }
            if (j - i > 2 * limit_) {
                Pass(in.substr(passFrom, i - passFrom));
                std::size_t from = i;
                for (const long c : CutPoints(in.data() + i, static_cast<long>(j - i), static_cast<long>(limit_))) {
                    out_.append(in.substr(from, i + static_cast<std::size_t>(c) - from));
                    Break();
                    from = i + static_cast<std::size_t>(c);
                }
                out_.append(in.substr(from, j - from));
                passFrom = j;
            }
            i = j;
        }
    }

    void Finish() {
        EndRun();
        Flush();
    }

private:
    // More of the open line, taken a block at a time: while over twice the
    // limit is held, a piece of about the limit goes out, with a break before
    // it if the line was cut already. Out goes to the widget a megabyte at a time.
    void Grow(std::string_view run) {
        constexpr std::size_t kBlock = 65536, kFlushAt = std::size_t(1) << 20;
        while (!run.empty()) {
            const std::size_t take = std::min(run.size(), kBlock);
            held_.append(run.substr(0, take));
            run.remove_prefix(take);
            std::size_t h = 0;
            while (held_.size() - h > 2 * limit_) {
                const auto cut = static_cast<std::size_t>(
                    CutNear(held_.data(), static_cast<long>(h), static_cast<long>(limit_)));
                if (inLong_) Break();
                out_.append(held_, h, cut - h);
                h = cut;
                inLong_ = true;
            }
            held_.erase(0, h);
            if (out_.size() >= kFlushAt) Flush();
        }
    }
    // The open line ended: what is held goes out, after a break if it was cut.
    void EndRun() {
        if (inLong_ && !held_.empty()) Break();
        out_.append(held_);
        held_.clear();
        inLong_ = false;
    }
    void Break() {
        breaks_.push_back(at_ + static_cast<long>(out_.size()));
        out_.push_back(brk_);
    }
    // Text that needs no cut goes out as it came, without a copy.
    void Pass(std::string_view text) {
        if (text.empty()) return;
        Flush();
        (*sink_)(text);
        at_ += static_cast<long>(text.size());
    }
    void Flush() {
        if (out_.empty()) return;
        (*sink_)(out_);
        at_ += static_cast<long>(out_.size());
        out_.clear();
        soft_->insert(soft_->end(), breaks_.begin(), breaks_.end());
        breaks_.clear();
    }

    const std::size_t limit_;
    const char brk_;
    long at_; // where the next text goes in the widget
    std::vector<long>* soft_;
    std::vector<long> breaks_; // in out_, not yet in the widget
    const std::function<void(std::string_view)>* sink_;
    std::string held_, out_;
    bool inLong_ = false; // the open line was cut already
};

void TextEditor::AppendCut(const std::function<void(const std::function<void(std::string_view)>&)>& produce) {
    const std::function<void(std::string_view)> append = [this](std::string_view t) {
        SendScintilla(Sci::SCI_APPENDTEXT, static_cast<unsigned long>(t.size()), t.data());
    };
    LoadCutter cutter(pieceLimit_, SoftBreak(), Send(Sci::SCI_GETLENGTH), soft_, append);
    produce([&](std::string_view text) { cutter.Feed(text); });
    cutter.Finish();
}

void TextEditor::AppendPiecesSilently(const PieceSource& next) {
    Silently([&] {
        AppendCut([&](const std::function<void(std::string_view)>& append) {
            while (const std::optional<std::string_view> piece = next()) append(*piece);
        });
    });
}

void TextEditor::SetPieceLimit(long bytes) {
    pieceLimit_ = std::max(16L, bytes);
    DropAllPieces(); // the lines are cut afresh
    CutWholeText();
    UpdatePieceGutter();
}

int TextEditor::ShownLineCount() const { return static_cast<int>(Send(Sci::SCI_GETLINECOUNT)); }

// ---------------------------------------------------------------- positions

long TextEditor::SoftBefore(long pos) const {
    return static_cast<long>(std::lower_bound(soft_.begin(), soft_.end(), pos) - soft_.begin());
}

bool TextEditor::IsSoftAt(long pos) const { return std::binary_search(soft_.begin(), soft_.end(), pos); }

long TextEditor::StoredPos(long pos) const { return soft_.empty() ? pos : pos - SoftBefore(pos); }

long TextEditor::WidgetPos(long stored) const {
    if (soft_.empty()) return stored;
    // Break k stands at stored position soft_[k] - k, which never decreases with k.
    long lo = 0, hi = static_cast<long>(soft_.size());
    while (lo < hi) {
        const long mid = (lo + hi) / 2;
        if (soft_[static_cast<std::size_t>(mid)] - mid < stored) lo = mid + 1;
        else hi = mid;
    }
    return stored + lo;
}

int TextEditor::RealLineOf(long shown) const {
    if (soft_.empty()) return static_cast<int>(shown);
    return static_cast<int>(shown - SoftBefore(Send(Sci::SCI_POSITIONFROMLINE, shown)));
}

long TextEditor::FirstShownLine(int line) const {
    if (soft_.empty() || line <= 0) return line;
    const long shownLines = Send(Sci::SCI_GETLINECOUNT);
    long lo = line, hi = std::min(shownLines, line + static_cast<long>(soft_.size()) + 1);
    while (lo < hi) {
        const long mid = (lo + hi) / 2;
        if (RealLineOf(mid) < line) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

std::string_view TextEditor::RawRange(long from, long length) const {
    if (length <= 0) return {};
    const char* p = reinterpret_cast<const char*>(
        SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), length));
    return {p, static_cast<std::size_t>(length)};
}

std::size_t TextEditor::RealChars(long from, long to) const {
    if (to <= from) return 0;
    const std::string_view raw = RawRange(from, to - from);
    std::size_t n = 0;
    for (const char c : raw) n += StartsCharacter(c);
    return n - static_cast<std::size_t>(SoftBefore(to) - SoftBefore(from));
}

long TextEditor::AdvanceReal(long from, long limit, std::size_t chars) const {
    if (limit <= from) return from;
    const std::string_view raw = RawRange(from, limit - from);
    auto soft = std::lower_bound(soft_.begin(), soft_.end(), from);
    std::size_t passed = 0;
    for (long i = from; i < limit; ++i) {
        if (soft != soft_.end() && *soft == i) {
            ++soft;
            continue;
        }
        if (!StartsCharacter(raw[static_cast<std::size_t>(i - from)])) continue;
        if (passed == chars) return i;
        ++passed;
    }
    return limit;
}

long TextEditor::RetreatReal(long from, long limit, std::size_t chars) const {
    if (from <= limit || chars == 0) return from;
    const std::string_view raw = RawRange(limit, from - limit);
    auto soft = std::lower_bound(soft_.begin(), soft_.end(), from);
    std::size_t passed = 0;
    for (long i = from - 1; i >= limit; --i) {
        if (soft != soft_.begin() && *(soft - 1) == i) {
            --soft;
            continue;
        }
        if (!StartsCharacter(raw[static_cast<std::size_t>(i - limit)])) continue;
        if (++passed == chars) return i;
    }
    return limit;
}

// ---------------------------------------------------------------- keeping soft_ in step

long TextEditor::TrackInsert(long pos, const char* text, long length, std::string& filtered) {
    for (auto k = std::lower_bound(soft_.begin(), soft_.end(), pos); k != soft_.end(); ++k) *k += length;
    if (!text || length <= 0) return 0;
    const int next = pos < Send(Sci::SCI_GETLENGTH) ? static_cast<int>(Send(Sci::SCI_GETCHARAT, pos) & 0xFF) : -1;
    return AddPieceBreaks(pos, std::string_view(text, static_cast<std::size_t>(length)), next, filtered);
}

long TextEditor::TrackInserted(long pos, std::string_view inserted, std::string& filtered) {
    const long end = pos + static_cast<long>(inserted.size());
    const int next = end < Send(Sci::SCI_GETLENGTH) ? static_cast<int>(Send(Sci::SCI_GETCHARAT, end) & 0xFF) : -1;
    return AddPieceBreaks(pos, inserted, next, filtered);
}

long TextEditor::AddPieceBreaks(long pos, std::string_view text, int next, std::string& filtered) {
    // Piece breaks come back with an undone deletion or a redone recut; the
    // document's own text never holds that character as a break.
    const char brk = SoftBreak();
    const bool crlf = lineBreak_ == LineBreak::CRLF;
    std::vector<long> found;
    for (std::size_t i = text.find(brk); i != std::string_view::npos; i = text.find(brk, i + 1)) {
        if (crlf) {
            // A CR followed by LF is the document's break; so is one at the very
            // end of the text (a load arriving in pieces).
            const int after = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : next;
            if (after == '\n' || after < 0) continue;
        }
        found.push_back(pos + static_cast<long>(i));
    }
    if (found.empty()) return 0;
    soft_.insert(std::lower_bound(soft_.begin(), soft_.end(), pos), found.begin(), found.end());
    filtered.reserve(text.size() - found.size());
    long from = 0;
    for (const long f : found) {
        filtered.append(text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(f - pos - from)));
        from = f - pos + 1;
    }
    filtered.append(text.substr(static_cast<std::size_t>(from)));
    return static_cast<long>(found.size());
}

long TextEditor::TrackDelete(long pos, long length) {
    const auto first = std::lower_bound(soft_.begin(), soft_.end(), pos);
    const auto last = std::lower_bound(first, soft_.end(), pos + length);
    const long gone = static_cast<long>(last - first);
    for (auto k = last; k != soft_.end(); ++k) *k -= length;
    soft_.erase(first, last);
    return gone;
}

void TextEditor::NotePieceChange(long from, long to) {
    if (pieceFrom_ < 0 || from < pieceFrom_) pieceFrom_ = from;
    if (pieceTo_ < 0 || to > pieceTo_) pieceTo_ = to;
    if (recutQueued_) return;
    recutQueued_ = true;
    // Pane operations recut as they end; this catches whatever else changed the text.
    QTimer::singleShot(0, this, [this] {
        recutQueued_ = false;
        RecutPieces();
    });
}

// ---------------------------------------------------------------- cutting

void TextEditor::RecutPieces() {
    if (pieceFrom_ < 0 || recutting_) return;
    const long length = Send(Sci::SCI_GETLENGTH);
    const long from = std::clamp(pieceFrom_, 0L, length), to = std::clamp(pieceTo_, from, length);
    pieceFrom_ = pieceTo_ = -1;
    if (soft_.empty() && length <= 2 * pieceLimit_) return;

    recutting_ = true;
    // A recut is an undo step only where there are steps around it whose places
    // it moves; after a load or a rewrite that emptied the history it is not.
    // The step is opened with the first change, so that a recut that changes
    // nothing leaves typing to run on as one step.
    const bool collecting = Send(Sci::SCI_GETUNDOCOLLECTION) != 0;
    const bool record = collecting && (Send(Sci::SCI_CANUNDO) || Send(Sci::SCI_CANREDO));
    bool stepOpen = false;
    auto openStep = [&] {
        if (stepOpen) return;
        stepOpen = true;
        if (collecting && !record) Send(Sci::SCI_SETUNDOCOLLECTION, 0);
        if (record) Send(Sci::SCI_BEGINUNDOACTION);
    };

    // The widget lines around the change, one more on either side.
    const long lastLine = Send(Sci::SCI_GETLINECOUNT) - 1;
    const long firstShown = std::max(0L, Send(Sci::SCI_LINEFROMPOSITION, from) - 1);
    long lastShown = std::min(lastLine, Send(Sci::SCI_LINEFROMPOSITION, to) + 1);
    const long start = Send(Sci::SCI_POSITIONFROMLINE, firstShown);

    // Breaks that no longer cut a line: at either end of the text, or next to a
    // line break or another piece break (the piece on one side is empty).
    const long linesBefore = Send(Sci::SCI_GETLINECOUNT);
    long end = Send(Sci::SCI_GETLINEENDPOSITION, lastShown) + 1;
    for (auto k = std::lower_bound(soft_.begin(), soft_.end(), end); k != soft_.begin();) {
        const long s = *--k;
        if (s < start) break;
        const long size = Send(Sci::SCI_GETLENGTH);
        const bool stray = s == 0 || s + 1 >= size || IsBreak(static_cast<char>(Send(Sci::SCI_GETCHARAT, s - 1))) ||
                           IsBreak(static_cast<char>(Send(Sci::SCI_GETCHARAT, s + 1)));
        if (stray) {
            const auto index = k - soft_.begin();
            openStep();
            Send(Sci::SCI_DELETERANGE, s, 1);
            k = soft_.begin() + std::min<std::ptrdiff_t>(index, static_cast<std::ptrdiff_t>(soft_.size()));
        }
    }
    lastShown = std::clamp(lastShown - (linesBefore - Send(Sci::SCI_GETLINECOUNT)), firstShown,
                           Send(Sci::SCI_GETLINECOUNT) - 1);
    end = Send(Sci::SCI_GETLINEENDPOSITION, lastShown);

    // Lines (or pieces) longer than twice the limit are cut into pieces of about
    // the limit. The cuts go in without notices, from the end back, and soft_
    // takes them in one pass.
    std::vector<long> cuts;
    if (end - start > 2 * pieceLimit_) {
        const std::string_view raw = RawRange(start, end - start);
        BreakFinder breaks(raw);
        for (std::size_t i = 0; i < raw.size();) {
            const std::size_t j = breaks.Next(i);
            if (static_cast<long>(j - i) > 2 * pieceLimit_)
                for (const long c : CutPoints(raw.data() + i, static_cast<long>(j - i), pieceLimit_))
                    cuts.push_back(start + static_cast<long>(i) + c);
            i = j + 1;
        }
    }
    if (!cuts.empty()) {
        openStep();
        const long mask = Send(Sci::SCI_GETMODEVENTMASK);
        Send(Sci::SCI_SETMODEVENTMASK, 0);
        const char brk[2] = {SoftBreak(), '\0'};
        for (auto c = cuts.rbegin(); c != cuts.rend(); ++c) SendScintilla(Sci::SCI_INSERTTEXT, *c, brk);
        Send(Sci::SCI_SETMODEVENTMASK, mask);
        // Every old break moves by the cuts before it; cut k lands k places on.
        std::vector<long> merged;
        merged.reserve(soft_.size() + cuts.size());
        std::size_t c = 0;
        for (const long s : soft_) {
            while (c < cuts.size() && cuts[c] <= s) {
                merged.push_back(cuts[c] + static_cast<long>(c));
                ++c;
            }
            merged.push_back(s + static_cast<long>(c));
        }
        for (; c < cuts.size(); ++c) merged.push_back(cuts[c] + static_cast<long>(c));
        soft_.swap(merged);
        columnLineStart_ = -1;
        strippedAt_ = ~0ULL;
    }

    if (stepOpen && record) Send(Sci::SCI_ENDUNDOACTION);
    if (stepOpen && collecting && !record) Send(Sci::SCI_SETUNDOCOLLECTION, 1);
    recutting_ = false;
    UpdatePieceGutter();
    if (!cuts.empty()) emit LinesChanged();
}

bool TextEditor::DropAllPieces() {
    if (!HasPieces()) return false;
    // Without notices, soft_ cleared at once; the undo history, whose places the
    // breaks were part of, goes with them.
    const bool collecting = Send(Sci::SCI_GETUNDOCOLLECTION) != 0;
    const long mask = Send(Sci::SCI_GETMODEVENTMASK);
    Send(Sci::SCI_SETUNDOCOLLECTION, 0);
    Send(Sci::SCI_SETMODEVENTMASK, 0);
    for (auto k = soft_.rbegin(); k != soft_.rend(); ++k) Send(Sci::SCI_DELETERANGE, *k, 1);
    Send(Sci::SCI_SETMODEVENTMASK, mask);
    if (collecting) Send(Sci::SCI_SETUNDOCOLLECTION, 1);
    soft_.clear();
    columnLineStart_ = -1;
    strippedAt_ = ~0ULL;
    Send(Sci::SCI_EMPTYUNDOBUFFER);
    return true;
}

void TextEditor::CutWholeText() {
    NotePieceChange(0, Send(Sci::SCI_GETLENGTH));
    RecutPieces();
}

// ---------------------------------------------------------------- undo, keys, gutter

void TextEditor::UndoRealStep(bool redo) {
    auto step = [&](bool forward) {
        realChanges_ = 0;
        forward ? w_->QsciScintilla::redo() : w_->QsciScintilla::undo();
        SwapHeldTexts();
        return realChanges_ > 0;
    };
    if (!redo) {
        while (!step(false) && w_->isUndoAvailable()) {}
        return;
    }
    while (!step(true) && w_->isRedoAvailable()) {}
    // A recut that followed the change comes back with it: redo the steps that
    // only move piece breaks, and stop short of the next real change.
    while (HasPieces() && w_->isRedoAvailable()) {
        if (step(true)) {
            step(false);
            break;
        }
    }
}

bool TextEditor::PieceKey(QKeyEvent* e) {
    if (soft_.empty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    if (Send(Sci::SCI_GETSELECTIONEMPTY) == 0 || Send(Sci::SCI_GETSELECTIONS) > 1) return false;
    const long pos = Send(Sci::SCI_GETCURRENTPOS);
    if (e->key() == Qt::Key_Backspace && pos > 0 && IsSoftAt(pos - 1)) Send(Sci::SCI_GOTOPOS, pos - 1);
    else if (e->key() == Qt::Key_Delete && IsSoftAt(pos)) Send(Sci::SCI_GOTOPOS, pos + 1);
    return false; // the widget makes the deletion itself, now beyond the break
}

void TextEditor::UpdatePieceGutter() {
    const bool pieces = HasPieces();
    if (pieces != pieceGutter_) {
        pieceGutter_ = pieces;
        // Real line numbers and continuation marks as text while there are
        // pieces; the widget's own numbers otherwise.
        w_->setMarginType(0, pieces ? QsciScintilla::TextMarginRightJustified : QsciScintilla::NumberMargin);
        if (!pieces) Send(Sci::SCI_MARGINTEXTCLEARALL);
        UpdateGutterWidth();
    }
    if (!pieces) return;
    const bool numbers = gutter_.visible && gutter_.lineNumbers;
    const long first = Send(Sci::SCI_DOCLINEFROMVISIBLE, Send(Sci::SCI_GETFIRSTVISIBLELINE));
    const long last = std::min(Send(Sci::SCI_GETLINECOUNT), first + Send(Sci::SCI_LINESONSCREEN) + 2);
    for (long d = first; d < last; ++d) {
        const long start = Send(Sci::SCI_POSITIONFROMLINE, d);
        const bool continued = d > 0 && IsSoftAt(start - 1);
        const std::string text =
            continued ? std::string("\xe2\x86\xaa") : numbers ? std::to_string(d - SoftBefore(start) + 1) : std::string();
        SendScintilla(Sci::SCI_MARGINSETTEXT, static_cast<unsigned long>(d), text.c_str());
        Send(Sci::SCI_MARGINSETSTYLE, d, Sci::STYLE_LINENUMBER);
    }
}

} // namespace bq
