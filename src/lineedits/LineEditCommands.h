#pragma once
// The line and character edits of the "&Текст" menu: "Добавление", "Замена",
// "Удаление" and "Сортировка". Each item's dialogs, write mode and function come
// from the command table of core/textops/LineEditTable.h; this class carries
// them out against the main editor.
#include <QObject>
#include <string>
#include <vector>

namespace bq {

class CommandHost;
class TextEditor;
struct LineEditCommand;
enum class LineEdit;

// N90 writes at most this many lines, and at most kMaxSequenceBytes of text, in
// one go: a range such as 0..2000000000 is refused with a message instead of
// freezing the program and exhausting memory.
inline constexpr long long kMaxSequenceLines = 1000000;
inline constexpr long long kMaxSequenceBytes = 64LL * 1024 * 1024;

class TextLineEditCommands : public QObject {
    Q_OBJECT
public:
    explicit TextLineEditCommands(CommandHost& host);

public slots:
    // "Добавление"
    void N62Click();
    void N63Click();
    void N76Click();
    void N90Click();
    void N94Click();
    // "Замена"
    void N80Click();
    // "Удаление"
    void N83Click();
    void N29Click();
    void DelSpaceExClick();
    void DelSpaceClick();
    // "Сортировка"
    void SortMnuClick();
    void SortEx1Click();
    void ReversMnuClick();

private:
    // Asks the command's dialogs in order; false when one is cancelled.
    static bool AskParameters(const LineEditCommand& command, std::vector<std::string>& answers);
    // Runs a table command: dialogs, then the write in its mode.
    void Run(LineEdit id);
    TextEditor* editor() const;
    CommandHost& host_;
};

// Connects the items of "Добавление", "Замена", "Удаление" and "Сортировка".
void InstallLineEditCommands(CommandHost& host);

} // namespace bq
