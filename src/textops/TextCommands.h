#pragma once
// The text commands of the main window's "&Текст" menu and the Base64 items of
// "&Кодировки": letter case, keyboard layout, transliteration, encryption with
// a key, Base64 and the line and character edits ("Добавление", "Замена",
// "Удаление", "Сортировка"). The handlers read the editor, call the core text
// functions and write the result back in one of three ways:
//
//   selection   SelectedText() in, ReplaceSelection out: one undoable step that
//               marks the document modified, caret after the inserted text;
//   per line    GetLine/PutLine over the lines counted at the start: no undo
//               step, caret and selection stay where they were (line, column);
//   whole text  WholeText() in, SetWholeText out: undo and redo emptied, caret
//               at the start.

namespace bq {

class TMainForm;
class TextEditor;

// Holds the editor's repaint lock for one command: raised on construction,
// lowered exactly once when the command ends, whichever way it ends.
class EditorUpdateLock {
public:
    explicit EditorUpdateLock(TextEditor* editor);
    ~EditorUpdateLock();
    EditorUpdateLock(const EditorUpdateLock&) = delete;
    EditorUpdateLock& operator=(const EditorUpdateLock&) = delete;

private:
    TextEditor* editor_;
};

// Connects every item named above to its handler.
void InstallTextCommands(TMainForm* form);

} // namespace bq
