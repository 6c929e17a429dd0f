#pragma once
// Base of the program's own windows: created once at start-up, shown and
// hidden, never recreated. Showing one moves the focus away from the main
// window, which the deactivation auto-save listens for.
#include <QDialog>

namespace bq {

class TForm : public QDialog {
    Q_OBJECT
public:
    TForm(const char* objectName, const QString& caption, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace bq
