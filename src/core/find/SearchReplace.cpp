#include "core/find/SearchReplace.h"

#include "core/compare/CaseFold.h"
#include "core/find/WordChars.h"

#include <algorithm>
#include <array>

namespace bq {
namespace {

constexpr size_t npos = std::string_view::npos;

// Finds the needle between two offsets, forwards or backwards. Case-sensitive searches
// use the library's own find; folded ones a Horspool search over folded bytes, so the
// text is never copied. Its shift tables are indexed by the text's own byte, folding
// included, and the byte that decides the shift is compared first.
class Matcher {
public:
    Matcher(std::string_view needle, bool matchCase) : needle_(needle), matchCase_(matchCase) {
        if (matchCase) return;
        const size_t m = needle.size();
        folded_.resize(m);
        for (size_t i = 0; i < m; ++i)
            folded_[i] = Fold(needle[i]);
        for (int b = 0; b < 256; ++b) {
            const unsigned char f = FoldCase(static_cast<unsigned char>(b));
            size_t forward = m, backward = m;
            for (size_t i = 0; i + 1 < m; ++i)
                if (folded_[i] == f) forward = m - 1 - i;
            for (size_t i = m - 1; i > 0; --i)
                if (folded_[i] == f) backward = i;
            skipForward_[b] = forward;
            skipBackward_[b] = backward;
        }
    }

    size_t Size() const { return needle_.size(); }

    // The first start s >= from with s + size <= to, or npos.
    size_t Forward(std::string_view text, size_t from, size_t to) const {
        const size_t m = needle_.size();
        if (to < m || from > to - m) return npos;
        if (matchCase_) return text.substr(0, to).find(needle_, from);
        const unsigned char last = folded_[m - 1];
        for (size_t s = from; s <= to - m;) {
            const auto c = static_cast<unsigned char>(text[s + m - 1]);
            if (FoldCase(c) == last && EqualAt(text, s, m - 1)) return s;
            s += skipForward_[c];
        }
        return npos;
    }

    // The last start s >= from with s + size <= to, or npos.
    size_t Backward(std::string_view text, size_t from, size_t to) const {
        const size_t m = needle_.size();
        if (to < m || from > to - m) return npos;
        if (matchCase_) {
            const size_t s = text.substr(0, to).rfind(needle_, to - m);
            return s != npos && s >= from ? s : npos;
        }
        const unsigned char first = folded_[0];
        for (size_t s = to - m;;) {
            const auto c = static_cast<unsigned char>(text[s]);
            if (FoldCase(c) == first && EqualAt(text, s + 1, m - 1, 1)) return s;
            const size_t skip = skipBackward_[c];
            if (s < from + skip) return npos;
            s -= skip;
        }
    }

private:
    static unsigned char Fold(char c) { return FoldCase(static_cast<unsigned char>(c)); }
    // `count` bytes of the text from `s` against the folded needle from `offset`.
    bool EqualAt(std::string_view text, size_t s, size_t count, size_t offset = 0) const {
        for (size_t j = 0; j < count; ++j)
            if (Fold(text[s + j]) != folded_[offset + j]) return false;
        return true;
    }

    std::string_view needle_;
    bool matchCase_;
    std::basic_string<unsigned char> folded_;
    std::array<size_t, 256> skipForward_{};
    std::array<size_t, 256> skipBackward_{};
};

bool IsWholeWord(std::string_view text, size_t start, size_t end) {
    if (start > 0 && IsWordChar1251(static_cast<unsigned char>(text[start - 1]))) return false;
    if (end < text.size() && IsWordChar1251(static_cast<unsigned char>(text[end]))) return false;
    return true;
}

// Matches that pass the whole-word test when it is asked for.
class Finder {
public:
    Finder(std::string_view text, std::string_view needle, SearchOptions options)
        : text_(text), matcher_(needle, options & kSearchMatchCase), wholeWord_(options & kSearchWholeWord) {}

    size_t Size() const { return matcher_.Size(); }

    size_t Forward(size_t from, size_t to) const {
        for (size_t s = matcher_.Forward(text_, from, to); s != npos; s = matcher_.Forward(text_, s + 1, to))
            if (!wholeWord_ || IsWholeWord(text_, s, s + Size())) return s;
        return npos;
    }

    size_t Backward(size_t from, size_t to) const {
        for (size_t s = matcher_.Backward(text_, from, to); s != npos;
             s = s == 0 ? npos : matcher_.Backward(text_, from, s - 1 + Size()))
            if (!wholeWord_ || IsWholeWord(text_, s, s + Size())) return s;
        return npos;
    }

private:
    std::string_view text_;
    Matcher matcher_;
    bool wholeWord_;
};

// Room for the new text from `first` to `to`: the old text's length, with an eighth more
// when replacements are longer. Reserved memory is not touched until it is written, so
// a generous guess costs little, while growing would copy and touch it again.
size_t Estimate(size_t first, size_t to, size_t findSize, size_t replacementSize) {
    const size_t span = to - first;
    return replacementSize > findSize ? span + span / 8 + replacementSize : span;
}

// The new text written from its end towards its start, for backward replace all.
class BackwardWriter {
public:
    explicit BackwardWriter(size_t capacity)
        : buffer_(std::max<size_t>(capacity, 16), '\0'), at_(buffer_.size()) {}
    void Prepend(std::string_view piece) {
        if (piece.size() > at_) Grow(piece.size());
        at_ -= piece.size();
        piece.copy(buffer_.data() + at_, piece.size());
    }
    std::string Take() {
        buffer_.erase(0, at_);
        return std::move(buffer_);
    }

private:
    void Grow(size_t need) {
        const size_t used = buffer_.size() - at_;
        std::string bigger(std::max(buffer_.size() * 2, used + need), '\0');
        const size_t newAt = bigger.size() - used;
        std::copy(buffer_.begin() + static_cast<ptrdiff_t>(at_), buffer_.end(),
                  bigger.begin() + static_cast<ptrdiff_t>(newAt));
        buffer_.swap(bigger);
        at_ = newAt;
    }
    std::string buffer_;
    size_t at_; // the written text starts here
};

// One pass: each search goes on after the previous match, and the new text from the
// first match to the last is written as the matches are found.
SearchResult ReplaceAll(std::string_view text, const Finder& finder, std::string_view replacement,
                        bool backwards, size_t from, size_t to) {
    SearchResult r;
    const size_t m = finder.Size();
    if (backwards) {
        size_t s = finder.Backward(from, to);
        if (s == npos) return r;
        r.editTo = s + m;
        BackwardWriter out(Estimate(from, s + m, m, replacement.size()));
        size_t copied = s + m; // the text from `copied` on is written
        for (; s != npos; s = finder.Backward(from, s), ++r.count) {
            out.Prepend(text.substr(s + m, copied - (s + m)));
            out.Prepend(replacement);
            copied = s;
        }
        r.editFrom = copied;
        r.inserted = out.Take();
    } else {
        size_t s = finder.Forward(from, to);
        if (s == npos) return r;
        r.editFrom = s;
        r.inserted.reserve(Estimate(s, to, m, replacement.size()));
        size_t copied = s; // the text before `copied` is written
        for (; s != npos; s = finder.Forward(s + m, to), ++r.count) {
            r.inserted.append(text.substr(copied, s - copied));
            r.inserted.append(replacement);
            copied = s + m;
        }
        r.editTo = copied;
    }
    return r;
}

} // namespace

SearchResult SearchReplace(std::string_view text, const SearchRequest& request) {
    const SearchOptions o = request.options;
    const size_t n = text.size();
    const size_t anchor = std::min(request.selection.anchor, n);
    const size_t caret = std::min(request.selection.caret, n);
    const size_t selStart = std::min(anchor, caret), selEnd = std::max(anchor, caret);
    const bool backwards = o & kSearchBackwards;

    SearchResult none;
    none.selection = request.selection;
    if (request.find.empty()) return none;

    // The range [lo, hi) the matches must lie in.
    size_t lo = 0, hi = n;
    if ((o & kSearchSelectedOnly) && selStart < selEnd) {
        lo = selStart;
        hi = selEnd;
    } else if (o & kSearchReplaceAll) {
        (backwards ? hi : lo) = backwards ? selEnd : selStart;
    } else {
        (backwards ? hi : lo) = caret;
    }

    const Finder finder(text, request.find, o);
    const size_t m = finder.Size();

    if (o & kSearchReplaceAll) {
        SearchResult r = ReplaceAll(text, finder, request.replacement, backwards, lo, hi);
        if (r.count == 0) return none;
        r.edited = true;
        const size_t at = backwards ? r.editFrom : r.editFrom + r.inserted.size();
        r.selection = {at, at};
        return r;
    }

    const size_t s = backwards ? finder.Backward(lo, hi) : finder.Forward(lo, hi);
    if (s == npos) return none;
    SearchResult r;
    r.count = 1;
    if (o & kSearchReplace) {
        r.edited = true;
        r.editFrom = s;
        r.editTo = s + m;
        r.inserted = request.replacement;
        const size_t at = backwards ? s : s + r.inserted.size();
        r.selection = {at, at};
    } else {
        r.selection = backwards ? EditorSelection{s + m, s} : EditorSelection{s, s + m};
    }
    return r;
}

std::string ApplySearchEdit(std::string_view text, const SearchResult& result) {
    if (!result.edited) return std::string(text);
    std::string out;
    out.reserve(text.size() - (result.editTo - result.editFrom) + result.inserted.size());
    out.append(text.substr(0, result.editFrom));
    out += result.inserted;
    out.append(text.substr(result.editTo));
    return out;
}

} // namespace bq
