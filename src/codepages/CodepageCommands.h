#pragma once
// The commands of the "Кодировки" menu: every direct conversion between two code
// pages, the coding window, and the two detectors. Each conversion works on the
// whole text of the main editor (WholeText in, SetWholeText out): the undo and
// redo histories go, the caret goes to the start, the modified flag stays as it was.
#include "core/codepages/Converters.h"

#include <QObject>
#include <QString>
#include <vector>

class QAction;

namespace bq {

class CommandHost;
class TextEditor;

// A menu item and the converter it runs.
struct ConverterItemEntry {
    QString name; // "WinToKoi", "Letters17", "AnsiToMac", ...
    Converter converter;
};

// Every converter item of the menu, in menu order (Base64 is not a code page converter).
const std::vector<ConverterItemEntry>& ConverterItems();

// The menu item that runs a converter; nullptr for a converter without one (Cp866ToIso).
QAction* ConverterItem(const CommandHost& host, Converter c);

// Runs a converter over a pane's whole text.
void ConvertWholeText(TextEditor* editor, Converter c);

class TCodepageCommands : public QObject {
    Q_OBJECT
public:
    explicit TCodepageCommands(CommandHost& host);

    // The handler of every converter item.
    void ConvertClick(Converter c);

public slots:
    void N77Click(); // "Перекодировка": the coding window, modally
    void N58Click(); // "Определить кодировку"
    // "Определить кодировку (точно)": the third detector's verdict, its confidence
    // and the alternatives in a box; OK converts the text to Windows-1251.
    void DetectExactClick();
    // Open with AutoCode on: the third detector when it is sure of an 8-bit page,
    // the letter-frequency detector otherwise.
    void DetectOnOpen();
    // The letter-frequency detector over the main editor's whole text: rewrites the
    // text and puts its verdict into the caption. Also run by Open when AutoCode is on.
    void DetectByLetterFrequency();
    // Base64 ("Дополнительно"): the whole text encoded or decoded; the document's
    // modified flag stays as it was.
    void Base641Click();
    void Base642Click();

private:
    // A UTF-8 or UTF-16 document: says so and is true; the detectors then change nothing.
    bool RefuseUnicodeDocument();

    CommandHost& host_;
};

// Connects the items of the "Кодировки" menu and the Open command's detector.
void InstallCodepageCommands(CommandHost& host);

} // namespace bq
