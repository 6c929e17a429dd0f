/*
 * Holds the captions, prompts and initial values of the questions asked before a line edit, and
 * finds them by the command's id. AskParameters shows the rows in order and returns the answers in
 * the same order, so moving a row changes which answer the command's function gets.
 */
#include "lineedits/LineEditDialogs.h"

namespace bq {

namespace {

constexpr const char* kAddPrompt = "Введите символы для добавления...";
constexpr const char* kSequence = "Добавление последовательности";

constexpr InputDialog kAddRight[] = {{"Добавление справа", kAddPrompt, ""}};
constexpr InputDialog kAddLeft[] = {{"Добавление слева", kAddPrompt, ""}};
constexpr InputDialog kFrame[] = {{"Обрамление текста", "Введите символы для обрамления слева", ""},
                                  {"Обрамление текста", "Введите символы для обрамления справа", ""}};
// Accepting all the initial values gives the template "file" and the numbers 0 to 10, which is
// eleven lines.
constexpr InputDialog kNumberedLines[] = {{kSequence, "Введите шаблон...", "file"},
                                          {kSequence, "Введите начальное значение...", "0"},
                                          {kSequence, "Введите конечное значение...", "10"}};
constexpr InputDialog kReplaceChars[] = {{"Замена символов", "Введите символы, которые заменяем...", ""},
                                         {"Замена символов", "Введите символы, на которые заменяем...", ""}};
constexpr InputDialog kDeleteChars[] = {{"Удаление символов", "Введите символы, которые удаляем...", ""}};
constexpr InputDialog kDeleteString[] = {{"Удаление строки", "Введите удаляемую строку...", ""}};

} // namespace

// The span refers to the constant arrays above, which live as long as the program, so callers may
// keep it.
std::span<const InputDialog> LineEditDialogs(LineEdit id) {
    switch (id) {
    case LineEdit::AddRight: return kAddRight;
    case LineEdit::AddLeft: return kAddLeft;
    case LineEdit::Frame: return kFrame;
    case LineEdit::NumberedLines: return kNumberedLines;
    case LineEdit::ReplaceChars: return kReplaceChars;
    case LineEdit::DeleteChars: return kDeleteChars;
    case LineEdit::DeleteString: return kDeleteString;
    // An empty span means no questions: AskParameters then succeeds without showing a dialog.
    default: return {};
    }
}

} // namespace bq
