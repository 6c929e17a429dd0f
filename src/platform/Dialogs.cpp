/*
 * Holds the program's single dialog object and its title, and turns the short helper calls into
 * one MessageRequest for the virtual Message. The object is built on first use unless SetDialogs
 * has put another in place. Both live in function-local statics, so they are ready whenever first
 * asked for.
 */
#include "platform/Dialogs.h"

#include "core/formats/DialogFilter.h"

#include <QFileInfo>

namespace bq {

namespace {
std::unique_ptr<Dialogs>& instance() {
    static std::unique_ptr<Dialogs> d;
    return d;
}
QString& title() {
    static QString t = QStringLiteral("Brisquill QV");
    return t;
}
} // namespace


// The reference is good only until the next SetDialogs, which destroys the object behind it.
Dialogs& dialogs() {
    auto& d = instance();
    if (!d) d = MakeQtDialogs();
    return *d;
}

void SetDialogs(std::unique_ptr<Dialogs> d) {
    // The hook is copied before the assignment below destroys its owner, so the listener survives
    // the swap. A hook the new object already carries wins. Passing null drops the hook, and the
    // next dialogs() call builds the Qt dialogs without one.
    auto hook = instance() ? instance()->ownWindowShown : nullptr;
    instance() = std::move(d);
    if (instance() && hook && !instance()->ownWindowShown) instance()->ownWindowShown = hook;
}

QString AppTitle() { return title(); }
void SetAppTitle(const QString& t) { title() = t; }

void Dialogs::NotifyOwnWindow(BoxKind kind) {
    // System and Error boxes do not fire the hook.
    if (kind == BoxKind::System || kind == BoxKind::Error) return;
    if (ownWindowShown) ownWindowShown();
}

int Dialogs::Ask(BoxKind kind, const QString& caption, const QString& text, BoxIcon icon, int buttons) {
    return Message(MessageRequest{kind, caption, text, icon, buttons});
}

void Dialogs::Warning(const QString& text, int buttons) {
    Message(MessageRequest{BoxKind::Warning, QStringLiteral("Warning"), text, BoxIcon::Warning, buttons});
}

void Dialogs::Error(const QString& text) {
    Message(MessageRequest{BoxKind::Error, AppTitle(), text, BoxIcon::Error, Ok});
}

void Dialogs::Information(const QString& text) {
    Message(MessageRequest{BoxKind::Information, AppTitle(), text, BoxIcon::Information, Ok});
}

QStringList ParseFilter(const QString& filter) {
    // On Linux "*.*" would hide names without a dot; the core turns it into "*".
    QStringList out;
    for (const std::string& f : QtNameFilters(filter.toStdString())) out << QString::fromStdString(f);
    return out;
}

QString AddDefaultExtension(const QString& path, const QString& ext) {
    if (ext.isEmpty() || path.isEmpty()) return path;
    // Only the last path part counts: "/a.d/notes" with "txt" becomes "/a.d/notes.txt", while
    // ".profile" already has the suffix "profile" and stays.
    if (!QFileInfo(path).suffix().isEmpty()) return path;
    return path + '.' + ext;
}

} // namespace bq
