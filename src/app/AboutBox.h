#pragma once
// "About program": the product, its version and the maker with its contact
// addresses; the site and the picture open the home page, the e-mail address
// a new message to the maker.
#include "app/Form.h"

#include <QLabel>

class QPushButton;

namespace bq {

class CommandHost;

// A label that reports a left click (the about window's links).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class TAboutBox : public TForm {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // The label and value of each pair, top to bottom.
    QList<QPair<QLabel*, QLabel*>> Pairs;
    ClickLabel* SiteValue = nullptr;
    ClickLabel* MailValue = nullptr;
    ClickLabel* Picture = nullptr;
    QPushButton* OKButton = nullptr;

    static QString MakerMail();

public slots:
    void SiteClick();
    void MailClick();
    void OKButtonClick();
};

extern TAboutBox* AboutBox;

// Connects "&О программе..." (HelpAbout).
void InstallAboutCommand(CommandHost& host);

} // namespace bq
