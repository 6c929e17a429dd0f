// The registry-kept controls of the options window, in the user's store: section
// `TOptionsForm`, one value per stored property, named control + "_" + property.
#include "platform/ConfigStores.h"
#include "settings/ColorPicker.h"
#include "settings/OptionTable.h"
#include "settings/OptionsForm.h"
#include "settings/StoredValues.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QLabel>
#include <QSpinBox>
#include <algorithm>

namespace bq {

namespace {

// Copies control states to and from the user's store, driven by the table of option rows.
// LoadRegistry and StoreRegistry walk the same rows, skip those not marked User and choose the
// accessor by the row's kind, so the two switches must stay in step. The colours and font of the
// sample label are handled by hand after each loop.
constexpr const char* kSection = "TOptionsForm";

// An empty name means no font chosen. Dropping the index alone isn't enough, as the edit field has
// to be emptied as well.
void SetFontName(QFontComboBox* box, const QString& name) {
    if (name.isEmpty()) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    } else {
        box->setCurrentText(name);
        box->setEditText(name);
    }
}

// The sample's background lives in the Window role of its palette, the same role LoadRegistry
// sets.
QColor PanelColor(const QLabel* panel) {
    return panel->palette().color(QPalette::Window);
}

} // namespace

void TOptionsForm::LoadRegistry() {
    const PropertyStore store(RegistryStorePath(), kSection);
    // A value that is missing or unreadable leaves its control as it is.
    for (const OptionRow& row : OptionRows()) {
        if (row.store != OptionStore::User) continue;
        // The casts below are unchecked: a row's kind must match the real class of the control it
        // returns.
        QWidget* w = row.control(*this);
        const QString key = QString::fromLatin1(row.key);
        switch (row.kind) {
        case OptionKind::Check:
            if (auto v = store.Bool(key)) static_cast<QCheckBox*>(w)->setChecked(*v);
            break;
        case OptionKind::Number:
            // A stored number outside the row's limits is pulled to the nearest one: with limits 1
            // and 60, a stored 500 becomes 60.
            if (auto v = store.Int(key)) static_cast<QSpinBox*>(w)->setValue(std::clamp(*v, row.min, row.max));
            break;
        case OptionKind::Color:
            if (auto v = store.Color(key)) static_cast<ColorPickerButton*>(w)->SetSelectionColor(*v);
            break;
        case OptionKind::FontName:
            if (auto v = store.String(key)) SetFontName(static_cast<QFontComboBox*>(w), *v);
            break;
        case OptionKind::Enabled:
            if (auto v = store.Bool(key)) w->setEnabled(*v);
            break;
        default: break;
        }
    }
    // The minutes field follows its check box whatever the store says.
    CheckBox1Click();
    QPalette pal = TestPan->palette();
    if (auto v = store.Color("TestPan_Color")) pal.setColor(QPalette::Window, *v);
    // The font and its colour start from the label's present values and are applied only if the
    // store yields a font.
    QFont font = TestPan->font();
    QColor fontColor = pal.color(QPalette::WindowText);
    if (store.Font("TestPan_Font", font, fontColor)) {
        pal.setColor(QPalette::WindowText, fontColor);
        TestPan->setFont(font);
    }
    TestPan->setPalette(pal);
}

// Writes the state the controls have now. Success is decided by Update alone; on failure the
// message names the file and the reason, and `error` may be null when the caller doesn't want it.
bool TOptionsForm::StoreRegistry(QString* error) {
    PropertyStore store(RegistryStorePath(), kSection);
    for (const OptionRow& row : OptionRows()) {
        if (row.store != OptionStore::User) continue;
        QWidget* w = row.control(*this);
        const QString key = QString::fromLatin1(row.key);
        switch (row.kind) {
        case OptionKind::Check: store.SetBool(key, CheckOf(row, *this)); break;
        case OptionKind::Number: store.SetInt(key, NumberOf(row, *this)); break;
        case OptionKind::Color: store.SetColor(key, static_cast<ColorPickerButton*>(w)->SelectionColor()); break;
        case OptionKind::FontName: store.SetString(key, TextOf(row, *this)); break;
        case OptionKind::Enabled: store.SetBool(key, w->isEnabled()); break;
        default: break;
        }
    }
    store.SetColor("TestPan_Color", PanelColor(TestPan));
    store.SetFont("TestPan_Font", TestPan->font(), TestPan->palette().color(QPalette::WindowText));
    store.SetString("FormVersion", QStringLiteral("0"));
    QString why;
    if (store.Update(&why)) return true;
    if (error)
        *error =
            QStringLiteral("Не удалось сохранить настройки в файле \"%1\": %2").arg(RegistryStorePath(), why);
    return false;
}

} // namespace bq
