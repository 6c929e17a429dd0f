#include "settings/OptionsForm.h"

#include "platform/ProgramFolder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace bq {

TOptionsForm* OptionsForm = nullptr;

TOptionsForm::TOptionsForm(QWidget* parent) : TForm("OptionsForm", QStringLiteral("Options"), parent) {
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    layout->addWidget(PageControl1);
    const char* pages[] = {"Редактор", "Дополнительно", "Шаблоны",        "Макросы",  "HTML",
                           "Автомат",  "Автоподстановка", "Ассоциации", "Плагины", "Программы"};
    for (const char* p : pages) PageControl1->addTab(new QWidget(PageControl1), QString::fromUtf8(p));

    auto check = [this](const char* name, const char* caption, bool on) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), this);
        c->setObjectName(name);
        c->setChecked(on);
        c->hide();
        return c;
    };
    auto spin = [this](const char* name, int lo, int hi, int value) {
        auto* s = new QSpinBox(this);
        s->setObjectName(name);
        s->setRange(lo, hi);
        s->setValue(value);
        s->hide();
        return s;
    };
    DateEdit1 = new QLineEdit(QStringLiteral("hh:mm dd mmm yyyy  ddd"), this);
    DateEdit1->setObjectName("DateEdit1");
    DateEdit1->hide();
    AutoDeact = check("AutoDeact", "&Автосохранение при деактивации приложения", false);
    AutoExit = check("AutoExit", "&Автосохранение при выходе", false);
    AutoCode = check("AutoCode", "Определять кодировку при открытии", false);
    EscExit = check("EscExit", "Выход по ESC", false);
    FilenameEdit2 = new QLineEdit(ProgramFile(QStringLiteral("origin.lst")), this);
    FilenameEdit2->setObjectName("FilenameEdit2");
    FilenameEdit2->hide();
    OkRep = check("OkRep", "OkRep", false);
    AutoInsertOk = check("AutoInsertOk", "AutoInsertOk", false);
    SpinEdit1 = spin("SpinEdit1", 1, 100, 40);
    SpinEdit3 = spin("SpinEdit3", 1, 15, 3);
    CheckBox4 = check("CheckBox4", "CheckBox4", true);
    CheckBox1 = check("CheckBox1", "&Автосохранение каждые:", false);
    SpinSave = spin("SpinSave", -2147483647, 2147483647, 5);
    CheckBox2 = check("CheckBox2", "Всегда создавать резервные копии файлов (BAK)", false);
    ShowLine = check("ShowLine", "ShowLine", true);
    ShowNumber = check("ShowNumber", "ShowNumber", false);
    RunParams = check("RunParams", "RunParams", true);
}

} // namespace bq
