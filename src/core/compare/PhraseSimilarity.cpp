#include "core/compare/PhraseSimilarity.h"

#include "core/compare/CaseFold.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace bq {

namespace {

std::uint64_t HashPhrase(const char* p, std::size_t n) {
    std::uint64_t h = 0xcbf29ce484222325ull; // FNV-1a, then a final mix
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ static_cast<unsigned char>(p[i])) * 0x100000001b3ull;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

// The distinct phrases of length n of one (already case-folded) text, in an
// open-addressing table of start positions that grows with the phrases it
// holds: a long text of a few thousand distinct phrases needs a table of a few
// thousand slots, not one per character.
class PhraseSet {
public:
    PhraseSet(std::string_view text, std::size_t n) : text_(text), n_(n) {
        if (text.size() >= UINT32_MAX) throw std::length_error("text too long to compare");
        const std::size_t count = text.size() >= n ? text.size() - n + 1 : 0;
        slots_.assign(kFirstCapacity, Slot{});
        mask_ = kFirstCapacity - 1;
        for (std::size_t p = 0; p < count; ++p)
            Insert(static_cast<std::uint32_t>(p));
    }

    bool Contains(const char* phrase) const {
        const std::uint64_t h = HashPhrase(phrase, n_);
        const auto tag = static_cast<std::uint32_t>(h >> 32);
        for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.position == 0) return false;
            if (s.tag == tag && std::memcmp(text_.data() + s.position - 1, phrase, n_) == 0) return true;
        }
    }

private:
    static constexpr std::size_t kFirstCapacity = 64;

    struct Slot {
        std::uint32_t position = 0; // start + 1; 0 is an empty slot
        std::uint32_t tag = 0;      // high half of the hash
    };

    void Insert(std::uint32_t p) {
        const char* phrase = text_.data() + p;
        const std::uint64_t h = HashPhrase(phrase, n_);
        const auto tag = static_cast<std::uint32_t>(h >> 32);
        for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.position == 0) {
                s.position = p + 1;
                s.tag = tag;
                if (++size_ * 2 > slots_.size()) Grow();
                return;
            }
            if (s.tag == tag && std::memcmp(text_.data() + s.position - 1, phrase, n_) == 0) return;
        }
    }

    // Twice the slots, every phrase placed again (its hash read from the text).
    void Grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        mask_ = slots_.size() - 1;
        for (const Slot& s : old) {
            if (s.position == 0) continue;
            const std::uint64_t h = HashPhrase(text_.data() + s.position - 1, n_);
            std::size_t i = h & mask_;
            while (slots_[i].position != 0)
                i = (i + 1) & mask_;
            slots_[i] = s;
        }
    }

    std::string_view text_;
    std::size_t n_;
    std::vector<Slot> slots_;
    std::size_t mask_ = 0, size_ = 0;
};

// Reports work done (a unit per character put into a set or looked up) every
// so often; false once the listener asked to stop.
class Meter {
public:
    Meter(const RunMatchProgress& progress, std::uint64_t total) : progress_(progress), total_(total) {}
    bool Add(std::uint64_t units) {
        done_ += units;
        if (!progress_ || done_ < next_) return !stopped_;
        next_ = done_ + kEvery;
        if (!progress_(done_, total_)) stopped_ = true;
        return !stopped_;
    }
    bool Stopped() const { return stopped_; }
    // The last report: all of it done.
    bool Finish() {
        if (progress_ && !stopped_ && !progress_(total_, total_)) stopped_ = true;
        return !stopped_;
    }

private:
    static constexpr std::uint64_t kEvery = 1 << 18;
    const RunMatchProgress& progress_;
    std::uint64_t total_, done_ = 0, next_ = 0;
    bool stopped_ = false;
};

// Counts the phrases of length n of `from` found in `in` (both case-folded).
// A phrase whose first n-1 characters were not found cannot be found either:
// `alive` marks the start positions still worth looking up and is updated.
PhraseCounts CountFound(const std::string& from, const std::string& in, std::size_t n, std::vector<char>* alive,
                        Meter* meter = nullptr) {
    PhraseCounts c;
    if (from.size() < n) return c;
    const std::size_t phrases = from.size() - n + 1;
    c.tried = phrases;
    if (in.size() < n) {
        if (alive) std::fill(alive->begin(), alive->end(), 0);
        return c;
    }
    const PhraseSet set(in, n);
    if (meter && !meter->Add(in.size())) return c;
    constexpr std::size_t kStride = 1 << 16;
    for (std::size_t start = 0; start < phrases; start += kStride) {
        const std::size_t end = std::min(phrases, start + kStride);
        for (std::size_t p = start; p < end; ++p) {
            if (alive && !(*alive)[p]) continue;
            const bool found = set.Contains(from.data() + p);
            if (found)
                ++c.found;
            else if (alive)
                (*alive)[p] = 0;
        }
        if (meter && !meter->Add(end - start)) return c;
    }
    return c;
}

} // namespace

PhraseCounts PhraseMatchCount(std::string_view a, std::string_view b, int n) {
    if (n < 1) return {};
    return CountFound(FoldCase(a), FoldCase(b), static_cast<std::size_t>(n), nullptr);
}

int PhraseSimilarity(int maxLength, std::string_view a, std::string_view b) {
    return PhraseSimilarity(maxLength, a, b, {}).value_or(0);
}

std::optional<int> PhraseSimilarity(int maxLength, std::string_view a, std::string_view b,
                                    const RunMatchProgress& progress) {
    if (maxLength < 1 || a.empty() || b.empty()) return 0;
    const std::string fa = FoldCase(a), fb = FoldCase(b);
    std::vector<char> aliveA(fa.size(), 1), aliveB(fb.size(), 1);
    std::uint64_t found = 0, tried = 0;
    const std::size_t longest = std::max(fa.size(), fb.size());
    const std::size_t lengths = std::min(static_cast<std::size_t>(maxLength), longest);
    Meter meter(progress, 2 * lengths * (fa.size() + fb.size()));
    for (std::size_t n = 1; n <= lengths; ++n) {
        const PhraseCounts ab = CountFound(fa, fb, n, &aliveA, &meter);
        const PhraseCounts ba = CountFound(fb, fa, n, &aliveB, &meter);
        if (meter.Stopped()) return std::nullopt;
        found += ab.found + ba.found;
        tried += ab.tried + ba.tried;
    }
    if (!meter.Finish()) return std::nullopt;
    if (tried == 0) return 0;
    return static_cast<int>(found * 100 / tried);
}

} // namespace bq
