#pragma once
// One editor pane, and the only door to its text. Commands, plugins, the
// compare view, the typing helpers, printing and tests use these operations;
// the widget that shows the text is held privately (EditorWidget) and only the
// editor's own files speak to it. Each operation is one a script can call as it
// stands: plain values in, plain values out.
//
// Commands address the document's real lines and columns (characters from 0);
// turning them into the widget's positions is the editor's business. The lines
// shown on screen differ from them for very long lines: such a line is shown in
// pieces, cut by break characters the document does not use (TextEditorPieces.cpp),
// which no command, copy, save or recovery copy ever sees.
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

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QMenu;
class QsciPrinter;

namespace bq {

class EditorWidget;
class PaneMirror;

class TextEditor : public QFrame {
    Q_OBJECT
public:
    explicit TextEditor(QWidget* parent = nullptr);
    ~TextEditor() override;

    // ---- very long lines, shown in pieces (TextEditorPieces.cpp)
    // A line longer than the limit (bytes) is shown as pieces of about that
    // length, each continuation marked in the gutter; a piece typed past twice
    // the limit is cut again. The default is chosen so that a keystroke in a full
    // piece costs what one in a short line does.
    static constexpr long kDefaultPieceLimit = 256;
    void SetPieceLimit(long bytes);
    long PieceLimit() const { return pieceLimit_; }
    // The lines on screen, pieces counted one by one (LineCount counts real lines).
    int ShownLineCount() const;

    // ---- text operations (TextEditorText.cpp)
    std::string SelectedText() const;                // lines joined by CR LF
    void ReplaceSelection(const std::string& text);  // one undo step, marks modified
    int LineCount() const;
    std::string GetLine(int i) const;
    void PutLine(int i, const std::string& text);    // in the undo history only inside an UndoStep
    void AddLine(const std::string& text);           // in the undo history only inside an UndoStep
    std::string WholeText() const;                   // every line followed by CR LF
    void SetWholeText(const std::string& text);      // one undo step, caret to start
    void InsertAtCaret(const std::string& text);
    // Several lines in place of line i (plugin results), none holding a break;
    // recorded for undo only inside an UndoStep, as PutLine is; the lines after it move down.
    void ReplaceLine(int i, const std::vector<std::string>& lines);
    // Replaces the whole text (CR LF between lines) as one undoable step that
    // marks the document modified; the caret goes to the start. A text equal to
    // the current one changes nothing and adds no step. (TextEditorWholeText.cpp)
    void ReplaceWholeText(const std::string& text);
    // Empties the pane completely: text, bookmarks and undo history.
    void ClearAll();
    bool NoLines() const { return noLines_; }

    // ---- the modified flag, undo grouping and the repaint lock (TextEditor.cpp)
    bool Modified() const { return modified_; }
    void SetModified(bool flag);
    void BeginUpdate();
    void EndUpdate();
    int UpdateLockCount() const { return updateLock_; }
    // False while the repaint lock holds.
    bool Repaints() const;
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
    // Every recorded edit made between the two is one undo step; the calls nest
    // (a macro script's run is one such group).
    void BeginUndoGroup();
    void EndUndoGroup();

    // ---- the text as the pane shows it (Unicode, the pane's own line breaks),
    // for what works on characters rather than Windows-1251 bytes
    QString ShownText() const;
    QString ShownSelection() const;
    // Puts `text` in at the caret as typing or pasting does: the selection is
    // replaced, one undo step, any character (with a Windows-1251 byte or not).
    void TypeText(const QString& text);

    // ---- the Edit menu's operations, on the pane's own selection and clipboard
    void Undo();
    void Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    void Cut();
    void Copy();
    void Paste();
    void DeleteSelection();
    void SelectAll();
    bool HasSelection() const;
    bool ReadOnly() const;
    void SetReadOnly(bool on);

    // ---- caret and selection, as line and column (TextEditorCaret.cpp)
    struct CaretPlace {
        int line = 0;
        int column = 0;
        bool operator==(const CaretPlace&) const = default;
    };
    CaretPlace Caret() const;
    // Puts the caret at `p`, or as near as the text allows; the selection goes.
    void PutCaret(CaretPlace p);
    // Scrolls the view so that the caret shows.
    void ScrollToCaret();
    // Selects from `anchor` to `caret` (either order) and scrolls the caret into view.
    void Select(CaretPlace anchor, CaretPlace caret);
    // Selects the rectangle between two corners (columns on the screen, from 0).
    void SelectColumn(CaretPlace anchor, CaretPlace caret);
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
    // Where the caret stood when the pane last lost the keyboard focus.
    CaretPlace CaretAtFocusLoss() const { return caretAtFocusLoss_; }
    // True when the selection is a rectangular (column) one.
    bool ColumnSelection() const;
    // The surface the text is drawn on, which takes the mouse and drops, and
    // where a place of the text stands on it (pixels, the character's top left).
    QWidget* View() const;
    QPoint PointOf(CaretPlace p) const;

    // ---- what the typing helpers (auto-correct, completion) need
    // The caret's line up to the caret.
    QString LineBeforeCaret() const;
    // Replaces `typed`, the text right before the caret, with `text` as one undo
    // step; the caret ends after it.
    void ReplaceBeforeCaret(const QString& typed, const QString& text);
    // Shows a list to choose from at the caret; typing one of `fillUps` ends it
    // (ChoiceMade tells the choice).
    void ShowChoiceList(int id, const QStringList& items, const char* fillUps);
    bool ChoiceListShown() const;
    void HideChoiceList();
    // `filter` sees the pane's key presses first (QObject::eventFilter), and may
    // take them.
    void WatchKeys(QObject* filter);
    void UnwatchKeys(QObject* filter);

    // ---- a second view of the same document (TextEditorMirror.cpp)
    // Keeps the two panes in step edit by edit while `active()` says so: each
    // recorded edit of one is repeated on the other once it is done, whatever
    // the document's length; when anything else changed either pane since they
    // were last equal, the other first takes the whole text.
    static void KeepInStep(TextEditor* a, TextEditor* b, std::function<bool()> active);
    // Takes over an edit still pending between the panes now (before a command
    // reads both).
    void CatchUp();
    // The other pane's text exactly, whatever characters it holds: undo and redo
    // emptied, caret at the start, the modified flag left alone.
    void TakeTextFrom(const TextEditor& other);

    // ---- document level (TextEditorLoading.cpp)
    // Replaces the text with a document read from disk: no undo history, caret at
    // the start, the document's line-break style taken over. Leaves the modified flag.
    void LoadDocument(const EditorText& doc);
    // The file bytes of the current text, every line followed by the document's break.
    std::string DocumentBytes() const;
    LineBreak DocumentLineBreak() const { return lineBreak_; }
    void SetDocumentLineBreak(LineBreak style);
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

    // ---- search and replace (TextEditorSearch.cpp)
    // Offsets here count characters of the pane's text, line breaks as the pane
    // holds them (one character each for CR and LF).
    // The whole text as Windows-1251 bytes with the pane's own line breaks, one
    // byte per character, so an offset into it is an offset into the pane. A
    // character with no byte is a NUL there, which nothing typed can match.
    std::string SearchText() const;
    // Line i as SearchText sees it: one byte per character.
    std::string SearchLine(int i) const;
    // The selection's fixed end and its moving end (equal when nothing is selected).
    void SelectionOffsets(std::size_t& anchor, std::size_t& caret) const;
    // Selects [anchor, caret) (either order) and scrolls the caret into view.
    void SetSelectionOffsets(std::size_t anchor, std::size_t caret);
    // Characters [from, to) become `bytes` (Windows-1251, line breaks taken as they
    // are) as one undo step, marking the document modified. Refuses, changing
    // nothing, when the range holds a character with no Windows-1251 byte, which the
    // rewrite would lose.
    bool ReplaceRange(std::size_t from, std::size_t to, const std::string& bytes);

    // ---- look: kept across syntax changes (TextEditorLook.cpp)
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
    // The gutter numbers' font and the gutter's colour, as the pane draws them,
    // and the width of its two strips (0 when hidden), in pixels.
    QFont GutterFont() const;
    void SetGutterFont(const QFont& font);
    QColor GutterBackground() const;
    int LineNumbersWidth() const;
    int BookmarkStripWidth() const;
    // The colour the highlighter gives style number `style`.
    QColor StyleColor(int style) const;
    // The gutter's numbers font and colour, and its settings, taken from `other`.
    void TakeGutterLookFrom(const TextEditor& other);
    // How a pane reads as rectangular or line selection mode, overwrite and the
    // like, for the status bar.
    enum class SelectionMode { Stream, Column, Lines };
    SelectionMode CurrentSelectionMode() const;
    bool Overwrite() const;

    // ---- bookmarks 0..9 (Ctrl+Shift+digit sets, Ctrl+digit goes) and keys (TextEditorKeys.cpp)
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
    void ClearMarkedText(Mark kind, int line, int column, int length); // text marks only
    bool HasMark(Mark kind, int line, int column) const;
    // Line i exactly as the pane holds it, whatever characters it has, without its break.
    QString LineText(int i) const;
    // The characters [fromColumn, fromColumn + columns) of line i, as LineText.
    QString LineText(int i, int fromColumn, int columns) const;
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

    // ---- a macro script's run as one undo step, and whole-text writes that hold
    // the text they replaced themselves (TextEditorUndo.cpp)
    // Line i replaced by `text` (Windows-1251; breaks in it make more lines) as a
    // recorded edit that marks the document modified, unlike PutLine.
    void ReplaceLineRecorded(int i, const std::string& text);
    // ---- the text as the widget stores it, for the recovery copy (TextEditorRecovery.cpp)
    // Counts every change to the text, recorded or not: whoever keeps a copy of
    // the text (the recovery copy, a second view, a script run, the difference
    // marks) tells from it whether anything touched the text since.
    unsigned long long ChangeCount() const { return changeCount_; }
    // The stored text's length in bytes (UTF-8, the pane's own line breaks), and
    // its bytes [from, from + n) cut at its end, valid until the text changes.
    std::size_t StoredLength() const;
    std::string_view StoredBytes(std::size_t from, std::size_t n) const;

    // ---- export and printing (TextEditorStyles.cpp)
    // The text as the widget holds it (UTF-8), the style number of each of its
    // bytes and the look of every style in use, for the HTML and RTF writers;
    // the title is left to the caller.
    StyledText StyledContents() const;
    // Printing puts the highlighting colours on white paper when all of them are
    // dark enough to read there, and black on white otherwise (a light-on-dark
    // scheme, say).
    void PreparePrinting();
    // Lays the text out on `printer`'s pages, long lines wrapped at words, and
    // prints them a page at a time (the printer's page range, page order and
    // copies). After each page `goOn(share of the job done, 0..1)` says whether to
    // go on; a job it stops is Stopped, with the pages made so far on the printer.
    enum class PrintResult { Printed, Failed, Stopped };
    PrintResult PrintOn(QsciPrinter& printer, const std::function<bool(double)>& goOn = {});

signals:
    void ModifiedChanged(bool modified);
    void StatusChanged(); // caret moved, selection or mode changed
    // The text changed (any change: typed, a command, a load); the line count
    // may have changed too.
    void TextChanged();
    void LinesChanged();
    // A character the user typed went in (a Unicode code point).
    void CharacterTyped(int ch);
    // An entry of ShowChoiceList's list `id` was chosen.
    void ChoiceMade(int id, const QString& text);
    // The lines on screen changed (scrolled, resized, folded).
    void ViewMoved();
    // A change to the stored text is about to be made at byte `pos`: `length`
    // bytes inserted (`text`, valid only during the call) or deleted. Told for
    // every edit but the pane's own silent writes, after ChangeCount counted it.
    void StoredTextChanging(qint64 pos, bool insert, const char* text, qint64 length);
    // The pane's context menu is about to show for the character at (line, column):
    // a module may add its own items to `menu` first.
    void ContextMenuOpening(QMenu* menu, int line, int column);

protected:
    void focusOutEvent(QFocusEvent* e) override;
    // Keys sent to the pane itself go to the widget, as if it had the focus.
    bool event(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class EditorWidget;
    friend class PaneMirror;
    // Emits the edit notices of a user edit: a second view brings itself up to
    // date before one starts and takes it over when it is done.
    class EditBracket {
    public:
        explicit EditBracket(TextEditor* e);
        ~EditBracket();
        EditBracket(const EditBracket&) = delete;
        EditBracket& operator=(const EditBracket&) = delete;

    private:
        TextEditor* e_;
    };
    // The keys the widget hands over before its own: true when handled.
    bool HandleKey(QKeyEvent* e);
    // Plain text: a double click selects the whole run of non-blank characters.
    void WidenDoubleClick(QMouseEvent* e);
    // Plain text's word moves (Ctrl with the arrows, Backspace and Delete): true when
    // the key was one of them and has been handled.
    bool PlainWordKey(QKeyEvent* e);
    void BlockIndent(bool indent);
    // A column (rectangular) selection: its pieces, top to bottom, joined by LF, and
    // their replacement by as many lines, each where its piece stood (one undo step);
    // a text with another number of lines is refused, changing nothing.
    std::string ColumnSelectedUtf8() const;
    void ReplaceColumnSelection(const std::string& text);
    // Where a word move from `pos` ends, backwards (direction < 0) or forwards.
    long PlainWordEdge(long pos, int direction) const;
    // The position `chars` characters after `pos` (the end of the text at most).
    long AdvanceChars(long pos, std::size_t chars) const;
    // The widget's notice of a change about to be made (or, for an undone or
    // redone insertion, just made).
    void OnModified(int pos, int type, const char* text, int len, int added, int line, int, int, int token, int);
    // Tells the change to whoever follows the text: `real` bytes of the document
    // at `stored`, `text` an insertion's bytes when known; `made` when it is already in.
    void ReportChange(int type, long stored, bool insert, const char* text, long real, bool made);
    // True when the change about to be made (`type`, told before it happens)
    // inserts or deletes text and the pane records it for undo, as the user's
    // edits are; the pane's own whole-text and per-line writes are not.
    bool IsRecordedEdit(int type) const;
    // Repeats on this pane an edit of another pane (position and length in the
    // widget's bytes, `text` the inserted bytes) when the two texts were equal
    // before it: not recorded for undo, the undo history emptied as a whole-text
    // write would, the "no lines" state taken from `noLines`.
    void RepeatEdit(long pos, bool insert, const char* text, long length, bool noLines);
    // Runs a programmatic change that is neither recorded for undo nor counts as an edit.
    template <class F> void Silently(F&& change);
    void RunSilently(const std::function<void()>& change); // Silently, for the pane's other files
    void EmptyUndo();
    // A whole-text write made outside any undo group keeps the text it replaced
    // here rather than in the widget's undo history, which would hold both the
    // old and the new text. The widget records a marker in its place (the key is
    // its token); undoing or redoing it swaps the text held with the pane's text
    // from `from` (a document position) to the end.
    struct HeldText {
        long from = 0;
        std::string text;
        bool noLines = false;
        bool undone = false; // holds the text an undo took out, for redo
    };
    bool CanHoldReplacedText() const;
    void HoldReplacedText(HeldText held);
    void SwapHeldTexts(); // those whose markers the last undo or redo passed
    void DropUndoneHeldTexts(); // a new edit ends what could be redone
    // The other view of a split takes this pane's whole text after a silent change
    // that counts as the user's edit (from `from` on).
    void MirrorWholeText(long from);
    int LineStart(int line) const;
    // The widget's message `msg`; the one call through which the editor's
    // files speak to the widget.
    long Send(unsigned int msg, long w = 0, long l = 0) const;
    template <class... A> long SendScintilla(unsigned int msg, A... args) const;
    // The document's whole text (UTF-8, the document's breaks): the widget's
    // buffer in place, or a copy without piece breaks while there are any;
    // valid until the text changes.
    std::string_view Contents() const;
    // The text of widget range [from, from + length) without piece breaks: in
    // place, or a copy valid until the next call; valid until the text changes.
    std::string_view Range(long from, long length) const;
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
    void AppendPiecesSilently(const PieceSource& next); // long lines cut as they come
    class LoadCutter;
    // Appends the texts that `produce` hands to its argument, with their long
    // lines cut into pieces as they come.
    void AppendCut(const std::function<void(const std::function<void(std::string_view)>&)>& produce);
    // Silently replaces the widget's text from document position `from` to the end
    // with what `produce` appends (cut into pieces as it comes); `size` is the
    // length of the whole new text, for sizing the buffer once.
    void RewriteFrom(long from, std::size_t size,
                     const std::function<void(const std::function<void(std::string_view)>&)>& produce);
    void SetUpWidget();
    void SetUpKeys();
    void ApplyLook();
    // The settings the widget keeps with each document rather than with the view
    // (code page, tabs, line-break mode), set again whenever the pane takes a new one.
    void ApplyDocumentSettings();
    // Highlighting asked for on a document without style storage: the text, the
    // modified flag and the caret move to a document with it; undo history and
    // bookmarks do not.
    void MoveToStyledDocument();
    void UpdateGutterWidth();
    void SetUpMarks(); // the marks' look and the signal behind ViewMoved
    void SetTextMark(Mark kind, int line, int column, int length, bool on);

    // ---- pieces of very long lines (TextEditorPieces.cpp)
    // The widget holds the text with a piece break (softBreak_: CR in CR LF and
    // LF documents, LF in CR ones) wherever a long line is cut; soft_ holds their
    // widget positions, in order. "Stored" positions count the text without them.
    char SoftBreak() const { return lineBreak_ == LineBreak::CR ? '\n' : '\r'; }
    bool HasPieces() const { return !soft_.empty(); }
    long SoftBefore(long pos) const; // piece breaks at positions < pos
    bool IsSoftAt(long pos) const;
    long StoredPos(long pos) const;
    long WidgetPos(long stored) const; // before a piece break standing there
    // The real line of widget line `shown`, and the first widget line of real line `line`.
    int RealLineOf(long shown) const;
    long FirstShownLine(int line) const;
    // The real characters in widget range [from, to), and the widget position
    // `chars` real characters after `from` (at most `limit`).
    std::size_t RealChars(long from, long to) const;
    long AdvanceReal(long from, long limit, std::size_t chars) const;
    long RetreatReal(long from, long limit, std::size_t chars) const; // back, down to limit
    // Keeps soft_ in step with a change the widget is about to make; the count of
    // piece breaks the change inserts or deletes. `filtered` gets an insertion's
    // text without them when it has any.
    long TrackInsert(long pos, const char* text, long length, std::string& filtered);
    long TrackInserted(long pos, std::string_view inserted, std::string& filtered); // already in, soft_ moved
    long AddPieceBreaks(long pos, std::string_view text, int next, std::string& filtered);
    long TrackDelete(long pos, long length);
    // Cuts lines grown too long and drops piece breaks left where they no longer
    // cut a line, around the text changed since the last time (or the whole text).
    void NotePieceChange(long from, long to);
    void RecutPieces();
    void CutWholeText();
    // Takes every piece break out (and the undo history with them); false when there were none.
    bool DropAllPieces();
    // Undo and redo step over changes that only moved piece breaks.
    void UndoRealStep(bool redo);
    // Backspace or Delete next to a piece break reaches the character beyond it.
    bool PieceKey(QKeyEvent* e);
    // The gutter's numbers and continuation marks while the text has pieces.
    void UpdatePieceGutter();
    // The widget's raw bytes [from, from + length), piece breaks included.
    std::string_view RawRange(long from, long length) const;

    EditorWidget* w_;
    PaneMirror* mirror_ = nullptr; // shared with the other pane of a split view
    std::vector<long> soft_;       // widget positions of the piece breaks
    long pieceLimit_ = kDefaultPieceLimit;
    long pieceFrom_ = -1, pieceTo_ = -1; // widget range changed since the last recut
    bool recutQueued_ = false;
    bool recutting_ = false;
    long realChanges_ = 0;         // real (not piece-break) changes seen, for undo
    bool pieceGutter_ = false;     // the gutter shows real numbers as text
    mutable std::string stripped_; // Contents() without piece breaks
    mutable unsigned long long strippedAt_ = ~0ULL;
    mutable std::string rangeScratch_;
    // The characters of a real line before the start of one of its widget lines,
    // so that the caret's column in a long line is counted from its piece.
    mutable long columnLineStart_ = -1;
    mutable std::size_t columnCharsBefore_ = 0;
    bool noLines_ = true;
    bool modified_ = false;
    int undoStep_ = 0; // open UndoSteps
    int undoGroups_ = 0; // open undo groups (UndoSteps among them)
    std::map<int, HeldText> held_; // by marker token
    int nextHeldToken_ = 1;
    std::vector<int> swapsDue_; // markers passed by the undo or redo under way
    // The keys bound to undo and redo, taken off the widget so that both go
    // through UndoRealStep: (key, redo).
    std::vector<std::pair<int, bool>> undoKeys_;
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
    CaretPlace caretAtFocusLoss_;
    QMenu* contextMenu_ = nullptr;
};

} // namespace bq
