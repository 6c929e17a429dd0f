// Макросы из файла Macros/local.mcf (Сервис → Настройки → Макросы):
// в выделенном тексте, а если ничего не выделено — во всём документе.
// Этот скрипт F9 выполняет, пока не выбран другой.
var selected = editor.selection();
var source = selected !== "" ? selected : editor.text();
var filled = bq.localMacros(source);
if (filled === source) {
    // Иначе команда выглядела бы сломанной.
    dialogs.message("Нечего заменять: в " + (selected !== "" ? "выделенном фрагменте" : "тексте") +
                    " нет ни одного макроса из файла макросов.");
} else if (selected !== "") {
    editor.replaceSelection(filled);
} else {
    editor.setText(filled);
}
