#pragma once
// The coding window: pick a source and a target code page instead of walking the
// submenus. It owns no conversion of its own: every button clicks the main
// window's menu items, so a window action and the menu command behave the same.
#include "app/Form.h"

#include <QGroupBox>

class QRadioButton;
class QToolButton;

namespace bq {

// A captioned group of exclusive radio buttons with an item index.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const char* objectName, const QString& caption, const QStringList& items, QWidget* parent);
    int ItemIndex() const; // -1 when nothing is chosen
    void SetItemIndex(int index);
    QRadioButton* Button(int index) const { return buttons_.at(index); }
    int Count() const { return static_cast<int>(buttons_.size()); }

private:
    QList<QRadioButton*> buttons_;
};

class TCoding : public TForm {
    Q_OBJECT
public:
    explicit TCoding(QWidget* parent = nullptr);

    static constexpr int kStandardHeight = 200;
    static constexpr int kExtendedHeight = 359;

    TRadioGroup* Target = nullptr; // "Из": the page the text is in
    TRadioGroup* Source = nullptr; // "В": the page to convert to
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* MoreBtn = nullptr;
    QToolButton* LessBtn = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton10 = nullptr; // ANSI - KOI
    QRadioButton* RadioButton11 = nullptr; // KOI - ANSI
    QRadioButton* RadioButton20 = nullptr; // ANSI - IBM
    QRadioButton* RadioButton21 = nullptr; // IBM - ANSI
    QRadioButton* RadioButton30 = nullptr; // ANSI - MAC
    QRadioButton* RadioButton31 = nullptr; // MAC - ANSI
    QRadioButton* RadioButton40 = nullptr; // ANSI - ISO
    QRadioButton* RadioButton41 = nullptr; // ISO - ANSI
    QToolButton* SpeedButton2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QToolButton* SpeedButton3 = nullptr; // Base64 encode
    QToolButton* SpeedButton4 = nullptr; // Base64 decode

public slots:
    void FormShow();          // standard height, MoreBtn shown
    void SpeedButton1Click(); // from the "Из" page to the "В" page
    void SpeedButton2Click(); // the chosen ANSI conversion
    void SpeedButton3Click(); // Base64 encode
    void SpeedButton4Click(); // Base64 decode
    void MoreBtnClick();
    void LessBtnClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void SetHeight(int height);
    // Clicks a main-menu item by name, then closes the window.
    void RunItemAndClose(const char* itemName);
};

extern TCoding* Coding;

} // namespace bq
