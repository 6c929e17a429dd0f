#pragma once
// Compressed documents: "Сохранить в сжатый формат", "Открыть сжатый файл" and
// a ".zup" file named on the command line.
#include <QObject>
#include <QString>

namespace bq {

class CommandHost;
struct ReadRequest;

class ZupCommands : public QObject {
    Q_OBJECT
public:
    explicit ZupCommands(CommandHost& host);

public slots:
    // Shows the save window.
    void zup1Click();
    // Asks for a ".zup" file and makes its text the document, untitled.
    void N97Click();
    // A command-line file whose name ends in ".zup" is unpacked, not read as text.
    void ReadCommandLineFile(const QString& path, bq::ReadRequest* request);

private:
    // Unpacks the file into the editor as an untitled document; `askFirst` asks
    // about unsaved changes once the file is known to be a compressed document.
    void Open(const QString& path, bool askFirst);

    CommandHost& host_;
    QString openFolder_; // where OpenZup1 was last left
};

void InstallZupCommands(CommandHost& host);

} // namespace bq
