#pragma once
// A colour picker button: shows its colour, offers the sixteen basic colours and
// "Другие" (the colour dialog) in its drop-down, and no system colours. Clicking
// the button itself applies its current colour again.
#include <QColor>
#include <QToolButton>

namespace bq {

class ColorPickerButton : public QToolButton {
    Q_OBJECT
public:
    explicit ColorPickerButton(const char* objectName, const QColor& initial, QWidget* parent = nullptr);

    QColor SelectionColor() const { return color_; }
    // Sets the colour and announces it (the sample follows).
    void SetSelectionColor(const QColor& color);

signals:
    void ColorChanged(const QColor& color);

private:
    void Paint();
    QColor color_;
};

} // namespace bq
