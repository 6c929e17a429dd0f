#pragma once
// Catches the addresses the program hands to the desktop for one scheme, so a
// test sees them instead of a browser or mail program starting.
#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    explicit UrlCatcher(const QString& scheme) : scheme_(scheme) {
        QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(scheme_); }
    QList<QUrl> urls;
public slots:
    void Open(const QUrl& url) { urls << url; }

private:
    QString scheme_;
};
