/*
 * Declares the object that owns the single DocumentPrinter behind printing, setup and preview, so
 * that a printer or page chosen in one command holds for the others.
 */
#pragma once
// "&Печать", "Н&астройка печати..." and "Предварительный просмотр".
#include <QObject>
#include <memory>

namespace bq {

class CommandHost;
class DocumentPrinter;

class PrintCommands : public QObject {
    Q_OBJECT
public:
    explicit PrintCommands(CommandHost& host);
    ~PrintCommands() override;

    DocumentPrinter& Printer() const { return *printer_; }

public slots:
    void PrintClick();
    void PrintSetupClick();
    void PrevBtnClick();

private:
    CommandHost& host_;
    std::unique_ptr<DocumentPrinter> printer_;
};

void InstallPrintCommands(CommandHost& host);

} // namespace bq
