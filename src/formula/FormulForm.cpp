#include "formula/FormulForm.h"

#include "app/CommandHost.h"
#include "app/Document.h"
#include "app/TextEditor.h"
#include "core/formula/Formula.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"

#include <QMainWindow>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

namespace bq {

TFormulForm* FormulForm = nullptr;


namespace {
QLineEdit* NewField(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(QStringLiteral("0"), parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// Stops the computation with a message; the answer keeps its text.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

double VariableValue(const QLineEdit* field, const std::string& separator) {
    const QString text = field->text();
    const std::optional<double> v = ParseFormulaVariable(text.toStdString(), separator);
    if (!v)
        throw FieldError(QStringLiteral("'%1' is not a valid floating point value").arg(text).toStdString());
    return *v;
}
} // namespace

TFormulForm::TFormulForm(QWidget* parent) : TForm("FormulForm", QStringLiteral("Подсчет формулы"), parent) {
    // A small tool window that stays above the others while the user works in the document.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);

    auto* formulaBox = new QGroupBox(QStringLiteral("Формула"), this);
    formulaBox->setObjectName("GroupBox1");
    FormulEdit = NewField("FormulEdit", formulaBox);
    auto* formulaRow = new QHBoxLayout(formulaBox);
    formulaRow->setContentsMargins(6, 2, 6, 4);
    formulaRow->addWidget(FormulEdit);

    auto* varBox = new QGroupBox(QStringLiteral("Переменные"), this);
    varBox->setObjectName("GroupBox2");
    auto* varRow = new QHBoxLayout(varBox);
    varRow->setContentsMargins(6, 2, 6, 4);
    varRow->setSpacing(3);
    EditX = NewField("EditX", varBox);
    EditY = NewField("EditY", varBox);
    EditZ = NewField("EditZ", varBox);
    const std::pair<const char*, QLineEdit*> vars[] = {{"x:", EditX}, {"y:", EditY}, {"z:", EditZ}};
    for (const auto& [label, field] : vars) {
        varRow->addWidget(new QLabel(QString::fromLatin1(label), varBox));
        field->setMinimumWidth(24);
        varRow->addWidget(field, 1);
    }

    auto* answerBox = new QGroupBox(QStringLiteral("Ответ"), this);
    answerBox->setObjectName("GroupBox3");
    Answer = NewField("Answer", answerBox);
    Answer->setReadOnly(true);
    Answer->installEventFilter(this);
    auto* answerRow = new QHBoxLayout(answerBox);
    answerRow->setContentsMargins(6, 2, 6, 4);
    answerRow->addWidget(Answer);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(4);
    grid->addWidget(formulaBox, 0, 0, 1, 2);
    grid->addWidget(varBox, 1, 0);
    grid->addWidget(answerBox, 1, 1);
    // The answer gets as much room as the three values together: 15 digits, a sign and an exponent.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    resize(295, 110);

    connect(FormulEdit, &QLineEdit::returnPressed, this,
            [this] { Guard([this] { FormulEditEnter(); }); });
}

void TFormulForm::showEvent(QShowEvent* e) {
    // Centred on the main window each time it appears.
    if (QWidget* owner = parentWidget()) {
        const QRect frame = owner->frameGeometry();
        move(frame.center() - QPoint(width() / 2, height() / 2));
    }
    TForm::showEvent(e);
}

bool TFormulForm::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Answer && e->type() == QEvent::MouseButtonDblClick) {
        Guard([this] { AnswerDblClick(); });
        return true;
    }
    return TForm::eventFilter(watched, e);
}

void TFormulForm::FormulEditEnter() {
    const std::string separator = RegionalDecimalSeparator();
    try {
        // The formula first, then the values: a formula that does not compile is
        // reported even when a value is wrong too. The tree goes with the scope.
        std::unique_ptr<FormulaNode> root = CompileFormula(FormulEdit->text().toStdString());
        const double x = VariableValue(EditX, separator);
        const double y = VariableValue(EditY, separator);
        const double z = VariableValue(EditZ, separator);
        const double value = EvaluateFormula(*root, x, y, z);
        ReleaseFormula(root);
        Answer->setText(QString::fromStdString(FormatFormulaAnswer(value, separator)));
        Answer->setCursorPosition(0); // a long answer shows its leading digits
    } catch (const FormulaError& e) {
        Refuse(QString::fromUtf8(e.what()));
    } catch (const FieldError& e) {
        Refuse(QString::fromUtf8(e.what()));
    }
}

void TFormulForm::Refuse(const QString& message) {
    dialogs().Error(message);
    // Back to the formula for the correction, whichever window the box handed the focus to.
    activateWindow();
    FormulEdit->setFocus();
}

void TFormulForm::AnswerDblClick() {
    TextEditor* editor = Host().Editor();
    editor->AddLine(FromQt(Answer->text()));
    // The document has changed: make sure the answer is not lost on closing.
    editor->SetModified(true);
    close();
}

} // namespace bq
