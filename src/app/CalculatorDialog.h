#pragma once
// A small desk calculator: digits, the four operations, percent, sign and memory-free chaining.
#include <QDialog>

class QLineEdit;

namespace bq {

class CalculatorDialog : public QDialog {
    Q_OBJECT
public:
    explicit CalculatorDialog(QWidget* parent = nullptr);
    QString Display() const;
    // Feeds one key as a button press: "0".."9", ",", "+", "-", "*", "/", "=", "C", "%", "±", "<".
    void Press(const QString& key);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Show(long double v);
    long double Current() const;
    QLineEdit* display_;
    long double accumulator_ = 0;
    QChar pending_;
    bool startNew_ = true;
    bool error_ = false;
};

} // namespace bq
