/*
 * Builds the about window in the constructor: six label and value rows on a black panel, with an
 * animated picture and the OK button below. The rows are collected in Pairs, from which the site
 * and mail links are then picked by position. A click on a link or the picture arrives as
 * ClickLabel's signal and goes through Guard to SiteClick or MailClick, which pass an address to
 * OpenUrl. The AboutProgram command centres the window held in the global AboutBox and runs it
 * modally; OK ends that through accept().
 */
#include "app/AboutBox.h"

#include "app/CommandHost.h"
#include "platform/Shell.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace bq {

// Must point at the window before the AboutProgram item is triggered, because its handler
// dereferences it.
TAboutBox* AboutBox = nullptr;

namespace {

// The moving emblem under the panel: a nib drawing a circle, round and round.
class Emblem : public ClickLabel {
public:
    explicit Emblem(QWidget* parent = nullptr) : ClickLabel(parent) {
        setFixedSize(48, 48);
        setCursor(Qt::PointingHandCursor);
        // At 12 degrees every 60 ms a full turn takes 30 steps, or 1.8 seconds.
        timer_.setInterval(60);
        connect(&timer_, &QTimer::timeout, this, [this] {
            // The remainder keeps the angle within 0 to 348; after 348 comes 0, where the arc is
            // empty and the drawing starts afresh.
            angle_ = (angle_ + 12) % 360;
            update();
        });
    }

protected:
    void showEvent(QShowEvent* e) override {
        ClickLabel::showEvent(e);
        timer_.start();
    }
    void hideEvent(QHideEvent* e) override {
        timer_.stop();
        ClickLabel::hideEvent(e);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The margin of 4 leaves room for the dot: the circle has radius 20 around (24, 24), and a
        // dot of radius 4 on it just reaches the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(4, 4, -4, -4);
        p.setPen(QPen(QColor(40, 90, 170), 3));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // The arc therefore starts at 90 * 16, the top, and its negative span runs clockwise.
        p.drawArc(r, 90 * 16, -angle_ * 16);
        // The dot sits at the arc's moving end. The sine is subtracted because y grows downwards:
        // with angle_ at 90, a is 0 and the tip is (44, 24), the rightmost point.
        const double a = (90 - angle_) * M_PI / 180;
        const QPointF tip(r.center().x() + r.width() / 2 * std::cos(a), r.center().y() - r.height() / 2 * std::sin(a));
        p.setBrush(QColor(200, 60, 40));
        p.setPen(Qt::NoPen);
        p.drawEllipse(tip, 4, 4);
        p.setPen(QColor(40, 40, 40));
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("BQ"));
    }

private:
    QTimer timer_;
    int angle_ = 0;
};

} // namespace

void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    // A press that is dragged off the label before the button is released does not count as a
    // click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

QString TAboutBox::MakerMail() { return QStringLiteral("brisquill@example.org"); }

TAboutBox::TAboutBox(QWidget* parent) : TForm("AboutBox", QStringLiteral("About program"), parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* panel = new QFrame;
    panel->setObjectName("Panel1");
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(pal);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setHorizontalSpacing(16);
    grid->setColumnStretch(1, 1);

    struct PairText {
        const char* label;
        QString value;
    };
    const PairText pairs[] = {
        {"Product", QStringLiteral("Brisquill QV©")},
        {"Version", QStringLiteral("1.3.5 build 4")},
        {"Company", QStringLiteral("Brisquill Software")},
        {"Copyright", QStringLiteral("© 2026 Brisquill Software")},
        {"Home page", HomePageUrl()},
        {"E-mail", MakerMail()},
    };
    const QColor link(120, 180, 255);
    for (const PairText& pt : pairs) {
        auto* label = new QLabel(QString::fromUtf8(pt.label));
        QLabel* value = new ClickLabel(pt.value);
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        // Read before the append below, so the grid row equals the pair's index in Pairs, starting
        // at 0.
        const int row = static_cast<int>(Pairs.size());
        grid->addWidget(label, row, 0);
        grid->addWidget(value, row, 1);
        Pairs.append(qMakePair(label, value));
    }
    // The indexes follow the order of `pairs` above, so a row inserted before these two must shift
    // them. The casts hold because each value was created as a ClickLabel.
    SiteValue = static_cast<ClickLabel*>(Pairs[4].second);
    MailValue = static_cast<ClickLabel*>(Pairs[5].second);
    SiteValue->setObjectName("SiteValue");
    MailValue->setObjectName("MailValue");
    for (ClickLabel* l : {SiteValue, MailValue}) {
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, link);
        l->setPalette(lp);
        QFont f = l->font();
        f.setUnderline(true);
        l->setFont(f);
        l->setCursor(Qt::PointingHandCursor);
    }

    // Created without a parent; adding the row to the window's layout below makes the window its
    // owner.
    Picture = new Emblem;
    Picture->setObjectName("Image1");
    OKButton = new QPushButton(QStringLiteral("OK"));
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    OKButton->setMinimumWidth(260);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Picture);
    bottom->addStretch();
    bottom->addWidget(OKButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addLayout(bottom);

    // Guard catches a standard exception here, before it can travel into Qt's signal dispatch.
    connect(SiteValue, &ClickLabel::clicked, this, [this] { Guard([this] { SiteClick(); }); });
    connect(Picture, &ClickLabel::clicked, this, [this] { Guard([this] { SiteClick(); }); });
    connect(MailValue, &ClickLabel::clicked, this, [this] { Guard([this] { MailClick(); }); });
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

    // Comes last because the size hint depends on the finished layout. The larger value wins in
    // each direction: a hint of 380 x 300 gives 425 x 300.
    setFixedSize(sizeHint().expandedTo(QSize(425, 283)));
}

void TAboutBox::SiteClick() { OpenUrl(HomePageUrl()); }

void TAboutBox::MailClick() { OpenUrl(QStringLiteral("mailto:") + MakerMail()); }

void TAboutBox::OKButtonClick() { accept(); }

void InstallAboutCommand(CommandHost& host) {
    host.Connect("AboutProgram", host.Window(), [] {
        // Without a primary screen the window is not moved. On a free area of 1920 x 1080 at the
        // origin, a 425 x 283 window goes to (959, 539) - (212, 141) = (747, 398).
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            AboutBox->move(screen->availableGeometry().center() - AboutBox->rect().center());
        AboutBox->exec();
    });
}

} // namespace bq
