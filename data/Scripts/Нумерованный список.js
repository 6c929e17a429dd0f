// Строки — в нумерованный список: «1. », «2. », … перед каждой непустой строкой
// выделенного текста (или всего документа); пустые строки остаются пустыми и
// номера не получают.
var selected = editor.selection();
var lines = (selected !== "" ? selected : editor.text().replace(/\n$/, "")).split("\n");
var n = 0;
for (var i = 0; i < lines.length; i++) {
    if (lines[i].trim() === "") continue;
    lines[i] = bq.addLeft(lines[i], (++n) + ". ");
}
if (selected !== "") editor.replaceSelection(lines.join("\n"));
else editor.setText(lines.join("\n"));
