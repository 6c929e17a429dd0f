// Исправление раскладки по словам: в строке, набранной то в русской, то в
// латинской раскладке, каждое слово, похожее на набранное не в той раскладке,
// переводится в другую («Ghbdtn, vbh! Hello мир» → «Привет, мир! Hello мир»).
// Работает с выделенным текстом, а без выделения — со строкой, где стоит курсор.
//
// Слово считается набранным не в той раскладке, когда гласных своего алфавита в
// нём меньше трети букв, а в другой раскладке их не меньше трети.
var LATIN_VOWELS = "aeiouyAEIOUY";
var RUSSIAN_VOWELS = "аеёиоуыэюяАЕЁИОУЫЭЮЯ";

function vowelShare(word, vowels, letters) {
    var count = 0, total = 0;
    for (var i = 0; i < word.length; i++) {
        if (!letters.test(word[i])) continue;
        total++;
        if (vowels.indexOf(word[i]) >= 0) count++;
    }
    return total ? count / total : 0;
}

function repair(text) {
    // Латинские слова: буквы и знаки, на месте которых в русской раскладке буквы.
    text = text.replace(/[A-Za-z](?:[A-Za-z;'\[\]`,.<>{}:"~]*[A-Za-z])?/g, function (word) {
        var russian = bq.layoutToRussian(word);
        if (vowelShare(word, LATIN_VOWELS, /[A-Za-z]/) < 1 / 3 &&
            vowelShare(russian, RUSSIAN_VOWELS, /[А-яЁё]/) >= 1 / 3)
            return russian;
        return word;
    });
    return text.replace(/[А-яЁё]+/g, function (word) {
        var latin = bq.layoutToLatin(word);
        if (/^[A-Za-z]+$/.test(latin) && vowelShare(word, RUSSIAN_VOWELS, /[А-яЁё]/) < 1 / 3 &&
            vowelShare(latin, LATIN_VOWELS, /[A-Za-z]/) >= 1 / 3)
            return latin;
        return word;
    });
}

var selected = editor.selection();
if (selected !== "") {
    editor.replaceSelection(repair(selected));
} else if (editor.lineCount() > 0) {
    var caret = editor.caret();
    editor.setLine(caret.line, repair(editor.line(caret.line)));
    editor.setCaret(caret.line, caret.column);
}
