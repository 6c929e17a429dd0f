#pragma once
// One editor pane: QScintilla set up the way the program's panes work, plus the
// editor operations that every text command uses to read and write the text.
// This class is the only door to the widget: nothing else sends it the
// widget's own messages.
//
// Commands write back in one of three ways:
//   selection   SelectedText() in, ReplaceSelection out: one undoable step that
//               marks the document modified, caret after the inserted text;
//   per line    GetLine/PutLine over the lines counted at the start: caret and
//               selection stay where they were (CaretKeeper); inside an UndoStep
//               all the lines written are one undoable step, outside one the
//               undo history is emptied (its steps would no longer match);
//   whole text  WholeText() in, SetWholeText out: one undoable step (the old
//               text is kept by the undo history), caret at the start.
//
// Commands see the text as lines of Windows-1251 bytes. The widget holds UTF-8;
// conversion happens here and nowhere else. A character with no Windows-1251
// byte is never handed to a command as a stand-in: SelectedText, GetLine and
// WholeText throw UnfitTextError (app/UnfitText.h) instead, before anything changes. A document with no lines at all
// (after New or "Очистить") differs from one with a single empty line; the widget
// cannot tell them apart, so the pane keeps that fact itself.
#include "core/codec/TextEncoding.h"
#include "core/export/StyledText.h"
#include "core/formats/DocumentText.h"
#include "core/formats/FileIO.h"

#include <Qsci/qsciscintilla.h>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QMenu;

namespace bq {

class TextEditor : public QsciScintilla {
    Q_OBJECT
public:
    explicit TextEditor(QWidget* parent = nullptr);

    // ---- editor operations
    std::string SelectedText() const;                // lines joined by CR LF
    void ReplaceSelection(const std::string& text);  // one undo step, marks modified
    int LineCount() const;
    std::string GetLine(int i) const;
    void PutLine(int i, const std::string& text);    // in the undo history only inside an UndoStep
    void AddLine(const std::string& text);           // in the undo history only inside an UndoStep
    std::string WholeText() const;                   // every line followed by CR LF
    void SetWholeText(const std::string& text);      // one undo step, caret to start
    void BeginUpdate();
    void EndUpdate();
    int UpdateLockCount() const { return updateLock_; }
    bool Modified() const { return modified_; }
    void SetModified(bool flag);
    void InsertAtCaret(const std::string& text);

    // Holds the repaint lock for one command: raised on construction, lowered
    // exactly once when the command ends, whichever way it ends.
    class UpdateLock {
    public:
        explicit UpdateLock(TextEditor* e) : e_(e) { e_->BeginUpdate(); }
        ~UpdateLock() { e_->EndUpdate(); }
        UpdateLock(const UpdateLock&) = delete;
        UpdateLock& operator=(const UpdateLock&) = delete;

    private:
        TextEditor* e_;
    };

    // ---- caret and selection, as line and column (characters, from 0)
    struct CaretPlace {
        int line = 0;
        int column = 0;
        bool operator==(const CaretPlace&) const = default;
    };
    CaretPlace Caret() const;
    // Puts the caret at `p`, or as near as the text allows; the selection goes.
    void PutCaret(CaretPlace p);
    // The caret, the selection (a rectangular one too) and the scroll position.
    struct SelectionState {
        bool rectangular = false;
        CaretPlace anchor, caret;
        int firstVisibleLine = 0, xOffset = 0;
    };
    SelectionState SaveSelection() const;
    void RestoreSelection(const SelectionState& s);
    // Keeps caret, selection and view where they are (as line and column) while
    // lines are rewritten one by one; the widget counts positions in bytes and
    // would otherwise shift the caret with every change made before it.
    class CaretKeeper {
    public:
        explicit CaretKeeper(TextEditor* e) : e_(e), saved_(e->SaveSelection()) {}
        ~CaretKeeper() { e_->RestoreSelection(saved_); }
        CaretKeeper(const CaretKeeper&) = delete;
        CaretKeeper& operator=(const CaretKeeper&) = delete;

    private:
        TextEditor* e_;
        SelectionState saved_;
    };

    // ---- what the typing helpers (auto-correct, completion) need
    // The caret's line up to the caret.
    QString LineBeforeCaret() const;
    // Replaces `typed`, the text right before the caret, with `text` as one undo
    // step; the caret ends after it.
    void ReplaceBeforeCaret(const QString& typed, const QString& text);
    // Shows a list to choose from at the caret; typing one of `fillUps` ends it.
    void ShowChoiceList(int id, const QStringList& items, const char* fillUps);
    // True when the change about to be made (SCN_MODIFIED `type`, told before it
    // happens) inserts or deletes text and the pane records it for undo, as the
    // user's edits are; the pane's own whole-text and per-line writes are not.
    bool IsRecordedEdit(int type) const;
    // The gutter's numbers font and colour, and its settings, taken from `other`.
    void TakeGutterLookFrom(const TextEditor& other);

    // ---- a second view kept in step edit by edit
    // Counts every change to the text, recorded or not, so a pane that mirrors
    // another can tell whether anything else touched either text since.
    unsigned long long ChangeCount() const { return changeCount_; }
    // Repeats on this pane an edit just reported by another pane's SCN_MODIFIED
    // (`type`, position and length in bytes, `text` the inserted bytes) when the two
    // texts were equal before it: not recorded for undo, the undo history emptied
    // as a whole-text write would, the "no lines" state taken from `noLines`.
    void RepeatEdit(int pos, int type, const char* text, int length, bool noLines);

    // ---- several lines in place of one (plugin results)
    // Replaces line i by `lines` (none holding a break), recorded for undo only
    // inside an UndoStep, as PutLine is; the lines after it move down.
    void ReplaceLine(int i, const std::vector<std::string>& lines);

    // ---- document level
    // Replaces the text with a document read from disk: no undo history, caret at
    // the start, the document's line-break style taken over. Leaves the modified flag.
    void LoadDocument(const EditorText& doc);
    // The file bytes of the current text, every line followed by the document's break.
    std::string DocumentBytes() const;
    LineBreak DocumentLineBreak() const { return lineBreak_; }
    void SetDocumentLineBreak(LineBreak style);
    // Empties the pane completely: text, bookmarks and undo history.
    void ClearAll();
    bool NoLines() const { return noLines_; }

    // ---- documents in pieces (TextEditorLoading.cpp)
    // LoadDocument for a document that arrives piece by piece: `next` gives the
    // pieces of editor text (UTF-8, breaks in `style`), `expected` is their total
    // size. The text goes into a new widget document, one without per-byte style
    // storage when it is a large plain text. If `cancelled` says so once the
    // pieces stop, the old document comes back as it was and the result is false.
    bool LoadDocumentPieces(LineBreak style, bool noLines, std::uint64_t expected, const PieceSource& next,
                            const std::function<bool()>& cancelled = {});
    // The file bytes of the text in `e`, a piece at a time (see DocumentBytes);
    // characters Windows-1251 has no byte for are written as '?' and reported in
    // `unfit`, which must outlive the source. The source reads the widget's own
    // buffer: the text must not change while it is in use.
    PieceSource DocumentBytePieces(TextEncoding e, UnfitChars& unfit) const;
    // False for a document loaded without style storage (highlighting then moves
    // the text to one with it).
    bool HasStyleStorage() const;

    // ---- the document's encoding on disk (TextEditorEncoding.cpp)
    // The file bytes of the current text in `e`; for Windows-1251 the characters
    // it has no byte for are written as '?' and reported in `unfit`.
    std::string DocumentBytes(TextEncoding e, UnfitChars& unfit) const;
    // The characters of the whole text that Windows-1251 has no byte for.
    UnfitChars UnfitCharacters() const;
    // Throws UnfitTextError when the whole text holds such characters: a command
    // that rewrites line by line asks first, so that it refuses before line one.
    void RequireFits() const;
    // Replaces every such character by '?' as one undoable step.
    void ReplaceUnfitCharacters();
    // The other pane's text exactly, whatever characters it holds: undo and redo
    // emptied, caret at the start, the modified flag left alone.
    void TakeTextFrom(const TextEditor& other);
    // Line i as SearchText sees it: one byte per character.
    std::string SearchLine(int i) const;

    // ---- look: kept across syntax changes
    void SetSyntax(int index); // index into Syntaxes(); 0 is plain text
    int Syntax() const { return syntax_; }
    void SetTextFont(const QFont& font);
    QFont TextFont() const { return font_; }
    void SetTextColor(const QColor& color);
    QColor TextColor() const { return textColor_; }
    void SetBackground(const QColor& color);
    QColor Background() const { return paper_; }

    // The gutter: a strip for bookmarks and, when asked for, line numbers of at
    // least `digits` digits between the two offsets (pixels).
    struct GutterLook {
        QColor color{192, 192, 192};
        int leftOffset = 10, rightOffset = 1, digits = 2;
        bool visible = true, lineNumbers = false;
        bool operator==(const GutterLook&) const = default;
    };
    void SetGutter(const GutterLook& look);
    const GutterLook& Gutter() const { return gutter_; }

    // Bookmarks 0..9 (Ctrl+Shift+digit sets, Ctrl+digit goes).
    void SetBookmark(int n);
    void GotoBookmark(int n);

    // Removes the pane's own binding of a key that a menu item holds, so the
    // menu item receives it.
    void ReleaseKey(int qtKey);

    // ---- marks drawn over the text: differences and spelling (TextEditorMarks.cpp)
    // Lines and columns count the document's lines and characters, as Caret() does.
    // Marks move with the text as it is edited and go with ClearMarks or a new document.
    enum class Mark {
        Inserted,    // a line only this side has (line background)
        Deleted,     // a line only the other side has, shown where it was (line background)
        Changed,     // a line both sides have in another form (line background)
        ChangedPart, // the words or characters that differ inside a changed line (box)
        Misspelt,    // a word the dictionaries do not know (squiggle)
    };
    void MarkLines(Mark kind, int first, int count);
    void MarkText(Mark kind, int line, int column, int length);
    void ClearMarks(Mark kind);
    void ClearMarks(Mark kind, int firstLine, int lineCount);
    bool HasMark(Mark kind, int line, int column) const;
    // Line i exactly as the pane holds it, whatever characters it has, without its break.
    QString LineText(int i) const;
    // The lines on screen, and scrolling so that `line` is the first of them.
    int FirstVisibleLine() const;
    int VisibleLineCount() const;
    void ScrollToLine(int line);
    // The pane's own context menu, shown after the items modules add for the
    // character clicked (see ContextMenuOpening).
    void SetContextMenu(QMenu* menu);
    // ---- one undo step over several writes (TextEditorWholeText.cpp)
    // While a step is open, SetWholeText, PutLine, ReplaceLine and AddLine are
    // recorded for undo, all together as one step, instead of emptying the history.
    // Steps nest; the outermost one ends the undo step.
    class UndoStep {
    public:
        explicit UndoStep(TextEditor* e);
        ~UndoStep();
        UndoStep(const UndoStep&) = delete;
        UndoStep& operator=(const UndoStep&) = delete;

    private:
        TextEditor* e_;
    };

    // ---- insertions, HTML tools, templates: whole-text edits the user can undo
    // Replaces the whole text (CR LF between lines) as one undoable step that
    // marks the document modified; the caret goes to the start. A text equal to
    // the current one changes nothing and adds no step.
    void ReplaceWholeText(const std::string& text);
    // ---- search and replace
    // Offsets here count characters of the pane's text, line breaks as the pane
    // holds them (one character each for CR and LF).
    // The whole text as Windows-1251 bytes with the pane's own line breaks, one
    // byte per character, so an offset into it is an offset into the pane. A
    // character with no byte is a NUL there, which nothing typed can match.
    std::string SearchText() const;
    // The selection's fixed end and its moving end (equal when nothing is selected).
    void SelectionOffsets(std::size_t& anchor, std::size_t& caret) const;
    // Selects [anchor, caret) (either order) and scrolls the caret into view.
    void SetSelectionOffsets(std::size_t anchor, std::size_t caret);
    // Characters [from, to) become `bytes` (Windows-1251, line breaks taken as they
    // are) as one undo step, marking the document modified. Refuses, changing
    // nothing, when the range holds a character with no Windows-1251 byte, which the
    // rewrite would lose.
    bool ReplaceRange(std::size_t from, std::size_t to, const std::string& bytes);
    // ---- a macro script's run as one undo step (TextEditorUndo.cpp)
    // Every recorded edit between the two calls is taken back by one undo; the
    // calls nest.
    void BeginUndoGroup();
    void EndUndoGroup();
    // Line i replaced by `text` (Windows-1251; breaks in it make more lines) as a
    // recorded edit that marks the document modified, unlike PutLine.
    void ReplaceLineRecorded(int i, const std::string& text);
    // ---- export and printing
    // The text as the widget holds it (UTF-8), the style number of each of its
    // bytes and the look of every style in use, for the HTML and RTF writers;
    // the title is left to the caller.
    StyledText StyledContents() const;
    // Printing puts the highlighting colours on white paper when all of them are
    // dark enough to read there, and black on white otherwise (a light-on-dark
    // scheme, say).
    void PreparePrinting();

    // The edits QScintilla offers as slots, bracketed like the pane's own.
    void undo() override;
    void redo() override;
    void cut() override;
    void paste() override;
    void removeSelectedText() override;
    void insert(const QString& text) override;

signals:
    void ModifiedChanged(bool modified);
    // Around every user edit (a key, a drop, an editing operation): a second view
    // brings itself up to date before one starts and takes it over when it is done.
    void EditStarting();
    void EditDone();
    void StatusChanged(); // caret moved, selection or mode changed
    // Any change to the text, the user's or a command's.
    void TextChanged();
    // The lines on screen changed (scrolled, resized, folded).
    void ViewMoved();
    // The pane's context menu is about to show for the character at (line, column):
    // a module may add its own items to `menu` first.
    void ContextMenuOpening(QMenu* menu, int line, int column);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    // Plain text: a double click selects the whole run of non-blank characters.
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    // Files dropped from a file manager are not text to insert: they are refused.
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Emits EditStarting now and EditDone when it goes out of scope.
    class EditBracket {
    public:
        explicit EditBracket(TextEditor* e) : e_(e) { emit e_->EditStarting(); }
        ~EditBracket() { emit e_->EditDone(); }
        EditBracket(const EditBracket&) = delete;
        EditBracket& operator=(const EditBracket&) = delete;

    private:
        TextEditor* e_;
    };
    // Plain text's word moves (Ctrl with the arrows, Backspace and Delete): true when
    // the key was one of them and has been handled.
    bool PlainWordKey(QKeyEvent* e);
    // A column (rectangular) selection: its pieces, top to bottom, joined by LF, and
    // their replacement by as many lines, each where its piece stood (one undo step);
    // a text with another number of lines is refused, changing nothing.
    bool ColumnSelection() const;
    std::string ColumnSelectedUtf8() const;
    void ReplaceColumnSelection(const std::string& text);
    // Where a word move from `pos` ends, backwards (direction < 0) or forwards.
    long PlainWordEdge(long pos, int direction) const;
    // The position `chars` characters after `pos` (the end of the text at most).
    long AdvanceChars(long pos, std::size_t chars) const;
    void OnModified(int pos, int type, const char* text, int len, int added, int line, int, int, int, int);
    // Runs a programmatic change that is neither recorded for undo nor counts as an edit.
    template <class F> void Silently(F&& change);
    void RunSilently(const std::function<void()>& change); // Silently, for the pane's other files
    void EmptyUndo();
    int LineStart(int line) const;
    long Send(unsigned int msg, long w = 0, long l = 0) const;
    // The widget's whole text in place (no copy); valid until the text changes.
    std::string_view Contents() const;
    CaretPlace PlaceOf(long pos) const;
    long PositionOf(CaretPlace p) const;
    int LineEndPos(int line) const;
    std::string ToEditor(const std::string& bytes) const; // CR LF/CR/LF -> document break, UTF-8
    // The same a piece at a time: `take(utf8)` for each converted piece, in order.
    template <class F> void ForEachEditorPiece(std::string_view bytes, F&& take) const;
    // Room for the bytes that turning the breaks of `utf8` (the whole text or a
    // part of it) into CR LF adds.
    std::size_t CrLfGrowth(std::string_view utf8) const;
    // Appends the pieces at the end of the widget's text, neither recorded for
    // undo nor counted as an edit.
    void AppendPiecesSilently(const PieceSource& next);
    void BlockIndent(bool indent);
    void ApplyLook();
    // The settings the widget keeps with each document rather than with the view
    // (code page, tabs, line-break mode), set again whenever the pane takes a new one.
    void ApplyDocumentSettings();
    // Highlighting asked for on a document without style storage: the text, the
    // modified flag and the caret move to a document with it; undo history and
    // bookmarks do not.
    void MoveToStyledDocument();
    void UpdateGutterWidth();
    void SetUpMarks(); // the marks' look and the signals behind TextChanged and ViewMoved

    bool noLines_ = true;
    bool modified_ = false;
    int undoStep_ = 0; // open UndoSteps
    unsigned long long changeCount_ = 0;
    bool linesCheckQueued_ = false;
    bool silent_ = false;
    int updateLock_ = 0;
    LineBreak lineBreak_ = LineBreak::CRLF;
    int bookmarkMarker_[10] = {};
    int bookmarkHandle_[10];
    int syntax_ = 0;
    QFont font_;
    QColor textColor_{Qt::black};
    QColor paper_;
    GutterLook gutter_;
    QMenu* contextMenu_ = nullptr;
};

} // namespace bq
