/*
 * Works like a desk calculator, from left to right without operator precedence. Buttons and
 * keyboard both feed Press, which edits the text of the display; that text is the current operand.
 * An operator folds it into accumulator_ and waits in pending_ for the next operand, while
 * startNew_ tells that the next digit begins a new number. Thus 2 + 3 * 4 = gives 20.
 */
#include "app/CalculatorDialog.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <cmath>

namespace bq {

CalculatorDialog::CalculatorDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("RxCalculator1");
    setWindowTitle(QStringLiteral("Калькулятор"));
    auto* grid = new QGridLayout(this);
    display_ = new QLineEdit(QStringLiteral("0"), this);
    display_->setObjectName("Display");
    display_->setReadOnly(true);
    display_->setAlignment(Qt::AlignRight);
    QFont f = display_->font();
    f.setPointSize(f.pointSize() + 4);
    display_->setFont(f);
    grid->addWidget(display_, 0, 0, 1, 4);
    const char* keys[5][4] = {{"C", "<", "%", "/"}, {"7", "8", "9", "*"}, {"4", "5", "6", "-"},
                              {"1", "2", "3", "+"}, {"±", "0", ",", "="}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) {
            const QString k = QString::fromUtf8(keys[r][c]);
            auto* b = new QPushButton(k, this);
            // Keeps focus off the buttons, so that a typed key does not go to the one clicked
            // last.
            b->setFocusPolicy(Qt::NoFocus);
            b->setMinimumSize(44, 32);
            connect(b, &QPushButton::clicked, this, [this, k] { Press(k); });
            grid->addWidget(b, r + 1, c);
        }
}

QString CalculatorDialog::Display() const { return display_->text(); }

long double CalculatorDialog::Current() const {
    QString t = display_->text();
    t.replace(',', '.');
    return t.toDouble();
}

void CalculatorDialog::Show(long double v) {
    // Covers NaN and infinity. Once error_ is set, Press ignores everything but C.
    if (!std::isfinite(static_cast<double>(v))) {
        display_->setText(QStringLiteral("Ошибка"));
        error_ = true;
        return;
    }
    // Fifteen significant digits hide binary rounding: 0,1 + 0,2 shows 0,3.
    QString t = QString::number(static_cast<double>(v), 'g', 15);
    t.replace('.', ',');
    display_->setText(t);
}

void CalculatorDialog::Press(const QString& key) {
    if (error_ && key != "C") return;
    const QChar k = key.at(0);
    if (k.isDigit()) {
        // A lone 0 is replaced, so 0 then 7 gives 7, but "0," is extended to "0,7".
        if (startNew_ || display_->text() == "0") display_->setText(key);
        else display_->setText(display_->text() + key);
        startNew_ = false;
    } else if (k == ',') {
        if (startNew_) display_->setText("0");
        if (!display_->text().contains(',')) display_->setText(display_->text() + ',');
        startNew_ = false;
    } else if (k == 'C') {
        accumulator_ = 0;
        pending_ = QChar();
        error_ = false;
        startNew_ = true;
        display_->setText("0");
    } else if (k == '<') {
        QString t = display_->text();
        t.chop(1);
        // Removing the last digit of 7 or of -7 leaves nothing or a bare minus, and both become 0.
        display_->setText(t.isEmpty() || t == "-" ? "0" : t);
    } else if (key == QStringLiteral("±")) {
        Show(-Current());
    } else if (k == '%') {
        Show(accumulator_ * Current() / 100);
        startNew_ = true;
    } else { // + - * / =
        const long double v = Current();
        // A waiting operator is applied only if a new operand was entered. In 2 + * 4 = the star
        // merely replaces the plus, and the result is 8.
        if (!pending_.isNull() && !startNew_) {
            switch (pending_.unicode()) {
            case '+': accumulator_ += v; break;
            case '-': accumulator_ -= v; break;
            case '*': accumulator_ *= v; break;
            // NaN makes Show report the error for 0 / 0 as well as for 6 / 0.
            case '/': accumulator_ = v == 0 ? NAN : accumulator_ / v; break;
            }
        } else if (pending_.isNull() || !startNew_) {
            accumulator_ = v;
        }
        Show(accumulator_);
        pending_ = k == '=' ? QChar() : k;
        startNew_ = true;
    }
}

void CalculatorDialog::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    // Enter is taken here because QDialog would use it to click a default button. Unlisted keys,
    // such as Esc, still reach QDialog.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) Press("=");
    else if (e->key() == Qt::Key_Backspace) Press("<");
    else if (e->key() == Qt::Key_Delete) Press("C");
    else if (t == "." || t == ",") Press(",");
    else if (t.size() == 1 && QStringLiteral("0123456789+-*/=%").contains(t)) Press(t);
    else QDialog::keyPressEvent(e);
}

} // namespace bq
