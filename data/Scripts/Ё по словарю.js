// Е → Ё по словарю: слова из файла «ё-слова.txt» (он лежит рядом со скриптом,
// одно слово в строке) в выделенном тексте или во всём документе пишутся через ё:
// «еще» → «ещё», «Елка» → «Ёлка». Слова, которые через е пишутся по-другому
// (все/всё, небо/нёбо), в словарь не внесены: их ё скрипт не ставит.
var list = files.read("ё-слова.txt").split(/\r?\n/);
var withYo = {};
for (var i = 0; i < list.length; i++) {
    var word = list[i].trim().toLowerCase();
    if (word !== "" && word[0] !== "#") withYo[word.replace(/ё/g, "е")] = word;
}

function restore(text) {
    return text.replace(/[А-яЁё]+/g, function (word) {
        var yo = withYo[word.toLowerCase()];
        if (yo === undefined) return word;
        // Заглавные буквы остаются заглавными.
        var out = "";
        for (var k = 0; k < word.length; k++)
            out += word[k] === word[k].toUpperCase() ? yo[k].toUpperCase() : yo[k];
        return out;
    });
}

var selected = editor.selection();
if (selected !== "") editor.replaceSelection(restore(selected));
else editor.setText(restore(editor.text()));
