/*
 * Saves the state of the main window and its editor under flat property keys and puts it back on
 * request. Both directions gather the window, editor and bars into a Parts value and then go
 * through largely the same keys, so a key name or unit changed on one side must change on the
 * other. Restoring starts from the current state and overrides it value by value, so a missing key
 * keeps what is there. Writing sets the values one after another and ends with a single Update
 * call, whose result decides success. A few keys, such as Flags and FormVersion, are written but
 * not read back here.
 */
#include "settings/MainFormStorage.h"

#include "app/Highlighters.h"
#include "app/CommandHost.h"
#include "app/Document.h"
#include "app/TextEditor.h"
#include "platform/ConfigStores.h"
#include "settings/Completion.h"
#include "settings/StoredValues.h"

#include <QAction>
#include <algorithm>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace bq {

namespace {

constexpr const char* kSection = "TMainForm";

// Placement values are also kept under the screen size they were taken on.
QString ScreenSuffix() {
    // On a 1920 by 1080 primary screen the placement key becomes "NormPos(1920x1080)"; with no
    // screen at all the suffix is "(0x0)".
    const QScreen* s = QGuiApplication::primaryScreen();
    const QSize size = s ? s->size() : QSize(0, 0);
    return QStringLiteral("(%1x%2)").arg(size.width()).arg(size.height());
}

// Expects "left,top,right,bottom" with right and bottom just outside the rectangle. The output is
// left alone unless all four numbers parse and the area is not empty.
bool ParseRect(const QString& text, QRect& rect) {
    const QStringList p = text.split(',');
    if (p.size() != 4) return false;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = p[i].trimmed().toInt(&ok);
        if (!ok) return false;
    }
    if (v[2] <= v[0] || v[3] <= v[1]) return false;
    // This QRect constructor takes corners that belong to the rectangle, hence the minus one:
    // "100,50,900,650" gives a width of 800 and a height of 600, with right() at 899.
    rect = QRect(QPoint(v[0], v[1]), QPoint(v[2] - 1, v[3] - 1));
    return true;
}

// The reverse of ParseRect: QRect's right() and bottom() are the last pixels inside, so one is
// added to get the stored outer edges.
QString RectText(const QRect& r) {
    return QStringLiteral("%1,%2,%3,%4").arg(r.left()).arg(r.top()).arg(r.right() + 1).arg(r.bottom() + 1);
}

// Any overlap is enough, so a window partly off the screen is accepted, while a position on a
// monitor that is gone is not.
bool OnSomeScreen(const QRect& r) {
    for (const QScreen* s : QGuiApplication::screens())
        if (s->availableGeometry().intersects(r)) return true;
    return false;
}

// Gutter names follow this prefix with no further underscore, as in "RichEdit1_GutterColor".
const QString kGutter = QStringLiteral("RichEdit1_Gutter");

// The parts of the main window whose properties the store keeps, found by name.
struct Parts {
    // Members are initialised in the order they are declared, so window must stay ahead of the
    // bars, which are looked up through it. The bars have to exist under these object names, since
    // restoring and writing use them without a null test.
    explicit Parts(CommandHost& h)
        : host(h), window(h.Window()), editor(h.Editor()),
          toolBar(window->findChild<QWidget*>(QStringLiteral("ToolBar1"))),
          controlBar(window->findChild<QWidget*>(QStringLiteral("ControlBar1"))),
          statusBar(window->findChild<QWidget*>(QStringLiteral("StatusBar1"))) {}
    CommandHost& host;
    QMainWindow* window;
    TextEditor* editor;
    QWidget* toolBar;
    QWidget* controlBar;
    QWidget* statusBar;
};

} // namespace

void RestoreMainFormStorage(CommandHost& host) {
    const PropertyStore store(MainFormStorePath(), kSection);
    const Parts f(host);
    // Position and state.
    QRect rect;
    // The position taken on this screen size wins. The plain key is tried only when the suffixed
    // one is absent, not when its text turns out to be unusable.
    auto pos = store.String(QStringLiteral("NormPos") + ScreenSuffix());
    if (!pos) pos = store.String(QStringLiteral("NormPos"));
    if (pos && ParseRect(*pos, rect) && OnSomeScreen(rect)) f.window->setGeometry(rect);
    // 3 is the value the writer stores for a maximized window. This comes after setGeometry so
    // that the window has its normal rectangle to return to. Any other value leaves the window
    // state as it is.
    if (auto show = store.Int(QStringLiteral("ShowCmd")); show && *show == 3)
        f.window->setWindowState(f.window->windowState() | Qt::WindowMaximized);

    // Automatic saves (the menu item follows them). At least a minute between
    // them, whatever a hand-edited store says.
    Document& doc = f.host.Doc();
    int minutes = doc.AutoSaveMinutes();
    bool on = doc.AutoSaveOn();
    // Stored in milliseconds, used in whole minutes: 30000 is raised to 60000 and gives 1, while
    // 150000 gives 2 because the division drops the rest. Zero and negative values are ignored.
    if (auto v = store.Int(QStringLiteral("Timer2_Interval")); v && *v > 0) minutes = std::max(*v, 60000) / 60000;
    // The timer's own flag decides; the menu item's check mark counts only when that flag is
    // missing.
    if (auto v = store.Bool(QStringLiteral("Timer2_Enabled"))) on = *v;
    else if (auto c = store.Bool(QStringLiteral("AutoSave_Checked"))) on = *c;
    doc.SetAutoSave(on, minutes);

    // The syntax choice and its check marks.
    for (const SyntaxInfo& s : Syntaxes()) {
        const QString item = QString::fromLatin1(s.mainItem);
        if (auto v = store.Bool(item + QStringLiteral("_Checked"))) f.host.Item(item)->setChecked(*v);
    }
    if (auto v = store.String(QStringLiteral("RichEdit1_Highlighter"))) {
        // "(null)" selects entry 0 of the syntax table. A negative lookup result leaves the
        // current syntax in place.
        const int index = *v == QLatin1String("(null)") ? 0 : SyntaxIndexByComponent(*v);
        if (index >= 0) f.editor->SetSyntax(index);
    }

    // The gutter.
    TextEditor::GutterLook g = f.editor->Gutter();
    // Each stored value replaces one field of a copy of the current look, and the copy is applied
    // once at the end.
    if (auto v = store.Color(kGutter + QStringLiteral("Color"))) g.color = *v;
    if (auto v = store.Int(kGutter + QStringLiteral("DigitCount"))) g.digits = *v;
    if (auto v = store.Int(kGutter + QStringLiteral("LeftOffset"))) g.leftOffset = *v;
    if (auto v = store.Int(kGutter + QStringLiteral("RightOffset"))) g.rightOffset = *v;
    if (auto v = store.Bool(kGutter + QStringLiteral("ShowLineNumbers"))) g.lineNumbers = *v;
    if (auto v = store.Bool(kGutter + QStringLiteral("Visible"))) g.visible = *v;
    f.editor->SetGutter(g);

    // Bars.
    if (auto v = store.Bool(QStringLiteral("ToolBar1_Visible"))) f.toolBar->setVisible(*v);
    if (auto v = store.Bool(QStringLiteral("Panels_Checked")))
        f.host.Item(QStringLiteral("Panels"))->setChecked(*v);
    if (auto v = store.Bool(QStringLiteral("Status_Checked")))
        f.host.Item(QStringLiteral("Status"))->setChecked(*v);
    if (auto v = store.Bool(QStringLiteral("ControlBar1_Visible"))) f.controlBar->setVisible(*v);
    if (auto v = store.Bool(QStringLiteral("StatusBar1_Visible"))) f.statusBar->setVisible(*v);

    // The completion popup's editor.
    if (auto v = store.String(QStringLiteral("AutoInsert_Editor"))) {
        // Text other than "RichEdit1", such as the "(null)" the writer uses, detaches the popup.
        // There may be no popup object, in which case the value is skipped.
        if (TCompletionProposal* c = CompletionProposal())
            c->SetEditor(*v == QLatin1String("RichEdit1") ? f.editor : nullptr);
    }

    // Font and colours.
    QFont font = f.editor->TextFont();
    QColor color = f.editor->TextColor();
    // The font and colour go in holding the current values and are applied only when the store
    // reports success.
    if (store.Font(QStringLiteral("RichEdit1_Font"), font, color)) {
        f.editor->SetTextFont(font);
        f.editor->SetTextColor(color);
    }
    if (auto v = store.Color(QStringLiteral("RichEdit1_Color"))) f.editor->SetBackground(*v);
}

bool WriteMainFormStorage(CommandHost& host, QString* error) {
    PropertyStore store(MainFormStorePath(), kSection);
    const Parts f(host);
    const bool maximized = f.window->windowState() & Qt::WindowMaximized;
    // A maximized window's geometry is the maximized area, so the rectangle to return to is taken
    // from normalGeometry.
    const QRect normal = maximized ? f.window->normalGeometry() : f.window->geometry();
    store.SetInt(QStringLiteral("Flags"), 0);
    store.SetInt(QStringLiteral("ShowCmd"), maximized ? 3 : 1);
    store.SetInt(QStringLiteral("PixelsPerInch"), 96);
    // The same rectangle is stored twice, under the key for this screen size and under the plain
    // key that serves as fallback on a size not met before.
    for (const QString& suffix : {ScreenSuffix(), QString()}) {
        store.SetString(QStringLiteral("MinMaxPos") + suffix, QStringLiteral("-1,-1,-1,-1"));
        // An invalid rectangle would produce a text that ParseRect rejects, so none is written.
        if (normal.isValid()) store.SetString(QStringLiteral("NormPos") + suffix, RectText(normal));
    }

    store.SetBool(QStringLiteral("Timer2_Enabled"), f.host.Doc().AutoSaveOn());
    // Minutes go out as milliseconds, 5 as 300000, and restoring divides them back.
    store.SetInt(QStringLiteral("Timer2_Interval"), f.host.Doc().AutoSaveMinutes() * 60000);
    store.SetBool(QStringLiteral("AutoSave_Checked"), f.host.Doc().AutoSaveOn());
    // The component name is stored instead of the index, so reordering the syntax table doesn't
    // change the saved choice. Syntax() must be a valid index into that table.
    store.SetString(QStringLiteral("RichEdit1_Highlighter"),
                    QString::fromLatin1(Syntaxes()[static_cast<size_t>(f.editor->Syntax())].component));
    for (const SyntaxInfo& s : Syntaxes()) {
        const QString item = QString::fromLatin1(s.mainItem);
        store.SetBool(item + QStringLiteral("_Checked"), f.host.Item(item)->isChecked());
    }
    const TextEditor::GutterLook& g = f.editor->Gutter();
    store.SetColor(kGutter + QStringLiteral("Color"), g.color);
    store.SetInt(kGutter + QStringLiteral("DigitCount"), g.digits);
    store.SetInt(kGutter + QStringLiteral("LeftOffset"), g.leftOffset);
    store.SetInt(kGutter + QStringLiteral("RightOffset"), g.rightOffset);
    store.SetBool(kGutter + QStringLiteral("ShowLineNumbers"), g.lineNumbers);
    store.SetBool(kGutter + QStringLiteral("Visible"), g.visible);
    store.SetInt(kGutter + QStringLiteral("Width"), 30);

    // A child's own hidden flag: the window itself may already be off the screen.
    store.SetBool(QStringLiteral("ToolBar1_Visible"), !f.toolBar->isHidden());
    store.SetBool(QStringLiteral("Panels_Checked"), f.host.Item(QStringLiteral("Panels"))->isChecked());
    store.SetBool(QStringLiteral("Status_Checked"), f.host.Item(QStringLiteral("Status"))->isChecked());
    const TCompletionProposal* c = CompletionProposal();
    store.SetString(QStringLiteral("AutoInsert_Editor"), c && c->Editor() == f.editor
                                                             ? QStringLiteral("RichEdit1")
                                                             : QStringLiteral("(null)"));
    store.SetFont(QStringLiteral("RichEdit1_Font"), f.editor->TextFont(), f.editor->TextColor());
    store.SetColor(QStringLiteral("RichEdit1_Color"), f.editor->Background());
    store.SetBool(QStringLiteral("ControlBar1_Visible"), !f.controlBar->isHidden());
    store.SetBool(QStringLiteral("StatusBar1_Visible"), !f.statusBar->isHidden());
    store.SetString(QStringLiteral("FormVersion"), QStringLiteral("0"));
    QString why;
    // The setters above return nothing that is checked, so this is the one place where a failure
    // shows.
    if (store.Update(&why)) return true;
    if (error)
        *error =
            QStringLiteral("Не удалось сохранить настройки в файле \"%1\": %2").arg(MainFormStorePath(), why);
    return false;
}

} // namespace bq
