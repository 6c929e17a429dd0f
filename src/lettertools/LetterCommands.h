#pragma once
// Character-level commands: letter case ("Регистр текста"), keyboard layout
// ("Клавиатура"), transliteration ("Транслитерация"), encryption with a key
// ("&Зашифровать текст", "&Расшифровать текст", with their key windows).
#include <QObject>

namespace bq {

class CommandHost;
class TextEditor;

class TextCharacterCommands : public QObject {
    Q_OBJECT
public:
    explicit TextCharacterCommands(CommandHost& host);

public slots:
    // "Регистр текста"
    void N27Click();
    void N28Click();
    void N34Click();
    void N35Click();
    // "Клавиатура", "Транслитерация"
    void EngRus1Click();
    void RusEng1Click();
    void ToLatMnuClick();
    void ToCyrrMnuClick();
    // The key windows
    void N32Click();
    void N33Click();

private:
    TextEditor* editor() const;
    CommandHost& host_;
};

// Connects the items above.
void InstallLetterCommands(CommandHost& host);

} // namespace bq
