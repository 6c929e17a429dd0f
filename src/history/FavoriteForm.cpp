/*
 * Lets the user edit the favorites in a working copy that reaches the disk only through OK.
 * Showing the window loads the file into list_, and the buttons change list_ first and then call
 * Render, which copies it into the list box. Row clicks travel the other way, from the list box
 * into list_, and rendering_ keeps the two directions apart. A successful OK stores the lines,
 * emits FavoritesStored and hides the window; the form object lives on for the next showing.
 */
#include "history/FavoriteForm.h"

#include "app/CommandHost.h"
#include "core/history/FavoritesList.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace bq {

TFavoriteForm* FavoriteForm = nullptr;

namespace {
const QString kAlreadyListed = QStringLiteral("Этот файл уже занесен в избранное!");
} // namespace

// The editor and the favorites menu both take the path from here, so they work on the same file.
std::string FavoritesFile() {
    return LocalFileName(ProgramFile(QStringLiteral("Favorites.lst")));
}

QString ShownPath(const std::string& path) {
    return FileNameFromLocal(path);
}

TFavoriteForm::TFavoriteForm(QWidget* parent)
    : TForm("FavoriteForm", QStringLiteral("Редактор избранного"), parent) {
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);

    FavList = new QListWidget(this);
    FavList->setObjectName("FavList");
    FavList->setSelectionMode(QAbstractItemView::SingleSelection);
    auto button = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        // Push buttons in a QDialog are auto-default, so a focused one would take Enter for
        // itself. With that off, Enter goes to OK, the default button.
        b->setAutoDefault(false);
        return b;
    };
    AddBtn = button(QStringLiteral("Добавить"), "AddBtn");
    EditBtn = button(QStringLiteral("Изменить"), "EditBtn");
    DeleteBtn = button(QStringLiteral("Удалить"), "DeleteBtn");
    UpBtn = button(QString(), "UpBtn");
    UpBtn->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    DownBtn = button(QString(), "DownBtn");
    DownBtn->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    OkBtn = button(QStringLiteral("OK"), "OkBtn");
    OkBtn->setDefault(true);
    CancelBtn = button(QStringLiteral("Cancel"), "CancelBtn");

    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(AddBtn);
    column->addWidget(EditBtn);
    column->addWidget(DeleteBtn);
    auto* arrows = new QHBoxLayout;
    arrows->addWidget(UpBtn);
    arrows->addWidget(DownBtn);
    column->addLayout(arrows);
    column->addStretch();
    column->addWidget(OkBtn);
    column->addWidget(CancelBtn);
    auto* grid = new QHBoxLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->addWidget(FavList, 1);
    grid->addLayout(column);
    resize(385, 211);

    // Wraps each handler in Guard. The slot pointer is captured by value because act's parameters
    // are gone by the time of the click.
    auto act = [this](QPushButton* b, void (TFavoriteForm::*slot)()) {
        connect(b, &QPushButton::clicked, this, [this, slot] { Guard([this, slot] { (this->*slot)(); }); });
    };
    act(AddBtn, &TFavoriteForm::AddBtnClick);
    act(EditBtn, &TFavoriteForm::EditBtnClick);
    act(DeleteBtn, &TFavoriteForm::DeleteBtnClick);
    act(UpBtn, &TFavoriteForm::UpBtnClick);
    act(DownBtn, &TFavoriteForm::DownBtnClick);
    act(OkBtn, &TFavoriteForm::OkBtnClick);
    act(CancelBtn, &TFavoriteForm::CancelBtnClick);
    connect(FavList, &QListWidget::currentRowChanged, this, [this](int row) {
        // Only a row change made by the user may reach list_. Render moves the current row as
        // well, and passing that on would overwrite the selection it is about to restore.
        if (!rendering_) list_.Select(row);
    });
}

void TFavoriteForm::showEvent(QShowEvent* e) {
    // The list is read afresh at each showing; what was left unconfirmed is gone.
    list_.Load(FavoritesList(FavoritesFile()).EditorLines());
    // Has to follow Load, as Render only copies what list_ holds.
    Render();
    if (QWidget* owner = parentWidget()) {
        const QRect frame = owner->frameGeometry();
        // Uses the present size, which the user may have changed: at the initial 385 by 211 the
        // corner lies 192 left of and 105 above the owner's centre.
        move(frame.center() - QPoint(width() / 2, height() / 2));
    }
    TForm::showEvent(e);
}

// Rebuilds the list box completely, so it must run after a change to list_ for the user to see it.
void TFavoriteForm::Render() {
    rendering_ = true;
    FavList->clear();
    for (const std::string& line : list_.Lines())
        FavList->addItem(ShownPath(line));
    FavList->setCurrentRow(list_.Selected());
    // With no selected line the highlight is cleared too, so the box doesn't suggest that Edit or
    // Delete has a target.
    if (list_.Selected() == FavoritesEditorList::kNone) FavList->clearSelection();
    rendering_ = false;
}

// Returns false and leaves path untouched when the dialog is cancelled or gives an empty name;
// otherwise path receives the name as file-system bytes.
bool TFavoriteForm::AskFile(std::string& path) {
    QString chosen;
    if (!dialogs().OpenFileName(FileDialogRequest{}, chosen) || chosen.isEmpty()) return false;
    path = LocalFileName(chosen);
    return true;
}

// Changes only the working copy; the file follows at OK. It shows no message, so the caller has to
// report a false result.
bool TFavoriteForm::AddPath(const std::string& path) {
    const bool added = list_.Add(path) == FavoritesEditorList::Outcome::Done;
    if (added) Render();
    return added;
}

void TFavoriteForm::AddBtnClick() {
    std::string path;
    if (!AskFile(path)) return;
    if (!AddPath(path)) dialogs().Warning(kAlreadyListed);
}

void TFavoriteForm::EditBtnClick() {
    // Checked before the file dialog opens, so the user isn't asked for a file that has no line to
    // go to.
    if (list_.Selected() == FavoritesEditorList::kNone) {
        dialogs().Ask(BoxKind::Custom, AppTitle(), QStringLiteral("Вы не выбрали файл для редактирования!"),
                      BoxIcon::None, Ok);
        return;
    }
    std::string path;
    if (!AskFile(path)) return;
    if (list_.ReplaceSelected(path) == FavoritesEditorList::Outcome::AlreadyListed)
        dialogs().Warning(kAlreadyListed);
    Render();
}

void TFavoriteForm::DeleteBtnClick() {
    // Nothing is redrawn when no line was deleted.
    if (list_.DeleteSelected()) Render();
}

void TFavoriteForm::UpBtnClick() {
    list_.SelectionUp();
    Render();
}

void TFavoriteForm::DownBtnClick() {
    list_.SelectionDown();
    Render();
}

void TFavoriteForm::OkBtnClick() {
    // Writes the lines of list_, not the texts in the box, which were converted for display.
    const IoResult r = FavoritesList(FavoritesFile()).StoreEditorLines(list_.Lines());
    if (!r) {
        // The window stays open with the user's lines, so nothing is lost.
        dialogs().Error(QStringLiteral("Не удалось записать избранное: ") + QString::fromStdString(r.error));
        return;
    }
    // Emitted only after a successful store, so a listener that reads the file again finds the new
    // lines.
    emit FavoritesStored();
    hide();
}

void TFavoriteForm::CancelBtnClick() {
    // Edits stay in list_ while the window is hidden, and the next showing replaces them from the
    // file.
    hide();
}

} // namespace bq
