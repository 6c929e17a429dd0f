// Words of plain text: any run of characters from "!" up, so « » — № and the
// like belong to the word they touch. The widget's own word moves classify
// characters above ASCII by Unicode category (the guillemets are punctuation to
// it) and take no setting for them, so plain text gets its word moves here.
#include "app/EditorWidget.h"
#include "core/textops/PlainWords.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <functional>

namespace bq {

namespace {

using ByteClass = PlainByteClass;

// Bytes of the widget's UTF-8: every byte of a character above ASCII is a word byte.
ByteClass ClassOf(int byte) {
    return PlainWordClass(static_cast<unsigned char>(byte));
}

// The widget's bytes read a window at a time, not one call per byte: a word may
// be megabytes long.
class PaneBytes {
public:
    using Reader = std::function<std::string_view(long from, long size)>;
    PaneBytes(long length, Reader read) : read_(std::move(read)), length_(length) {}
    long Length() const { return length_; }
    ByteClass At(long p) {
        if (p < start_ || p >= start_ + size_) Load(p);
        return ClassOf(static_cast<unsigned char>(data_[p - start_]));
    }

private:
    static constexpr long kWindow = 1 << 16;
    void Load(long p) {
        start_ = std::max(0L, p - kWindow / 2);
        size_ = std::min(kWindow, length_ - start_);
        // Valid until the text changes or another window is read.
        data_ = read_(start_, size_).data();
    }
    Reader read_;
    long length_, start_ = 0, size_ = 0;
    const char* data_ = nullptr;
};

} // namespace

long TextEditor::PlainWordEdge(long pos, int direction) const {
    PaneBytes bytes(Send(Sci::SCI_GETLENGTH), [this](long from, long size) { return RawRange(from, size); });
    const long length = bytes.Length();
    const auto at = [&](long p) { return bytes.At(p); };
    if (direction < 0) {
        while (pos > 0 && at(pos - 1) == ByteClass::Space) --pos;
        if (pos > 0) {
            const ByteClass start = at(pos - 1);
            while (pos > 0 && at(pos - 1) == start) --pos;
        }
    } else {
        if (pos < length) {
            const ByteClass start = at(pos);
            while (pos < length && at(pos) == start) ++pos;
        }
        while (pos < length && at(pos) == ByteClass::Space) ++pos;
    }
    return pos;
}

bool TextEditor::PlainWordKey(QKeyEvent* e) {
    if (syntax_ != 0 || SendScintilla(Sci::SCI_SELECTIONISRECTANGLE) || SendScintilla(Sci::SCI_GETSELECTIONS) > 1)
        return false;
    const auto mods = e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (!(mods & Qt::ControlModifier) || (mods & Qt::AltModifier)) return false;
    const bool shift = mods & Qt::ShiftModifier;
    const long caret = SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long anchor = SendScintilla(Sci::SCI_GETANCHOR);
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const long to = PlainWordEdge(caret, e->key() == Qt::Key_Left ? -1 : 1);
        if (shift) SendScintilla(Sci::SCI_SETSEL, anchor, to);
        else SendScintilla(Sci::SCI_GOTOPOS, to);
        SendScintilla(Sci::SCI_CHOOSECARETX);
        return true;
    }
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        if (shift || caret != anchor || w_->isReadOnly()) return false;
        const long to = PlainWordEdge(caret, e->key() == Qt::Key_Backspace ? -1 : 1);
        if (to == caret) return true;
        SendScintilla(Sci::SCI_DELETERANGE, std::min(caret, to), std::abs(to - caret));
        return true;
    }
    default: return false;
    }
}

void TextEditor::WidenDoubleClick(QMouseEvent* e) {
    if (syntax_ != 0 || e->button() != Qt::LeftButton || SendScintilla(Sci::SCI_SELECTIONISRECTANGLE)) return;
    // The widget selected its own idea of a word; widen it to the run of non-blanks.
    const long caret = SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long anchor = SendScintilla(Sci::SCI_GETANCHOR);
    long from = std::min(caret, anchor), to = std::max(caret, anchor);
    PaneBytes bytes(Send(Sci::SCI_GETLENGTH), [this](long from, long size) { return RawRange(from, size); });
    const long length = bytes.Length();
    const auto word = [&](long p) { return bytes.At(p) == ByteClass::Word; };
    if (from == to ? !(from < length && word(from)) && !(from > 0 && word(from - 1)) : !word(from)) return;
    while (from > 0 && word(from - 1)) --from;
    while (to < length && word(to)) ++to;
    SendScintilla(Sci::SCI_SETSEL, from, to);
}

} // namespace bq
