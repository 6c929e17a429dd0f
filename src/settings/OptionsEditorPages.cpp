// Pages 0 "Редактор" and 1 "Дополнительно" of the options window.
#include "core/codec/TextEncoding.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "settings/ColorPicker.h"
#include "settings/OptionTable.h"
#include "settings/OptionsForm.h"
#include "settings/SpellingOptions.h"
#include "settings/ParamIni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <climits>

namespace bq {

namespace {

// Builds the controls of two option pages and keeps them in the form's members, where the option
// getters and ApplyToEditor find them later. The values given here are starting values: the form's
// constructor builds the pages first and runs ReadParamIni and LoadRegistry afterwards. Spin
// editors take their range and default from the option table, so those numbers are not repeated
// here. On the first page a change of colour, font or size runs UpdateSample, which repaints the
// sample label and leaves the editor alone until ApplyToEditor runs.
QCheckBox* Check(QWidget* parent, const char* name, const char* caption, bool on) {
    auto* c = new QCheckBox(QString::fromUtf8(caption), parent);
    c->setObjectName(name);
    c->setChecked(on);
    return c;
}

// A spin editor with the range and default of its stored option.
QSpinBox* Spin(QWidget* parent, const char* name, const char* optionKey) {
    const OptionRow& row = OptionRowOf(optionKey);
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    // The range has to come before the value: a fresh QSpinBox spans 0 to 99 and clamps, so a
    // default of 200 set first would end up as 99.
    s->setRange(row.min, row.max);
    s->setValue(row.def);
    return s;
}

// An ampersand in the text becomes a shortcut that moves the focus to the buddy; without a buddy
// QLabel draws it as a plain character. The buddy must exist already, so a control is created
// before its label.
QLabel* Label(QWidget* parent, const char* text, QWidget* buddy = nullptr) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    if (buddy) l->setBuddy(buddy);
    return l;
}

// 0x00BBGGRR 15728639: a light cream.
const QColor kCream(255, 255, 239);

} // namespace

// The page is returned without a parent. The constructor hands it to the tab widget, which then
// owns it together with the widgets created here.
QWidget* TOptionsForm::BuildEditorPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);

    auto* look = new QGroupBox(QStringLiteral("Текст по умолчанию"), page);
    auto* grid = new QGridLayout(look);
    ColorPan = new ColorPickerButton("ColorPan", kCream, look);
    ColorPan->setToolTip(QStringLiteral("Цвет фона"));
    ColorPan2 = new ColorPickerButton("ColorPan2", Qt::black, look);
    ColorPan2->setToolTip(QStringLiteral("Цвет текста"));
    FontComboBox1 = new QFontComboBox(look);
    FontComboBox1->setObjectName("FontComboBox1");
    FontComboBox1->setCurrentIndex(-1); // no font chosen: the editor keeps its own
    // Empty text stands for "no font chosen": UpdateSample and ApplyToEditor both skip the family
    // when the trimmed text is empty and set just the size.
    FontComboBox1->setEditText(QString());
    FontComboBox1->setMaximumWidth(200);
    // A size below one point can't be drawn.
    SpinEdit2 = Spin(look, "SpinEdit2", "SpinEdit2_Value");
    grid->addWidget(Label(look, "Цвет фона:", ColorPan), 0, 0);
    grid->addWidget(ColorPan, 0, 1);
    grid->addWidget(Label(look, "Цвет текста:", ColorPan2), 1, 0);
    grid->addWidget(ColorPan2, 1, 1);
    grid->addWidget(Label(look, "Шрифт:", FontComboBox1), 2, 0);
    grid->addWidget(FontComboBox1, 2, 1, 1, 2);
    grid->addWidget(Label(look, "Размер:", SpinEdit2), 3, 0);
    grid->addWidget(SpinEdit2, 3, 1);
    TestPan = new QLabel(QStringLiteral("AaBbCc"), look);
    TestPan->setObjectName("TestPan");
    TestPan->setAlignment(Qt::AlignCenter);
    TestPan->setFrameShape(QFrame::Panel);
    TestPan->setFrameShadow(QFrame::Sunken);
    // A label does not fill its own background by default; without this the colour chosen in
    // ColorPan would not show in the sample.
    TestPan->setAutoFillBackground(true);
    TestPan->setMinimumSize(120, 50);
    QFont sample(QStringLiteral("Courier New"));
    // This pixel size holds until the first change on the page; from then on UpdateSample sets a
    // point size, which replaces it.
    sample.setPixelSize(13);
    TestPan->setFont(sample);
    QPalette pal = TestPan->palette();
    // No signal has run UpdateSample yet, so the sample gets the pickers' two starting colours by
    // hand. Whoever changes a picker's default must change it here too.
    pal.setColor(QPalette::Window, kCream);
    pal.setColor(QPalette::WindowText, Qt::black);
    TestPan->setPalette(pal);
    // Starts at row 0, column 2 and is two rows high, so the sample stands beside both colour
    // pickers; the font box in row 2 spans columns 1 and 2 below it.
    grid->addWidget(TestPan, 0, 2, 2, 1);
    grid->setColumnStretch(2, 1);
    column->addWidget(look);

    auto* gutter = new QGroupBox(QStringLiteral("Линейка слева"), page);
    auto* g = new QGridLayout(gutter);
    LineColor = new ColorPickerButton("LineColor", QColor(192, 192, 192), gutter);
    LineColor->setToolTip(QStringLiteral("Цвет линейки"));
    // The gutter controls have no live sample: nothing is connected to them here, and
    // ApplyToEditor copies their values into a GutterLook.
    Left = Spin(gutter, "Left", "Left_Value");
    Right = Spin(gutter, "Right", "Right_Value");
    Digit = Spin(gutter, "Digit", "Digit_Value");
    ShowLine = Check(gutter, "ShowLine", "Видимая", true);
    ShowNumber = Check(gutter, "ShowNumber", "Номера строк", false);
    for (QSpinBox* spin : {Left, Right, Digit})
        spin->setMaximumWidth(90);
    g->addWidget(Label(gutter, "Цвет:", LineColor), 0, 0);
    g->addWidget(LineColor, 0, 1);
    g->addWidget(Label(gutter, "Отступ слева:", Left), 1, 0);
    g->addWidget(Left, 1, 1);
    g->addWidget(Label(gutter, "Отступ справа:", Right), 2, 0);
    g->addWidget(Right, 2, 1);
    g->addWidget(Label(gutter, "Цифр в номере:", Digit), 3, 0);
    g->addWidget(Digit, 3, 1);
    g->addWidget(ShowLine, 0, 2);
    g->addWidget(ShowNumber, 1, 2);
    g->setColumnStretch(2, 1);
    column->addWidget(gutter);
    column->addWidget(BuildSpellingGroup(page));
    // Spare height goes below the groups instead of being spread between them.
    column->addStretch(1);

    // Connected last because UpdateSample reads the sample, both pickers, the font box and the
    // size together; a signal during building would reach pointers that are not set yet.
    connect(ColorPan, &ColorPickerButton::ColorChanged, this, [this] { UpdateSample(); });
    connect(ColorPan2, &ColorPickerButton::ColorChanged, this, [this] { UpdateSample(); });
    connect(FontComboBox1, &QComboBox::currentTextChanged, this, [this] { UpdateSample(); });
    connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { UpdateSample(); });
    return page;
}

void TOptionsForm::UpdateSample() {
    // Palette and font are copied, changed and set back, so the colour roles and font attributes
    // this page does not offer keep their values.
    QPalette pal = TestPan->palette();
    pal.setColor(QPalette::Window, ColorPan->SelectionColor());
    pal.setColor(QPalette::WindowText, ColorPan2->SelectionColor());
    TestPan->setPalette(pal);
    QFont f = TestPan->font();
    const QString name = FontComboBox1->currentText().trimmed();
    // An empty name keeps the family the sample had last: pick Arial, then clear the box, and the
    // sample stays in Arial.
    if (!name.isEmpty()) f.setFamily(name);
    // Qt requires a point size above zero; the lower limit of SpinEdit2 comes from its row in the
    // option table, so that row must not allow 0.
    f.setPointSize(SpinEdit2->value());
    TestPan->setFont(f);
}

QWidget* TOptionsForm::BuildExtraPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setSpacing(4);

    auto* saving = new QGroupBox(QStringLiteral("Сохранение"), page);
    auto* s = new QGridLayout(saving);
    // Works as a pair with SpinSave: CheckBox1Click greys out the number and its unit while this
    // box is off.
    CheckBox1 = Check(saving, "CheckBox1", "&Автосохранение каждые:", false);
    // Minutes to milliseconds must stay within the timer's range, and a period of
    // no time would save without pause.
    SpinSave = Spin(saving, "SpinSave", "SpinSave_Value");
    // Kept as a member, unlike the other labels of this page, because CheckBox1Click enables and
    // disables it together with SpinSave.
    Label7 = Label(saving, "&минут", SpinSave);
    Label7->setObjectName("Label7");
    AutoDeact = Check(saving, "AutoDeact", "&Автосохранение при деактивации приложения", false);
    AutoExit = Check(saving, "AutoExit", "&Автосохранение при выходе", false);
    CheckBox2 = Check(saving, "CheckBox2", "Всегда создавать резервные копии файлов (BAK)", false);
    s->addWidget(CheckBox1, 0, 0);
    s->addWidget(SpinSave, 0, 1);
    s->addWidget(Label7, 0, 2);
    s->addWidget(AutoDeact, 1, 0, 1, 4);
    s->addWidget(AutoExit, 2, 0, 1, 4);
    s->addWidget(CheckBox2, 3, 0, 1, 4);
    // The empty fourth column takes the spare width, which keeps the number and its unit close to
    // the check box; the boxes below span all four columns.
    s->setColumnStretch(3, 1);
    column->addWidget(saving);

    auto* misc = new QGroupBox(QStringLiteral("Разное"), page);
    auto* m = new QGridLayout(misc);
    AutoCode = Check(misc, "AutoCode", "Определять кодировку при открытии", false);
    EscExit = Check(misc, "EscExit", "Выход по ESC", false);
    FilenameEdit2 = new QLineEdit(ProgramFile(QStringLiteral("origin.lst")), misc);
    FilenameEdit2->setObjectName("FilenameEdit2");
    FilenameBtn2 = new QToolButton(misc);
    FilenameBtn2->setObjectName("FilenameBtn2");
    FilenameBtn2->setText(QStringLiteral("..."));
    // UTF-8 and files with a byte-order mark open right whatever the check box
    // says; it governs the guess among the 8-bit Cyrillic pages.
    AutoCode->setToolTip(QStringLiteral("Файлы в UTF-8 и файлы с меткой порядка байтов открываются в своей "
                                        "кодировке всегда; этот флажок включает угадывание среди "
                                        "8-битных кириллических кодировок."));
    NewEncoding = new QComboBox(misc);
    NewEncoding->setObjectName("NewEncoding");
    // The order matters: the first item added to an empty combo box becomes the current one, so
    // Windows-1251 is the starting choice. The items carry no data besides their text, so a choice
    // can be told by its name or its position.
    for (TextEncoding e : {TextEncoding::Cp1251, TextEncoding::Utf8, TextEncoding::Utf8Bom, TextEncoding::Utf16LeBom,
                           TextEncoding::Utf16BeBom})
        NewEncoding->addItem(QString::fromLatin1(EncodingName(e)));
    m->addWidget(AutoCode, 0, 0, 1, 3);
    m->addWidget(Label(misc, "Кодировка новых документов:", NewEncoding), 1, 0);
    m->addWidget(NewEncoding, 1, 1, 1, 2, Qt::AlignLeft);
    m->addWidget(EscExit, 2, 0, 1, 3);
    m->addWidget(Label(misc, "Словарь цитат:", FilenameEdit2), 3, 0);
    m->addWidget(FilenameEdit2, 3, 1);
    m->addWidget(FilenameBtn2, 3, 2);
    column->addWidget(misc);
    connect(FilenameBtn2, &QToolButton::clicked, this, [this] {
        // The dialog starts from the present file: for "C:/Notes/my.lst" it gets the folder
        // C:/Notes and the name my.lst. A relative path is resolved against the working folder.
        const QFileInfo current(FilenameEdit2->text());
        FileDialogRequest req{QString(), QStringLiteral("All files (*.*)|*.*"), QString(),
                              current.absolutePath(), current.fileName()};
        QString path;
        // When no file was chosen the field keeps its old path.
        if (dialogs().OpenFileName(req, path)) FilenameEdit2->setText(path);
    });

    auto* date = new QGroupBox(QStringLiteral("Дата/время"), page);
    auto* d = new QVBoxLayout(date);
    DateEdit1 = new QLineEdit(QString::fromLatin1(kDefaultDateFormat), date);
    DateEdit1->setObjectName("DateEdit1");
    d->addWidget(Label(date, "Формат:", DateEdit1));
    d->addWidget(DateEdit1);
    d->addStretch(1);

    auto* compare = new QGroupBox(QStringLiteral("Сравнение текста"), page);
    auto* c = new QGridLayout(compare);
    // Both ranges come from the table rows of these keys, so a limit is changed there and not on
    // the page.
    SpinEdit1 = Spin(compare, "SpinEdit1", "RELEV_COMPARE");
    SpinEdit3 = Spin(compare, "SpinEdit3", "RELEV_LEN");
    c->addWidget(Label(compare, "Релеватность фразы \nсравнения", SpinEdit1), 0, 0);
    c->addWidget(SpinEdit1, 0, 1);
    c->addWidget(Label(compare, "Длина фразы\nсравнения", SpinEdit3), 1, 0);
    c->addWidget(SpinEdit3, 1, 1);
    DiffIgnoreCase = Check(compare, "DiffIgnoreCase", "Различия без учёта регистра", false);
    DiffIgnoreBlanks = Check(compare, "DiffIgnoreBlanks", "Различия без учёта пробелов", false);
    c->addWidget(DiffIgnoreCase, 2, 0, 1, 2);
    c->addWidget(DiffIgnoreBlanks, 3, 0, 1, 2);
    // The date picture and the two comparison numbers share one row.
    auto* row = new QHBoxLayout;
    // The date group takes the spare width; the comparison group stays about as wide as its
    // contents ask.
    row->addWidget(date, 1);
    row->addWidget(compare);
    column->addLayout(row);
    column->addStretch(1);
    return page;
}

} // namespace bq
