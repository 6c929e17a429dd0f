/*
 * Builds a tool button whose icon shows the current colour and whose menu offers a grid of
 * swatches and a colour dialog. Both menu routes end in SetSelectionColor, which stores the
 * colour, redraws the icon and emits ColorChanged. A click on the button emits the same signal
 * with the colour unchanged.
 */
#include "settings/ColorPicker.h"

#include "platform/Dialogs.h"

#include <QAction>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QWidgetAction>

namespace bq {

namespace {
// Listed in grid order, eight to a row. The values carry no alpha, which QColor ignores when built
// from a QRgb, so the colours are opaque.
const QRgb kBasic[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
                         0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

QIcon Swatch(const QColor& c, const QSize& size) {
    QPixmap pm(size);
    pm.fill(c);
    QPainter p(&pm);
    p.setPen(Qt::gray);
    // A one-pixel outline is drawn one pixel beyond the given size, so without the subtraction the
    // right and bottom edges would fall outside the pixmap.
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return QIcon(pm);
}
} // namespace

ColorPickerButton::ColorPickerButton(const char* objectName, const QColor& initial, QWidget* parent)
    : QToolButton(parent), color_(initial) {
    setObjectName(objectName);
    // Only the arrow opens the menu; the rest of the button still emits clicked.
    setPopupMode(QToolButton::MenuButtonPopup);
    setIconSize(QSize(36, 14));
    setMinimumWidth(64);

    auto* menu = new QMenu(this);
    auto* grid = new QWidget(menu);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    for (int i = 0; i < 16; ++i) {
        auto* b = new QToolButton(grid);
        const QColor c(kBasic[i]);
        b->setIcon(Swatch(c, QSize(16, 16)));
        b->setAutoRaise(true);
        b->setObjectName(QStringLiteral("Swatch%1").arg(i));
        connect(b, &QToolButton::clicked, this, [this, menu, c] {
            // A click on a button inside a QWidgetAction does not trigger the action, so the menu
            // has to be closed by hand.
            menu->close();
            SetSelectionColor(c);
        });
        // Swatch 9, for example, goes to row 1, column 1.
        layout->addWidget(b, i / 8, i % 8);
    }
    auto* gridAction = new QWidgetAction(menu);
    gridAction->setDefaultWidget(grid);
    menu->addAction(gridAction);
    menu->addSeparator();
    QAction* other = menu->addAction(QStringLiteral("Другие"));
    other->setObjectName("OtherColors");
    connect(other, &QAction::triggered, this, [this] {
        // The dialog works on a copy, so cancelling leaves the current colour as it was.
        QColor c = color_;
        if (dialogs().ChooseColor(c)) SetSelectionColor(c);
    });
    setMenu(menu);
    connect(this, &QToolButton::clicked, this, [this] { emit ColorChanged(color_); });
    Paint();
}

void ColorPickerButton::SetSelectionColor(const QColor& color) {
    if (!color.isValid()) return;
    // Stored before the signal, so a slot that reads SelectionColor gets the new colour. Setting
    // the same colour again still emits.
    color_ = color;
    Paint();
    emit ColorChanged(color_);
}

void ColorPickerButton::Paint() {
    setIcon(Swatch(color_, iconSize()));
}

} // namespace bq
