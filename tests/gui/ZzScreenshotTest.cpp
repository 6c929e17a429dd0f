/*
 * Opens the find, replace and favourites windows and the favourites menu, and saves pictures of
 * them under /tmp; no result is checked. For the first two, a zero timer is set before the click,
 * so that its callback fills in, grabs and closes the window once events run.
 */
#include "GuiFixture.h"
#include "find/FindForm.h"
#include "find/ReplaceForm.h"
#include "history/FavoriteForm.h"
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QTimer>
class ZzShot : public bqtest::GuiTest {};
TEST_F(ZzShot, Grab) {
    QTimer::singleShot(0, bq::FindForm, [] {
        bq::FindForm->FindText->setText("слово");
        QApplication::processEvents();
        bq::FindForm->grab().save("/tmp/gf_find.png");
        bq::FindForm->reject();
    });
    Click("Find");
    QTimer::singleShot(0, bq::ReplaceForm, [] {
        bq::ReplaceForm->FindText->setText("слово");
        bq::ReplaceForm->ReplaceText->setText("замена");
        QApplication::processEvents();
        bq::ReplaceForm->grab().save("/tmp/gf_replace.png");
        bq::ReplaceForm->reject();
    });
    Click("Replace");
    // An ampersand marks a shortcut letter in Qt menu texts, so this name shows whether the menu
    // picture keeps it.
    WriteFile("a.txt", "a"); WriteFile("R&D notes.txt", "b");
    script().AnswerPath(Path("a.txt")); Click("N92");
    script().AnswerPath(Path("R&D notes.txt")); Click("N92");
    Click("N93");
    bq::FavoriteForm->FavList->setCurrentRow(1);
    QApplication::processEvents();
    bq::FavoriteForm->grab().save("/tmp/gf_fav.png");
    form()->Menu("FavoriteMnu")->popup(QPoint(0,0));
    QApplication::processEvents();
    form()->Menu("FavoriteMnu")->grab().save("/tmp/gf_favmenu.png");
}
