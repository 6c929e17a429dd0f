// Суммы прописью: после каждого числа в выделенном тексте (или во всём
// документе) в скобках пишется сумма словами в рублях:
// «Итого 1500,50 руб.» → «Итого 1500,50 (Одна тысяча пятьсот рублей 50 копеек) руб.».
// Число — цифры, можно с запятой или точкой и копейками; пробелы внутри числа не допускаются.
var selected = editor.selection();
var text = selected !== "" ? selected : editor.text();
var result = text.replace(/\d+(?:[.,]\d+)?/g, function (amount) {
    var words = bq.amountToWords(amount, "rub");
    return amount + " (" + words.replace(/\.$/, "") + ")";
});
if (selected !== "") editor.replaceSelection(result);
else editor.setText(result);
