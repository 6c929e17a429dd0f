#pragma once
// What a command module may use of the main window: the menu items by name, the
// two editor panes, the document, the caption, the window as the parent of its
// dialogs, and the two moments the window announces (first shown, closing).
// Modules include this header, never the main window's own.
//
// A module connects its items with Connect(); the body runs under the error
// guard, so an error it does not catch goes to the standard error box.
#include <QString>
#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QObject;
class QSplitter;

namespace bq {

class Document;
class TextEditor;

// Runs a command body: an error it does not catch goes to the standard error box.
void Guard(const std::function<void()>& body);

class CommandHost {
public:
    virtual ~CommandHost() = default;

    // A menu item or submenu by its name ("Save", "N62", "SortMnu"); null when absent.
    virtual QAction* Item(const QString& name) const = 0;
    virtual QMenu* Menu(const QString& name) const = 0;
    // The document's pane (RichEdit1) and the split view's second pane (CompText).
    virtual TextEditor* Editor() const = 0;
    virtual TextEditor* SecondPane() const = 0;
    virtual QSplitter* PaneSplitter() const = 0;
    virtual Document& Doc() const = 0;
    // The main window, as the parent and anchor of dialogs.
    virtual QMainWindow* Window() const = 0;
    virtual void SetCaption(const QString& caption) = 0;

    // Steps run when the window is first shown (in the order they were added),
    // and when it is allowed to close or the program ends (in reverse order, so
    // the first module to subscribe is the last to write its state).
    virtual void OnFirstShow(std::function<void()> step) = 0;
    virtual void OnClose(std::function<void()> step) = 0;

    // Connects the item `name` to `body`, run under the error guard while
    // `context` lives.
    void Connect(const QString& name, QObject* context, std::function<void()> body) const;
    template <class T> void Connect(const QString& name, T* obj, void (T::*slot)()) const {
        Connect(name, obj, [obj, slot] { (obj->*slot)(); });
    }
};

// The running program's host (set while the main window exists).
CommandHost& Host();
bool HasHost();
void SetHost(CommandHost* host);

} // namespace bq
