#pragma once
// The "&HTML" menu: the HTML template as the text, a colour as its HTML code,
// and the text stripped of its tags.
#include <QColor>
#include <QObject>

namespace bq {

class CommandHost;

class THtmlCommands : public QObject {
    Q_OBJECT
public:
    explicit THtmlCommands(CommandHost& host);

public slots:
    void HTML4Click(); // "HTML заголовок"
    void HEX1Click();  // "Цвет -> HEX"
    void N99Click();   // "Убрать теги"

private:
    CommandHost& host_;
    QColor hexColor_{Qt::black}; // HexDialog's last choice
};

void InstallHtmlCommands(CommandHost& host);

} // namespace bq
