// The registry-kept controls of the options window, in the user's store: section
// `TOptionsForm`, one value per stored property, named control + "_" + property.
#include "platform/ConfigStores.h"
#include "settings/ColorPicker.h"
#include "settings/OptionsForm.h"
#include "settings/StoredValues.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QLabel>
#include <QSpinBox>

namespace bq {

namespace {

constexpr const char* kSection = "TOptionsForm";

void SetFontName(QFontComboBox* box, const QString& name) {
    if (name.isEmpty()) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    } else {
        box->setCurrentText(name);
        box->setEditText(name);
    }
}

QColor PanelColor(const QLabel* panel) {
    return panel->palette().color(QPalette::Window);
}

} // namespace

void TOptionsForm::LoadRegistry() {
    const PropertyStore store(RegistryStorePath(), kSection);
    // A value that is missing or unreadable leaves its control as it is.
    if (auto v = store.String("FontComboBox1_FontName")) SetFontName(FontComboBox1, *v);
    const struct {
        const char* name;
        QCheckBox* box;
    } checks[] = {{"CheckBox1_Checked", CheckBox1},
                  {"CheckBox2_Checked", CheckBox2},
                  {"ShowLine_Checked", ShowLine},
                  {"ShowNumber_Checked", ShowNumber}};
    for (const auto& c : checks)
        if (auto v = store.Bool(c.name)) c.box->setChecked(*v);
    const struct {
        const char* name;
        QSpinBox* spin;
    } spins[] = {{"SpinEdit2_Value", SpinEdit2},
                 {"SpinSave_Value", SpinSave},
                 {"Left_Value", Left},
                 {"Right_Value", Right},
                 {"Digit_Value", Digit}};
    for (const auto& s : spins)
        if (auto v = store.Int(s.name)) s.spin->setValue(*v);
    const struct {
        const char* name;
        ColorPickerButton* picker;
    } colors[] = {{"ColorPan_SelectionColor", ColorPan},
                  {"ColorPan2_SelectionColor", ColorPan2},
                  {"LineColor_SelectionColor", LineColor}};
    for (const auto& c : colors)
        if (auto v = store.Color(c.name)) c.picker->SetSelectionColor(*v);
    if (auto v = store.Bool("Label7_Enabled")) Label7->setEnabled(*v);
    if (auto v = store.Bool("SpinSave_Enabled")) SpinSave->setEnabled(*v);
    // The minutes field follows its check box whatever the store says.
    CheckBox1Click();
    QPalette pal = TestPan->palette();
    if (auto v = store.Color("TestPan_Color")) pal.setColor(QPalette::Window, *v);
    QFont font = TestPan->font();
    QColor fontColor = pal.color(QPalette::WindowText);
    if (store.Font("TestPan_Font", font, fontColor)) {
        pal.setColor(QPalette::WindowText, fontColor);
        TestPan->setFont(font);
    }
    TestPan->setPalette(pal);
}

bool TOptionsForm::StoreRegistry(QString* error) {
    PropertyStore store(RegistryStorePath(), kSection);
    store.SetString("FontComboBox1_FontName", FontComboBox1->currentText().trimmed());
    store.SetBool("CheckBox1_Checked", CheckBox1->isChecked());
    store.SetBool("CheckBox2_Checked", CheckBox2->isChecked());
    store.SetBool("ShowLine_Checked", ShowLine->isChecked());
    store.SetBool("ShowNumber_Checked", ShowNumber->isChecked());
    store.SetInt("SpinEdit2_Value", SpinEdit2->value());
    store.SetInt("SpinSave_Value", SpinSave->value());
    store.SetInt("Left_Value", Left->value());
    store.SetInt("Right_Value", Right->value());
    store.SetInt("Digit_Value", Digit->value());
    store.SetColor("ColorPan_SelectionColor", ColorPan->SelectionColor());
    store.SetColor("ColorPan2_SelectionColor", ColorPan2->SelectionColor());
    store.SetColor("LineColor_SelectionColor", LineColor->SelectionColor());
    store.SetBool("Label7_Enabled", Label7->isEnabled());
    store.SetBool("SpinSave_Enabled", SpinSave->isEnabled());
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
