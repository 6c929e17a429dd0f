#pragma once
// The editor pane as a script's document: each operation of ScriptDocument is
// the pane's public editor operation of the same name, every change a recorded
// edit, so that the run's undo group takes all of it back. And the forwarding
// that lets a script running in its own thread reach the pane and the dialogs,
// which live in the window thread.
#include "scripts/engine/ScriptDocument.h"
#include "scripts/engine/ScriptHost.h"

class QObject;

namespace bq {

class TextEditor;

class EditorScriptDocument final : public ScriptDocument {
public:
    explicit EditorScriptDocument(TextEditor* editor) : e_(editor) {}

    std::string Text() const override;
    void SetText(const std::string& text) override;
    int LineCount() const override;
    std::string Line(int i) const override;
    void SetLine(int i, const std::string& text) override;
    std::string Selection() const override;
    void ReplaceSelection(const std::string& text) override;
    void Caret(int& line, int& column) const override;
    void SetCaret(int line, int column) override;
    void InsertAtCaret(const std::string& text) override;
    bool ReplaceRange(std::size_t from, std::size_t to, const std::string& text) override;
    void Select(std::size_t from, std::size_t to) override;
    std::size_t Find(const std::string& sought, std::size_t from) const override;

private:
    TextEditor* e_;
};

// The dialogs layer's message and input boxes, and the program folder's macros.
class EditorScriptServices final : public ScriptServices {
public:
    explicit EditorScriptServices(QString scriptName) : name_(std::move(scriptName)) {}
    void Message(const QString& text, const QString& caption) override;
    std::optional<QString> Input(const QString& caption, const QString& prompt, const QString& value) override;
    std::string LocalMacros(const std::string& text) override;
    std::string NowText() override;

private:
    QString name_;
};

// Runs every operation of `inner` in the thread of `home` (the window thread),
// waiting for it; errors travel back to the caller.
class HomeThreadDocument final : public ScriptDocument {
public:
    HomeThreadDocument(ScriptDocument& inner, QObject* home) : d_(inner), home_(home) {}

    std::string Text() const override;
    void SetText(const std::string& text) override;
    int LineCount() const override;
    std::string Line(int i) const override;
    void SetLine(int i, const std::string& text) override;
    std::string Selection() const override;
    void ReplaceSelection(const std::string& text) override;
    void Caret(int& line, int& column) const override;
    void SetCaret(int line, int column) override;
    void InsertAtCaret(const std::string& text) override;
    bool ReplaceRange(std::size_t from, std::size_t to, const std::string& text) override;
    void Select(std::size_t from, std::size_t to) override;
    std::size_t Find(const std::string& sought, std::size_t from) const override;

private:
    ScriptDocument& d_;
    QObject* home_;
};

class HomeThreadServices final : public ScriptServices {
public:
    HomeThreadServices(ScriptServices& inner, QObject* home) : s_(inner), home_(home) {}
    void Message(const QString& text, const QString& caption) override;
    std::optional<QString> Input(const QString& caption, const QString& prompt, const QString& value) override;
    std::string LocalMacros(const std::string& text) override;
    std::string NowText() override;

private:
    ScriptServices& s_;
    QObject* home_;
};

} // namespace bq
