#pragma once
// One editor pane: QScintilla set up the way the program's panes work, plus the
// editor operations that every text command uses to read and write the text.
//
// Commands see the text as lines of Windows-1251 bytes. The widget holds UTF-8;
// conversion happens here and nowhere else. A document with no lines at all
// (after New or "Очистить") differs from one with a single empty line; the widget
// cannot tell them apart, so the pane keeps that fact itself.
#include "core/formats/DocumentText.h"

#include <Qsci/qsciscintilla.h>
#include <string>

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
    void PutLine(int i, const std::string& text);    // not in the undo history
    void AddLine(const std::string& text);           // not in the undo history
    std::string WholeText() const;                   // every line followed by CR LF
    void SetWholeText(const std::string& text);      // clears undo and redo, caret to start
    void BeginUpdate();
    void EndUpdate();
    int UpdateLockCount() const { return updateLock_; }
    bool Modified() const { return modified_; }
    void SetModified(bool flag);
    void InsertAtCaret(const std::string& text);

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

signals:
    void ModifiedChanged(bool modified);
    void StatusChanged(); // caret moved, selection or mode changed

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void OnModified(int pos, int type, const char* text, int len, int added, int line, int, int, int, int);
    // Runs a programmatic change that is neither recorded for undo nor counts as an edit.
    template <class F> void Silently(F&& change);
    void EmptyUndo();
    int LineStart(int line) const;
    int LineEndPos(int line) const;
    std::string ToEditor(const std::string& bytes) const; // CR LF/CR/LF -> document break, UTF-8
    void BlockIndent(bool indent);
    void ApplyLook();
    void UpdateGutterWidth();

    bool noLines_ = true;
    bool modified_ = false;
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
};

} // namespace bq
