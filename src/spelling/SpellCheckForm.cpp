/*
 * Searches the document in short slices, each run by a zero-interval timer and resuming at line_
 * and column_. A slice ends by arming the timer again, by showing a word through Found, or by
 * closing the search through Finished. After Found nothing runs until a button handler sets line_
 * and column_ and restarts the timer. The found fields describe the last word met, and a
 * foundLine_ of -1 means there is none to act on. Start must run first, since it sets the editor
 * and resets all of this.
 */
#include "spelling/SpellCheckForm.h"

#include "app/CommandHost.h"
#include "app/TextEditor.h"
#include "spelling/PaneSpelling.h"
#include "spelling/SpellService.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace bq {

namespace {

// Time a search slice may take before the window answers again.
constexpr int kSliceMs = 30;
// Characters of the line shown on either side of the word.
constexpr int kContext = 40;

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    // In a QDialog an auto-default button is clicked by Enter pressed in a line edit, so without
    // this Enter in ReplaceEdit could act on the text.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TSpellCheckForm::TSpellCheckForm(SpellService& service, QWidget* parent)
    : TForm("SpellCheckForm", QStringLiteral("Проверка орфографии"), parent), service_(service) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Нет в словаре:"), this));
    WordLabel = new QLabel(this);
    WordLabel->setObjectName("WordLabel");
    WordLabel->setTextFormat(Qt::RichText);
    WordLabel->setFrameShape(QFrame::StyledPanel);
    WordLabel->setMinimumSize(320, 48);
    WordLabel->setWordWrap(true);
    left->addWidget(WordLabel);
    auto* replaceLabel = new QLabel(QStringLiteral("Заменить &на:"), this);
    ReplaceEdit = new QLineEdit(this);
    ReplaceEdit->setObjectName("ReplaceEdit");
    replaceLabel->setBuddy(ReplaceEdit);
    left->addWidget(replaceLabel);
    left->addWidget(ReplaceEdit);
    auto* suggestLabel = new QLabel(QStringLiteral("&Варианты:"), this);
    SuggestList = new QListWidget(this);
    SuggestList->setObjectName("SuggestList");
    suggestLabel->setBuddy(SuggestList);
    left->addWidget(suggestLabel);
    left->addWidget(SuggestList, 1);
    Progress = new QProgressBar(this);
    Progress->setObjectName("Progress");
    // Progress is kept in thousandths of the line count, so the range stays the same for any
    // document.
    Progress->setRange(0, 1000);
    left->addWidget(Progress);
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName("StatusLabel");
    left->addWidget(StatusLabel);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    ReplaceBtn = Button(this, "ReplaceBtn", "&Заменить");
    ReplaceAllBtn = Button(this, "ReplaceAllBtn", "Заменить &все");
    SkipBtn = Button(this, "SkipBtn", "&Пропустить");
    SkipAllBtn = Button(this, "SkipAllBtn", "Пропустить в&се");
    AddBtn = Button(this, "AddBtn", "&Добавить в словарь");
    CloseBtn = Button(this, "CloseBtn", "Закрыть");
    for (QPushButton* b : {ReplaceBtn, ReplaceAllBtn, SkipBtn, SkipAllBtn, AddBtn})
        right->addWidget(b);
    right->addStretch(1);
    right->addWidget(CloseBtn);
    layout->addLayout(right);

    connect(ReplaceBtn, &QPushButton::clicked, this, [this] { Guard([this] { ReplaceBtnClick(); }); });
    connect(ReplaceAllBtn, &QPushButton::clicked, this, [this] { Guard([this] { ReplaceAllBtnClick(); }); });
    connect(SkipBtn, &QPushButton::clicked, this, [this] { Guard([this] { SkipBtnClick(); }); });
    connect(SkipAllBtn, &QPushButton::clicked, this, [this] { Guard([this] { SkipAllBtnClick(); }); });
    connect(AddBtn, &QPushButton::clicked, this, [this] { Guard([this] { AddBtnClick(); }); });
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(SuggestList, &QListWidget::currentTextChanged, ReplaceEdit, &QLineEdit::setText);
    // The first click of the pair has already made the item current and so copied its text to
    // ReplaceEdit, which is where the handler reads the replacement.
    connect(SuggestList, &QListWidget::itemDoubleClicked, this, [this] { Guard([this] { ReplaceBtnClick(); }); });
    timer_.setSingleShot(true);
    // A zero interval fires once the waiting events are handled, which lets painting and clicks in
    // between slices.
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] { Guard([this] { Search(); }); });
    EnableButtons(false);
}

void TSpellCheckForm::Start(TextEditor* editor) {
    ed_ = editor;
    replaceAll_.clear();
    // The search begins at column 0, not at the caret, so the caret's line is checked whole and
    // the second pass can stop just before it.
    startLine_ = line_ = std::max(0, ed_->Caret().line);
    column_ = 0;
    wrapped_ = false;
    linesDone_ = 0;
    foundLine_ = -1;
    WordLabel->clear();
    ReplaceEdit->clear();
    SuggestList->clear();
    Progress->setValue(0);
    EnableButtons(false);
    StatusLabel->setText(QStringLiteral("Поиск..."));
    if (!isVisible()) show();
    raise();
    activateWindow();
    timer_.start();
}

void TSpellCheckForm::FinishSearch() {
    while (timer_.isActive()) {
        // Stopped by hand first, so that an active timer after Search can only mean that Search
        // wants another slice; otherwise the loop would not end.
        timer_.stop();
        Search();
    }
}

void TSpellCheckForm::hideEvent(QHideEvent* e) {
    timer_.stop();
    TForm::hideEvent(e);
}

void TSpellCheckForm::EnableButtons(bool on) {
    for (QPushButton* b : {ReplaceBtn, ReplaceAllBtn, SkipBtn, SkipAllBtn, AddBtn})
        b->setEnabled(on);
    ReplaceEdit->setEnabled(on);
    SuggestList->setEnabled(on);
}

void TSpellCheckForm::Search() {
    Speller* speller = service_.Get();
    if (!speller || !ed_) return Finished();
    QElapsedTimer clock;
    clock.start();
    const int lines = ed_->LineCount();
    while (true) {
        const int stop = wrapped_ ? std::min(startLine_, lines) : lines;
        if (line_ >= stop) {
            if (wrapped_ || startLine_ == 0) return Finished();
            wrapped_ = true;
            line_ = column_ = 0;
            continue;
        }
        std::string utf8;
        for (const SpellWord& w : MisspeltInLine(*ed_, *speller, line_, utf8)) {
            // When a line is resumed, words before column_ are already dealt with: skipping a word
            // at column 5 of length 4 sets column_ to 9, so that word is passed over.
            if (w.column < column_) continue;
            const QString word = QString::fromStdString(utf8.substr(w.byteStart, w.byteLength));
            if (speller->IsCorrect(word.toStdString())) continue; // skipped or added meanwhile
            foundLine_ = line_;
            foundColumn_ = w.column;
            foundLength_ = w.length;
            foundUtf16_ = w.utf16Column;
            found_ = word;
            // The lookup is by exact text, so a form with other capitals is still shown to the
            // user. After a replacement the columns of the remaining words are out of date, hence
            // the line is read afresh in a new slice.
            const auto again = replaceAll_.constFind(word);
            if (again != replaceAll_.constEnd()) {
                ReplaceFound(*again);
                return timer_.start(); // the rest of the line after the replacement
            }
            return Found();
        }
        ++line_;
        column_ = 0;
        ++linesDone_;
        // Time is looked at only after a whole line, so every slice makes progress even if one
        // line takes longer than kSliceMs.
        if (clock.elapsed() >= kSliceMs) {
            Progress->setValue(lines ? static_cast<int>(linesDone_ * 1000 / lines) : 1000);
            return timer_.start();
        }
    }
}

void TSpellCheckForm::Found() {
    const int lines = std::max(1, ed_->LineCount());
    // Capped because lines deleted during the check can leave linesDone_ larger than the present
    // line count.
    Progress->setValue(static_cast<int>(std::min<std::int64_t>(1000, linesDone_ * 1000 / lines)));
    const QString text = ed_->LineText(foundLine_);
    // The line around the word, the word in bold.
    const int from = std::max(0, foundUtf16_ - kContext);
    // QString is indexed in UTF-16 units, so foundUtf16_ is used here and not foundColumn_, which
    // counts characters. At 50 the excerpt starts at 10 and gets an ellipsis; at 25 it starts at 0
    // without one.
    const QString before = text.mid(from, foundUtf16_ - from);
    const QString after = text.mid(foundUtf16_ + found_.size(), kContext);
    // The label shows rich text, so a "<" or "&" from the document has to be escaped or it would
    // be taken as markup.
    WordLabel->setText((from > 0 ? QStringLiteral("…") : QString()) + before.toHtmlEscaped() +
                       QStringLiteral("<b><font color=\"#c00000\">") + found_.toHtmlEscaped() +
                       QStringLiteral("</font></b>") + after.toHtmlEscaped());
    SuggestList->clear();
    for (const std::string& s : service_.Get()->Suggest(found_.toStdString()))
        SuggestList->addItem(QString::fromStdString(s));
    // Selecting the first row fills ReplaceEdit through the list's signal; with no suggestions the
    // word itself is put there to be edited.
    if (SuggestList->count()) SuggestList->setCurrentRow(0);
    else ReplaceEdit->setText(found_);
    StatusLabel->setText(QStringLiteral("Строка %1").arg(foundLine_ + 1));
    EnableButtons(true);
    SelectWord(*ed_, foundLine_, foundColumn_, foundLength_);
}

void TSpellCheckForm::Finished() {
    foundLine_ = -1;
    Progress->setValue(1000);
    WordLabel->clear();
    SuggestList->clear();
    ReplaceEdit->clear();
    EnableButtons(false);
    StatusLabel->setText(QStringLiteral("Проверка орфографии завершена."));
}

bool TSpellCheckForm::StillThere() const {
    // Past the end of a shortened line mid returns less text, so the comparison fails instead of
    // reading out of range.
    return ed_ && foundLine_ >= 0 && foundLine_ < ed_->LineCount() &&
           ed_->LineText(foundLine_).mid(foundUtf16_, found_.size()) == found_;
}

void TSpellCheckForm::ReplaceFound(const QString& text) {
    ReplaceWord(*ed_, foundLine_, foundColumn_, foundLength_, found_, text);
    line_ = foundLine_;
    // The search goes on after the new text, which is therefore not checked itself. Code points
    // are counted to match column_: three letters put at column 10 give 13.
    column_ = foundColumn_ + static_cast<int>(text.toStdU32String().size());
    foundLine_ = -1;
}

void TSpellCheckForm::ReplaceBtnClick() {
    // If the word has moved, nothing is replaced and its line is searched again from the start.
    if (StillThere()) ReplaceFound(ReplaceEdit->text());
    else line_ = std::max(0, foundLine_), column_ = 0; // look at the line again
    EnableButtons(false);
    timer_.start();
}

void TSpellCheckForm::ReplaceAllBtnClick() {
    // Stored before the click is handled, so the pair also applies if the word has moved and is
    // only found again later.
    replaceAll_.insert(found_, ReplaceEdit->text());
    ReplaceBtnClick();
}

void TSpellCheckForm::SkipBtnClick() {
    line_ = foundLine_;
    column_ = foundColumn_ + foundLength_;
    EnableButtons(false);
    timer_.start();
}

void TSpellCheckForm::SkipAllBtnClick() {
    service_.Ignore(found_);
    SkipBtnClick();
}

void TSpellCheckForm::AddBtnClick() {
    // The result is not needed: a failed write has been reported and the word ignored for the
    // session, so the search moves on either way.
    service_.AddToDictionary(found_);
    SkipBtnClick();
}

} // namespace bq
