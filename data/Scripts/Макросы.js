// Макросы из файла Macros/local.mcf (Сервис → Настройки → Макросы):
// в выделенном тексте, а если ничего не выделено — во всём документе.
// Этот скрипт F9 выполняет, пока не выбран другой.
var selected = editor.selection();
if (selected !== "") {
    var filled = bq.localMacros(selected);
    if (filled !== selected) editor.replaceSelection(filled);
} else {
    var text = editor.text();
    var result = bq.localMacros(text);
    if (result !== text) editor.setText(result);
}
