/*
 * Prints the general help, the help of one command and the version, and works out what a shell may
 * offer for a half-typed command line. Help and completion both draw on the command table.
 * Completion has no description of its own: it parses the synopsis text shown to the user, so the
 * brackets, capitals and bars written there decide which options take values and what each
 * argument place offers.
 */
#include "cli/Help.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace bq::cli {

namespace {

// The right column starts at 46: two blanks, then the left text padded to 44. A left text of 44
// characters or more leaves no gap, so the right one moves to the next line, at the same column.
void Column(std::ostream& out, const std::string& left, const char* right) {
    out << "  " << left;
    if (left.size() < 44) out << std::string(44 - left.size(), ' ');
    else out << "\n" << std::string(46, ' ');
    out << right << "\n";
}

// The commands' summaries in Russian, for the help in a Russian locale and the
// Russian manual page (the test of the manual pages checks that none is missing).
const struct {
    const char* name;
    const char* summary;
} kRussian[] = {
    {"amount", "сумма прописью: рубли, доллары или евро"},
    {"base64", "кодирование и декодирование Base64"},
    {"case", "регистр букв: прописные, строчные, инверсия, как в заголовке"},
    {"compare", "сходство двух текстов (метод 1 или 2), в процентах"},
    {"convert", "один конвертер по его имени: WinToKoi, AnsiToIbm, Cp866ToIso, RecodeLetters:17, ..."},
    {"decrypt", "расшифровка ключом из файла F"},
    {"detect", "определение кодировки; --apply исправляет текст, --best печатает КОДИРОВКА ДОСТОВЕРНОСТЬ"},
    {"diff", "различия двух файлов в едином формате (unified diff)"},
    {"encrypt", "шифрование ключом из файла F"},
    {"formula", "вычисление формулы"},
    {"layout", "текст, набранный не в той раскладке клавиатуры"},
    {"macros", "подстановка макросов шаблона"},
    {"recode", "перекодировка между кодовыми страницами"},
    {"script", "выполнение макро-скрипта на JavaScript над текстом"},
    {"spell", "проверка орфографии: слова с ошибками, их строки и столбцы"},
    {"strip-tags", "удаление тегов HTML"},
    {"translit", "транслитерация"},
    {"uscommas", "число в американском формате с запятыми"},
    {"words", "число прописью"},
    {"zup", "сжатие и распаковка документа .zup"},
};

} // namespace

// Null for a name that is not in the table; Summary then falls back to the command's own text.
const char* RussianSummary(const std::string& name) {
    for (const auto& r : kRussian)
        if (name == r.name) return r.summary;
    return nullptr;
}

namespace {

const char* Summary(const Command& c, bool russian) {
    const char* ru = russian ? RussianSummary(c.name) : nullptr;
    return ru ? ru : c.summary;
}

// Empty pieces are dropped, so doubled separators make no empty tokens.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> out;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, by))
        if (!piece.empty()) out.push_back(piece);
    return out;
}

} // namespace

bool RussianLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // The first variable that is set and not empty decides alone: LC_ALL=C gives English even
        // with LANG=ru_RU.UTF-8.
        if (v && *v) return std::strncmp(v, "ru", 2) == 0;
    }
    return false;
}

void PrintHelp(std::ostream& out, bool russian) {
    if (russian)
        out << "Использование: brisquill-tool [--utf8] КОМАНДА [АРГУМЕНТЫ] [ФАЙЛ]\n"
               "Читает ФАЙЛ (или стандартный ввод) как байты Windows-1251 и пишет результат в\n"
               "стандартный вывод; с --utf8 читает и пишет UTF-8. Код выхода 2 означает неверный ввод.\n"
               "brisquill-tool КОМАНДА --help описывает одну команду.\n\n"
               "Команды:\n";
    else
        out << "Usage: brisquill-tool [--utf8] COMMAND [ARGS] [FILE]\n"
               "Reads FILE (or standard input) as Windows-1251 bytes and writes the result to standard\n"
               "output. --utf8 reads and writes UTF-8 instead. Exit status 2 means bad input.\n"
               "brisquill-tool COMMAND --help describes one command.\n\n"
               "Commands:\n";
    // The synopsis is the same in both languages; only the summary changes.
    for (const auto& c : Commands()) Column(out, c.synopsis, Summary(c, russian));
}

void PrintCommandHelp(std::ostream& out, const Command& c, bool russian) {
    // A command with help of its own says all; the others show their synopsis.
    if (const char* text = CommandHelp(c.name)) {
        out << text;
        return;
    }
    out << (russian ? "Использование: brisquill-tool " : "Usage: brisquill-tool ") << c.synopsis
        << "\n"
        << Summary(c, russian) << "\n";
}

void PrintVersion(std::ostream& out) { out << "brisquill-tool (Brisquill QV) " << BRISQUILL_VERSION << "\n"; }

// The words are those after the program's name, the last one being the word under completion,
// possibly empty. "@file" in the answer stands for file names. Candidates are not filtered by what
// has been typed of the last word.
std::vector<std::string> CompletionWords(const std::vector<std::string>& words) {
    std::vector<std::string> out;
    // The command is the first word that is not an option.
    std::size_t at = 0;
    while (at + 1 < words.size() && words[at].rfind("--", 0) == 0) ++at;
    // No finished command word yet: for "--utf8 re" the loop stops at "re", the word being typed,
    // so the commands are offered. Past this point there are at least two words, which the look at
    // the previous word below relies on.
    if (at + 1 >= words.size()) {
        for (const auto& c : Commands()) out.push_back(c.name);
        for (const char* o : {"--utf8", "--help", "--version"}) out.push_back(o);
        return out;
    }
    const Command* command = nullptr;
    for (const auto& c : Commands())
        if (words[at] == c.name) command = &c;
    if (!command) return out;

    // The synopsis after the command's name: options ("[--apply]", "--key-file F",
    // the value a short capital placeholder), then the places of the arguments in order.
    std::vector<std::string> options, places, valued;
    const auto tokens = Split(command->synopsis, ' ');
    // Strips one opening bracket but all closing ones, since nested optional parts end together:
    // "[A [B]]" splits into "[A" and "[B]]", giving A and B.
    auto bare = [](std::string t) {
        if (!t.empty() && t.front() == '[') t.erase(0, 1);
        while (!t.empty() && t.back() == ']') t.pop_back();
        return t;
    };
    // Starts at 1, as token 0 is the command's name.
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const std::string& raw = tokens[i];
        const std::string t = bare(raw);
        if (t.rfind("--", 0) == 0) {
            options.push_back(t);
            // "[--locale NAME]" holds its value; "--key-file F" is followed by it.
            const bool open = raw.front() == '[' && raw.back() != ']';
            const std::string value = i + 1 < tokens.size() ? bare(tokens[i + 1]) : std::string();
            // Without brackets only a value of one or two characters that starts with a capital is
            // taken as the option's own; a longer word after it counts as an argument place.
            const bool shortCaps = !value.empty() && value.size() <= 2 &&
                                   std::isupper(static_cast<unsigned char>(value[0]));
            if (open || (raw.front() != '[' && shortCaps)) {
                // The " F" suffix is kept as a mark that the value is a file. "--key-file F" is
                // stored whole, "[--locale NAME]" as "--locale".
                valued.push_back(value == "F" ? t + " F" : t);
                // Steps over the value, which would otherwise be listed as an argument place and
                // shift the ones after it.
                ++i;
            }
        } else if (!t.empty()) {
            places.push_back(t);
        }
    }
    options.push_back("--help");
    auto takesValue = [&](const std::string& w) {
        for (const auto& v : valued)
            if (v == w || v == w + " F") return true;
        return false;
    };

    const std::string& previous = words[words.size() - 2];
    // Tested before the options and places, because the word after such an option is its value
    // whatever it looks like. A value that is not a file gets no suggestions.
    if (takesValue(previous)) {
        for (const auto& v : valued)
            if (v == previous + " F") return {"@file"};
        return {};
    }
    if (words.back().rfind("-", 0) == 0) return options;

    // Which argument place the last word stands in, options and their values skipped.
    std::size_t place = 0;
    // Stops short of the last word, so place is the number of arguments already complete. With
    // "--key-file k in" typed after the command and an empty last word, "k" is skipped, "in"
    // counts, and place is 1: the second one.
    for (std::size_t i = at + 1; i + 1 < words.size(); ++i) {
        if (words[i].rfind("--", 0) == 0) {
            if (takesValue(words[i])) ++i;
            continue;
        }
        ++place;
    }
    if (place >= places.size()) return out;
    const std::string& what = places[place];
    // Alternatives such as "a|b" are offered as they stand, then come the registered placeholders,
    // matched by exact name. File names are the last resort, for any place with FILE in it,
    // "FILE..." included.
    if (what.find('|') != std::string::npos) return Split(what, '|');
    for (const auto& p : Placeholders())
        if (what == p.name) return p.words();
    if (what.find("FILE") != std::string::npos || what == "IN" || what == "OUT") out.push_back("@file");
    return out;
}

} // namespace bq::cli
