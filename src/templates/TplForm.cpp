/*
 * Offers the template files of one folder, loads the chosen one into an editable box and, on OK,
 * appends its filled-in text to the document. Inside the box the text is Unicode with LF breaks;
 * outside it is Windows-1251 with CR LF, so loading passes through ToBox and reading back through
 * TemplateText. OK works in a fixed order: convert, apply the macros, then write, and a failure in
 * either of the first two leaves the document untouched. OK and Cancel hide the window, they don't
 * destroy it.
 */
#include "templates/TplForm.h"

#include "app/CommandHost.h"
#include "app/TextEditor.h"
#include "core/formats/FileIO.h"
#include "core/templates/Macros.h"
#include "insertions/DateTimeText.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/ProgramFolder.h"
#include "settings/OptionsForm.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bq {

// Starts null, and the constructor doesn't set it.
TTplForm* TplForm = nullptr;

namespace {

QString TemplatesFolder() {
    return ProgramFile(QStringLiteral("Templates"));
}

// Windows-1251 text with any of the three breaks -> the text box's lines.
QString ToBox(const std::string& cp1251) {
    std::string lf;
    lf.reserve(cp1251.size());
    for (std::size_t i = 0; i < cp1251.size(); ++i) {
        if (cp1251[i] == '\r') {
            lf += '\n';
            // Steps over the LF of a CR LF pair, so "a\r\nb\rc" becomes "a\nb\nc" with no blank
            // line between a and b. The bounds test comes first because a CR may be the last byte.
            if (i + 1 < cp1251.size() && cp1251[i + 1] == '\n') ++i;
        } else {
            lf += cp1251[i];
        }
    }
    return ToQt(lf);
}

// Expects LF alone as the break: a CR LF in the input would come out as CR CR LF.
std::string WithCrLf(const std::string& lf) {
    std::string out;
    // Allows for one break in every 16 bytes, so 1600 bytes reserve 1700; text with more breaks
    // only makes the string grow.
    out.reserve(lf.size() + lf.size() / 16);
    for (char c : lf) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

} // namespace

std::optional<std::string> ApplyLocalMacros(const std::string& text) {
    const QString path = ProgramFile(QStringLiteral("Macros/local.mcf"));
    std::string bytes;
    // Read again at each call, so a changed macro file takes effect at the next OK.
    const IoResult r = ReadFileBytes(LocalFileName(path), bytes);
    if (!r) {
        dialogs().Error(
            QStringLiteral("Cannot open file \"%1\". %2").arg(path, QString::fromLocal8Bit(r.error.c_str())));
        return std::nullopt;
    }
    const std::vector<Macro> macros = ParseMacros(bytes);
    // NowText runs only when one of the macros needs the date.
    const std::optional<std::string> filled =
        ApplyMacros(text, macros, UsesNow(macros) ? NowText() : std::string());
    if (!filled) dialogs().Error(QString::fromUtf8(kMacroResultTooLarge.data(), kMacroResultTooLarge.size()));
    return filled;
}

TTplForm::TTplForm(QWidget* parent) : TForm("TplForm", QStringLiteral("Выберите шаблон"), parent) {
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setSizeGripEnabled(true);
    setModal(false);
    resize(560, 360);

    TplCaption = new QListWidget(this);
    TplCaption->setObjectName(QStringLiteral("TplCaption"));
    TplText = new QPlainTextEdit(this);
    TplText->setObjectName(QStringLiteral("TplText"));
    TplText->setLineWrapMode(QPlainTextEdit::NoWrap);
    TplText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TplText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono(QStringLiteral("Courier New"), 10);
    // Lets Qt pick another typewriter font where Courier New isn't installed.
    mono.setStyleHint(QFont::TypeWriter);
    TplText->setFont(mono);

    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    BitBtn1 = new QPushButton(QStringLiteral("Настроить шаблоны"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));

    auto* panes = new QHBoxLayout;
    panes->addWidget(TplCaption, 1);
    panes->addWidget(TplText, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    auto* root = new QVBoxLayout(this);
    root->addLayout(panes, 1);
    root->addLayout(buttons);

    // Clearing the list reports a null item, which is skipped, so the box keeps its text while the
    // list is refilled. Clicking the row that is already current doesn't load the file again.
    connect(TplCaption, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item) Guard([this] { TplCaptionClick(); });
    });
    connect(OkBtn, &QPushButton::clicked, this, [this] { Guard([this] { OkBtnClick(); }); });
    connect(CancelBtn, &QPushButton::clicked, this, &TTplForm::CancelBtnClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TTplForm::BitBtn1Click);
}

void TTplForm::ShowChooser() {
    FormShow();
    // Only a hidden window is centred; one that is already open stays where the user put it.
    if (!isVisible()) {
        if (QWidget* main = parentWidget())
            move(main->geometry().center() - QPoint(width() / 2, height() / 2));
        show();
    }
    raise();
    activateWindow();
}

void TTplForm::FormShow() {
    TplCaption->clear();
    QDir dir(TemplatesFolder());
    // Any case of ".tpl"; names in alphabetical order whatever their case.
    const QStringList names =
        dir.entryList({QStringLiteral("*.tpl")}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    TplCaption->addItems(names);
}

void TTplForm::TplCaptionClick() {
    QListWidgetItem* item = TplCaption->currentItem();
    if (!item) return;
    std::string bytes;
    // The row's text is the file name with its extension, so it completes the path as it stands.
    // If the file has gone since the list was filled, the box keeps its previous text.
    if (!ReadFileBytes(LocalFileName(TemplatesFolder() + '/' + item->text()), bytes)) {
        dialogs().Ask(BoxKind::Custom, AppTitle(), QStringLiteral("Brisquill can not find this template"),
                      BoxIcon::None, Ok);
        return;
    }
    SetTemplateText(bytes);
}

void TTplForm::SetTemplateText(const std::string& cp1251) {
    TplText->setPlainText(ToBox(cp1251));
}

std::optional<std::string> TTplForm::TemplateText() {
    const QString text = TplText->toPlainText();
    const std::string bytes = FromQt(text);
    // A character the code page lacks doesn't survive the trip to bytes and back, so any
    // difference means a loss. The check must come before WithCrLf, whose added CRs would
    // themselves make the texts differ.
    if (ToQt(bytes) != text) {
        dialogs().Warning(
            QStringLiteral("В тексте шаблона есть символы, которых нет в кодировке Windows-1251. "
                           "Замените их, чтобы они не пропали."));
        return std::nullopt;
    }
    return WithCrLf(bytes);
}

void TTplForm::OkBtnClick() {
    const std::optional<std::string> text = TemplateText();
    if (!text) return;
    const std::optional<std::string> filled = ApplyLocalMacros(*text);
    if (!filled) return; // the chooser stays open
    // The box now holds the filled text, so another OK without a new choice starts from that and
    // not from the file.
    SetTemplateText(*filled);
    TextEditor* editor = Host().Editor();
    // The template starts on a line of its own after the document's last line.
    editor->SetWholeText(editor->WholeText() + *filled);
    // SetWholeText leaves the modified flag alone, so the change has to be marked here.
    editor->SetModified(true);
    hide();
}

void TTplForm::CancelBtnClick() {
    hide();
}

void TTplForm::BitBtn1Click() {
    if (OptionsForm) OptionsForm->ShowOnPage(TOptionsForm::TemplatesPage);
}

} // namespace bq
