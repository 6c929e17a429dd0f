#pragma once
// The favorites editor ("Редактор избранного"): a tool window over the main
// window holding its own list of paths. OK stores the list and makes the
// favorites menu from it; Cancel and the close box store nothing.
#include "app/Form.h"
#include "core/history/FavoritesEditorList.h"

#include <string>

class QListWidget;
class QPushButton;

namespace bq {

class TFavoriteForm : public TForm {
    Q_OBJECT
public:
    explicit TFavoriteForm(QWidget* parent = nullptr);

    QListWidget* FavList;
    QPushButton* AddBtn;
    QPushButton* EditBtn;
    QPushButton* DeleteBtn;
    QPushButton* UpBtn;
    QPushButton* DownBtn;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

    // The list as it stands in the window (paths as file-system bytes).
    const FavoritesEditorList& List() const { return list_; }
    // "Добавить файл" while the window is open: the path joins the list shown.
    // False when an equal line is there already.
    bool AddPath(const std::string& path);

signals:
    // OK stored the list: the favorites menu is to be rebuilt.
    void FavoritesStored();

public slots:
    void AddBtnClick();
    void EditBtnClick();
    void DeleteBtnClick();
    void UpBtnClick();
    void DownBtnClick();
    void OkBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The list box from the list: its lines and its selection.
    void Render();
    bool AskFile(std::string& path);

    FavoritesEditorList list_;
    bool rendering_ = false;
};

extern TFavoriteForm* FavoriteForm;

// The favorites list file of the program folder, as a file-system path.
std::string FavoritesFile();
// A path kept in a list, as the user reads it (menus escape "&" themselves).
QString ShownPath(const std::string& path);

} // namespace bq
