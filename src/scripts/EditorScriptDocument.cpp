/*
 * Lets a script read and change the editor pane and use the dialogs, bridging two differences: how
 * line breaks are counted and which thread is running. EditorScriptDocument works on the pane
 * directly and converts the script's offsets and breaks on the way. HomeThreadDocument and
 * HomeThreadServices wrap a document and a services object and send their calls through AtHome,
 * which holds the calling thread until the home thread has done the work. The home thread must
 * therefore keep processing events while a script runs elsewhere, or the script waits for ever.
 */
#include "scripts/EditorScriptDocument.h"

#include "app/TextEditor.h"
#include "core/formats/DocumentText.h"
#include "insertions/DateTimeText.h"
#include "platform/Dialogs.h"
#include "scripts/engine/ScriptText.h"
#include "templates/TplForm.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <exception>
#include <type_traits>

namespace bq {

namespace {

// The pane counts a CR LF as two characters, a script as one: the pane's offset
// of the script's offset `n` in the pane's search text; npos past its end.
std::size_t PaneOffset(std::string_view pane, std::size_t n, std::size_t start = 0, std::size_t counted = 0) {
    // In "a\r\nb" offset 2 steps over 'a' and then over the pair, giving 3, the place of 'b'.
    // Offset 3 gives 4, the end, which is still valid; offset 4 gives npos. A caller that already
    // knows one place passes it as `start` with its script offset as `counted`, and the walk goes
    // on from there.
    std::size_t i = start;
    for (; counted < n; ++counted) {
        if (i >= pane.size()) return std::string::npos;
        i += (pane[i] == '\r' && i + 1 < pane.size() && pane[i + 1] == '\n') ? 2 : 1;
    }
    return i;
}

// The pane's text with every line break as "\n".
std::string OneCharBreaks(std::string_view text) {
    std::string r;
    r.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone CR and a CR LF both become one character, the same steps PaneOffset takes, so an
        // index into this result is a script offset.
        if (text[i] == '\r') {
            r += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            r += text[i];
        }
    }
    return r;
}

// CR LF, as a script's text comes, made the document's own break.
std::string DocumentBreaks(std::string_view text, LineBreak style) {
    const std::string_view brk = LineBreakChars(style);
    std::string r;
    r.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            r += brk;
            // The LF of a pair is skipped, or one CR LF would come out as two breaks.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            r += text[i];
        }
    }
    return r;
}

void RequireLine(const TextEditor* e, int i) {
    // Valid numbers run from 0 to LineCount() - 1, so with no lines at all every number is
    // refused.
    if (i < 0 || i >= e->LineCount()) throw ScriptRangeError("строки " + std::to_string(i) + " в тексте нет");
}

// Runs `f` in the thread of `home` and waits for it; what it throws is thrown here.
template <class F> auto AtHome(QObject* home, F&& f) -> decltype(f()) {
    using R = decltype(f());
    // A blocking queued call to one's own thread would never return, so here the function is
    // called directly.
    if (QThread::currentThread() == home->thread()) return f();
    std::exception_ptr error;
    if constexpr (std::is_void_v<R>) {
        QMetaObject::invokeMethod(
            home,
            [&] {
                try {
                    f();
                } catch (...) {
                    // An exception must not escape into Qt's event loop. It is kept here and
                    // thrown again in the waiting thread, so the script sees the same error as
                    // from a direct call.
                    error = std::current_exception();
                }
            },
            Qt::BlockingQueuedConnection);
        if (error) std::rethrow_exception(error);
    } else {
        // The optional lets R be a type without a default constructor. Past the rethrow below it
        // is sure to hold a value.
        std::optional<R> r;
        QMetaObject::invokeMethod(
            home,
            [&] {
                try {
                    r.emplace(f());
                } catch (...) {
                    error = std::current_exception();
                }
            },
            Qt::BlockingQueuedConnection);
        if (error) std::rethrow_exception(error);
        return std::move(*r);
    }
}

} // namespace

// ---------------------------------------------------------------- the pane

std::string EditorScriptDocument::Text() const { return e_->WholeText(); }
void EditorScriptDocument::SetText(const std::string& text) {
    // An empty text leaves no lines at all, which only the whole-text write knows.
    if (text.empty()) {
        e_->ReplaceWholeText(text);
        return;
    }
    // The whole text selected and replaced, as "Выделить всё" and a selection
    // command do it: piece by piece in place, without first reading the whole
    // text back to compare it. A final break adds no empty line.
    std::string_view t(text);
    // The pair is tested first, since taking only the LF would leave a stray CR. One break at most
    // is dropped: "a\r\n\r\n" becomes "a\r\n". The text is not empty here, so back() is valid.
    if (t.size() >= 2 && t.substr(t.size() - 2) == "\r\n") t.remove_suffix(2);
    else if (t.back() == '\n' || t.back() == '\r') t.remove_suffix(1);
    e_->SetSelectionOffsets(0, std::string::npos);
    e_->ReplaceSelection(std::string(t));
    e_->PutCaret({0, 0});
}
int EditorScriptDocument::LineCount() const { return e_->LineCount(); }
std::string EditorScriptDocument::Line(int i) const {
    RequireLine(e_, i);
    return e_->GetLine(i);
}
void EditorScriptDocument::SetLine(int i, const std::string& text) {
    RequireLine(e_, i);
    e_->ReplaceLineRecorded(i, text);
}
std::string EditorScriptDocument::Selection() const { return e_->SelectedText(); }
void EditorScriptDocument::ReplaceSelection(const std::string& text) { e_->ReplaceSelection(text); }
void EditorScriptDocument::Caret(int& line, int& column) const {
    const TextEditor::CaretPlace p = e_->Caret();
    line = p.line;
    column = p.column;
}
void EditorScriptDocument::SetCaret(int line, int column) { e_->PutCaret({line, column}); }
void EditorScriptDocument::InsertAtCaret(const std::string& text) { e_->InsertAtCaret(text); }

bool EditorScriptDocument::ReplaceRange(std::size_t from, std::size_t to, const std::string& text) {
    // Offsets are the script's, with `to` just past the last replaced character. A reversed range,
    // or one reaching past the end, gives false and leaves the text alone; a replacement the pane
    // refuses throws instead.
    if (to < from) return false;
    const std::string pane = e_->SearchText();
    const std::size_t start = PaneOffset(pane, from);
    // Counting resumes at the start already found: for 100 to 105 only five more steps are taken.
    // An npos start is passed on, so the one test below covers both ends.
    const std::size_t end = start == std::string::npos ? start : PaneOffset(pane, to, start, from);
    if (end == std::string::npos) return false;
    if (!e_->ReplaceRange(start, end, DocumentBreaks(text, e_->DocumentLineBreak())))
        throw ScriptError("в заменяемом куске есть символы, которых нет в кодировке Windows-1251");
    return true;
}

void EditorScriptDocument::Select(std::size_t from, std::size_t to) {
    const std::string pane = e_->SearchText();
    // Unlike ReplaceRange, a place past the end is moved to the end: in "a\r\nb" Select(2, 50)
    // selects pane offsets 3 to 4.
    auto clamp = [&pane](std::size_t n) {
        const std::size_t at = PaneOffset(pane, n);
        return at == std::string::npos ? pane.size() : at;
    };
    e_->SetSelectionOffsets(clamp(from), clamp(to));
}

std::size_t EditorScriptDocument::Find(const std::string& sought, std::size_t from) const {
    // std::string::find would report an empty string as found at `from`; a script gets "not found"
    // instead.
    if (sought.empty()) return std::string::npos;
    // Breaks are evened out on both sides, so a sought "\n" matches a CR LF in the pane. The
    // result is a script offset, fit for Select and ReplaceRange: 'b' in "a\r\nb" is found at 2,
    // not 3.
    return OneCharBreaks(e_->SearchText()).find(OneCharBreaks(sought), from);
}

// ---------------------------------------------------------------- the boxes

void EditorScriptServices::Message(const QString& text, const QString& caption) {
    // Without a caption of its own the box carries the script's name.
    dialogs().Ask(BoxKind::Information, caption.isEmpty() ? name_ : caption, text, BoxIcon::Information, Ok);
}

std::optional<QString> EditorScriptServices::Input(const QString& caption, const QString& prompt,
                                                   const QString& value) {
    // The copy takes the starting value in and the answer out. A refused box gives nullopt, which
    // stays distinct from an accepted empty answer.
    QString v = value;
    if (!dialogs().InputQuery(caption, prompt, v)) return std::nullopt;
    return v;
}

std::string EditorScriptServices::LocalMacros(const std::string& text) {
    // A file that can't be read or a result too large has been shown to the user.
    const std::optional<std::string> filled = ApplyLocalMacros(text);
    // The exception keeps the script from going on with text whose macros were not filled in.
    if (!filled) throw ScriptError("макросы не подставлены");
    return *filled;
}

// The bq:: is needed: a bare NowText() would name this method and call itself without end.
std::string EditorScriptServices::NowText() { return bq::NowText(); }

// ---------------------------------------------------------------- to the window thread

std::string HomeThreadDocument::Text() const { return AtHome(home_, [&] { return d_.Text(); }); }
// Capturing by reference is sound here and below because AtHome returns only after the lambda has
// finished.
void HomeThreadDocument::SetText(const std::string& t) { AtHome(home_, [&] { d_.SetText(t); }); }
int HomeThreadDocument::LineCount() const { return AtHome(home_, [&] { return d_.LineCount(); }); }
std::string HomeThreadDocument::Line(int i) const { return AtHome(home_, [&] { return d_.Line(i); }); }
void HomeThreadDocument::SetLine(int i, const std::string& t) { AtHome(home_, [&] { d_.SetLine(i, t); }); }
std::string HomeThreadDocument::Selection() const { return AtHome(home_, [&] { return d_.Selection(); }); }
void HomeThreadDocument::ReplaceSelection(const std::string& t) { AtHome(home_, [&] { d_.ReplaceSelection(t); }); }
// The window thread writes straight into the caller's two variables while the caller is held
// waiting.
void HomeThreadDocument::Caret(int& line, int& column) const { AtHome(home_, [&] { d_.Caret(line, column); }); }
void HomeThreadDocument::SetCaret(int line, int column) { AtHome(home_, [&] { d_.SetCaret(line, column); }); }
void HomeThreadDocument::InsertAtCaret(const std::string& t) { AtHome(home_, [&] { d_.InsertAtCaret(t); }); }
bool HomeThreadDocument::ReplaceRange(std::size_t from, std::size_t to, const std::string& t) {
    return AtHome(home_, [&] { return d_.ReplaceRange(from, to, t); });
}
void HomeThreadDocument::Select(std::size_t from, std::size_t to) { AtHome(home_, [&] { d_.Select(from, to); }); }
std::size_t HomeThreadDocument::Find(const std::string& s, std::size_t from) const {
    return AtHome(home_, [&] { return d_.Find(s, from); });
}

void HomeThreadServices::Message(const QString& text, const QString& caption) {
    // The script's thread stands still until the box's call returns.
    AtHome(home_, [&] { s_.Message(text, caption); });
}
std::optional<QString> HomeThreadServices::Input(const QString& caption, const QString& prompt,
                                                 const QString& value) {
    return AtHome(home_, [&] { return s_.Input(caption, prompt, value); });
}
std::string HomeThreadServices::LocalMacros(const std::string& text) {
    return AtHome(home_, [&] { return s_.LocalMacros(text); });
}
std::string HomeThreadServices::NowText() { return AtHome(home_, [&] { return s_.NowText(); }); }

} // namespace bq
