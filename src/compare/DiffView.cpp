/*
 * Compares the texts of the two panes and marks the differences in both. Compare takes a snapshot
 * of the panes and plans the diff, at once for short texts or on a worker thread for long ones,
 * and Show turns the plan into marks and a summary. An edit restarts a pause timer that leads back
 * to Compare, while turning the view off ends in Clear. The worker reads only its snapshot, and
 * StopWorker has to join it before that snapshot or the result is released. Widgets are touched on
 * the window's thread alone.
 */
#include "compare/DiffView.h"

#include "app/CommandHost.h"
#include "app/TextEditor.h"
#include "core/compare/CompareMessages.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "settings/Options.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

namespace bq {

namespace {

// The mark kinds this view sets. Show and Clear wipe just these, so a kind added to Show must be
// listed here too or its old marks stay behind.
constexpr TextEditor::Mark kMarks[] = {TextEditor::Mark::Inserted, TextEditor::Mark::Deleted,
                                       TextEditor::Mark::Changed, TextEditor::Mark::ChangedPart};

// Lines holding a character with no Windows-1251 byte are compared as UTF-8,
// after this byte, which no Windows-1251 line of the other pane starts with.
constexpr char kWideLine = '\x01';

} // namespace

// The two texts as the comparison reads them: Windows-1251 lines, one byte
// per character, so a byte offset is a column.
struct DiffView::Snapshot {
    // The views in a and b point into these strings and into wide. A snapshot is therefore handed
    // on by pointer only: moving or copying the strings themselves could leave the views dangling.
    std::string textA, textB; // second pane, main editor
    // A deque, because push_back leaves its existing elements in place, so views to earlier wide
    // lines stay valid.
    std::deque<std::string> wide;
    std::vector<std::string_view> a, b;
    // Change counts of the panes at the time of the snapshot; Finished compares them with the
    // current ones to notice edits.
    unsigned long long changesA = 0, changesB = 0;
};

DiffView::DiffView(CommandHost& host) : QObject(host.Window()), host_(host) {
    pause_ = new QTimer(this);
    pause_->setSingleShot(true);
    pause_->setInterval(400);
    connect(pause_, &QTimer::timeout, this, [this] { Guard([this] { Compare(); }); });
    summary_ = new QLabel(host.Window());
    summary_->setObjectName(QStringLiteral("DiffSummary"));
    host.Window()->statusBar()->addPermanentWidget(summary_);
    summary_->hide();
    for (TextEditor* pane : {host.Editor(), host.SecondPane()})
        connect(pane, &TextEditor::TextChanged, this, [this] { EditedPane(); });
}

DiffView::~DiffView() {
    // Destroying a std::thread that is still joinable ends the program, and the worker uses
    // members of this object, so it is joined first.
    StopWorker();
}

void DiffView::SetPauseMs(int ms) {
    pause_->setInterval(ms);
}

QString DiffView::Summary() const {
    // isVisible also needs the window to be visible, so the result is empty before the window is
    // shown, even with marks on.
    return summary_->isVisible() ? summary_->text() : QString();
}

DiffOptions DiffView::CurrentOptions() const {
    DiffOptions o;
    o.ignoreCase = Options::DiffIgnoreCase();
    o.blanks = Options::DiffIgnoreBlanks() ? DiffBlanks::IgnoreAll : DiffBlanks::Exact;
    return o;
}

// ---------------------------------------------------------------- the items

void DiffView::DiffBtnClick() {
    QAction* item = host_.Item(QStringLiteral("DiffBtn"));
    if (!item->isChecked()) {
        Clear();
        return;
    }
    if (!host_.Item(QStringLiteral("SplitBtnC"))->isChecked()) {
        // The item goes back to unchecked and active_ stays false, which is how Go learns that the
        // view could not be turned on.
        item->setChecked(false);
        dialogs().Ask(BoxKind::Custom, AppTitle(), ToQt(SplitModeRequiredMessage()), BoxIcon::None, Ok);
        return;
    }
    // Set before the call, since Compare returns at once while the view is inactive.
    active_ = true;
    Compare();
}

void DiffView::DiffNextBtnClick() {
    Go(1);
}

void DiffView::DiffPrevBtnClick() {
    Go(-1);
}

void DiffView::DiffCaseBtnClick() {
    // Stored first: CurrentOptions reads the option back from Options when Compare runs.
    Options::SetDiffIgnoreCase(host_.Item(QStringLiteral("DiffCaseBtn"))->isChecked());
    if (active_) Compare();
}

void DiffView::DiffBlanksBtnClick() {
    Options::SetDiffIgnoreBlanks(host_.Item(QStringLiteral("DiffBlanksBtn"))->isChecked());
    if (active_) Compare();
}

void DiffView::SplitChanged(bool compareOn) {
    // Only the split going off matters; turning it on does not start a comparison by itself.
    if (compareOn || !active_) return;
    host_.Item(QStringLiteral("DiffBtn"))->setChecked(false);
    Clear();
}

// ---------------------------------------------------------------- comparing

std::unique_ptr<DiffView::Snapshot> DiffView::TakeSnapshot() const {
    auto s = std::make_unique<Snapshot>();
    TextEditor* second = host_.SecondPane();
    TextEditor* main = host_.Editor();
    s->textA = second->SearchText();
    s->textB = main->SearchText();
    s->changesA = second->ChangeCount();
    s->changesB = main->ChangeCount();
    const auto lines = [&s](const std::string& text, const TextEditor* pane, std::vector<std::string_view>& out) {
        // Index i serves both as position in out and as line number in the pane, so the split must
        // yield the same lines as the pane has.
        out = SplitDocumentLines(text);
        for (std::size_t i = 0; i < out.size(); ++i) {
            // A zero byte in the search text singles out a line that needs its full text; such a
            // line is read again from the pane as UTF-8 and its view is pointed at that copy.
            if (out[i].find('\0') == std::string_view::npos) continue;
            s->wide.push_back(kWideLine + pane->LineText(static_cast<int>(i)).toStdString());
            out[i] = s->wide.back();
        }
    };
    lines(s->textA, second, s->a);
    lines(s->textB, main, s->b);
    return s;
}

void DiffView::Compare() {
    // This comparison covers the edits the timer was waiting for, so a second run is not needed.
    pause_->stop();
    if (!active_) return;
    // Must come before working_, result_ and worker_ are set again: assigning to a joinable
    // std::thread ends the program.
    StopWorker();
    std::unique_ptr<Snapshot> s = TakeSnapshot();
    const DiffOptions options = CurrentOptions();
    // The limit itself still runs here. With the default of 262144, two texts of 131072 characters
    // are compared directly, and one character more starts the thread.
    if (s->textA.size() + s->textB.size() <= threadChars_) {
        std::optional<DiffPlan> plan = PlanDiff(s->a, s->b, options);
        shownText_ = std::move(s);
        Show(*shownText_, std::move(*plan));
        return;
    }
    // A long text: the window stays free while a thread compares, and the
    // result comes back as an event.
    SetSummary(QStringLiteral("Поиск различий..."));
    // The number travels with the result. If run 1 is stopped, StopWorker raises the count to 2
    // and the next run gets 3, so a late Finished(1) is ignored.
    const unsigned long long generation = ++generation_;
    stop_ = std::make_shared<std::atomic<bool>>(false);
    working_ = std::move(s);
    result_.reset();
    // The thread gets its own share of the stop flag but only a bare pointer to the snapshot, so
    // working_ has to keep it alive until the join.
    worker_ = std::thread([this, generation, options, stop = stop_, snapshot = working_.get()] {
        std::optional<DiffPlan> plan = PlanDiff(snapshot->a, snapshot->b, options, [&stop] { return !*stop; });
        if (!plan) return; // stopped: whoever stopped it waits for this thread and starts afresh
        // Written before the event is posted and read by the window's thread only after join, so
        // no lock is needed.
        result_ = std::move(plan);
        // Queued, so that Finished runs on the window's thread, where it may join the worker and
        // touch the panes.
        QMetaObject::invokeMethod(this, [this, generation] { Guard([&] { Finished(generation); }); },
                                  Qt::QueuedConnection);
    });
}

void DiffView::Finished(unsigned long long generation) {
    if (generation != generation_ || !worker_.joinable()) return; // a comparison stopped since
    // The worker has already posted its event, so this wait is short. It also makes the thread
    // non-joinable, which turns Busy off.
    worker_.join();
    std::unique_ptr<Snapshot> s = std::move(working_);
    std::optional<DiffPlan> plan = std::move(result_);
    if (!active_ || !s || !plan) return;
    // Edited while the thread compared: this result is out of date.
    if (s->changesA != host_.SecondPane()->ChangeCount() || s->changesB != host_.Editor()->ChangeCount()) {
        // Starts over from the present text, which also cancels a pause still running from the
        // edit.
        Compare();
        return;
    }
    shownText_ = std::move(s);
    Show(*shownText_, std::move(*plan));
}

// Blocks until the worker has seen the flag and returned. The snapshot and the result may be
// dropped only after the join, as the thread may use both until then. Does nothing when no thread
// is waiting to be joined.
void DiffView::StopWorker() {
    if (!worker_.joinable()) return;
    *stop_ = true;
    worker_.join();
    ++generation_; // a result already on its way is not shown
    working_.reset();
    result_.reset();
}

void DiffView::EditedPane() {
    // Starting a running timer restarts it, so the pause counts from the last edit: with 400 ms,
    // edits at 0, 300 and 600 ms give one comparison at 1000 ms.
    if (active_) pause_->start();
}

// ---------------------------------------------------------------- marks

void DiffView::Show(const Snapshot& s, DiffPlan plan) {
    TextEditor* second = host_.SecondPane();
    TextEditor* main = host_.Editor();
    for (TextEditor* pane : {second, main})
        for (TextEditor::Mark m : kMarks)
            pane->ClearMarks(m);
    // Spans hold line numbers and byte offsets into the compared lines. On a Windows-1251 line an
    // offset is already the column; on a wide line it has to be converted.
    const auto mark = [](TextEditor* pane, const PaneMarks& marks, TextEditor::Mark alone,
                         const std::vector<std::string_view>& lines) {
        for (const LineSpan& l : marks.alone)
            pane->MarkLines(alone, static_cast<int>(l.first), static_cast<int>(l.count));
        for (const LineSpan& l : marks.changed)
            pane->MarkLines(TextEditor::Mark::Changed, static_cast<int>(l.first), static_cast<int>(l.count));
        for (const TextSpan& t : marks.parts) {
            const std::string_view line = lines[t.line];
            std::size_t column = t.start, length = t.length;
            if (!line.empty() && line[0] == kWideLine) { // UTF-8 bytes: count the characters
                // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), starting at 1
                // at the earliest to leave out the leading marker byte.
                const auto chars = [&line](std::size_t from, std::size_t to) {
                    std::size_t n = 0;
                    for (std::size_t k = std::max<std::size_t>(from, 1); k < to; ++k)
                        n += (static_cast<unsigned char>(line[k]) & 0xC0) != 0x80;
                    return n;
                };
                // The length comes first because it needs column still as a byte offset. In a wide
                // line of marker, a, a two-byte letter and b, the b is at byte 4: its length is
                // chars(4, 5) = 1 and its column chars(1, 4) = 2.
                length = chars(column, column + length);
                column = chars(1, column);
            }
            pane->MarkText(TextEditor::Mark::ChangedPart, static_cast<int>(t.line), static_cast<int>(column),
                           static_cast<int>(length));
        }
    };
    mark(second, plan.a, TextEditor::Mark::Deleted, s.a);
    mark(main, plan.b, TextEditor::Mark::Inserted, s.b);
    const DiffTotals& t = plan.totals;
    if (t.runs == 0)
        SetSummary(QStringLiteral("Различий нет"));
    else
        SetSummary(QStringLiteral("Различий: %1; строк +%2, −%3").arg(t.runs).arg(t.added).arg(t.removed));
    // Comes last, because t refers into plan and the marks are read from it.
    shown_ = std::move(plan);
}

void DiffView::Clear() {
    active_ = false;
    pause_->stop();
    // After this no result can arrive and bring the marks back; a Finished already queued carries
    // an outdated number.
    StopWorker();
    for (TextEditor* pane : {host_.SecondPane(), host_.Editor()})
        for (TextEditor::Mark m : kMarks)
            pane->ClearMarks(m);
    shown_.reset();
    shownText_.reset();
    summary_->clear();
    summary_->hide();
}

void DiffView::SetSummary(const QString& text) {
    summary_->setText(text);
    summary_->show();
}

// ---------------------------------------------------------------- going to a difference

void DiffView::Go(int direction) {
    // Asking for a difference while the view is off turns it on first, with the same check for the
    // compare split as the menu item.
    if (!active_) {
        host_.Item(QStringLiteral("DiffBtn"))->setChecked(true);
        DiffBtnClick();
        if (!active_) return;
    }
    if (pause_->isActive()) Compare(); // the marks as the text stands
    // There is no plan yet while the first comparison of long texts is still on its thread.
    if (!shown_) return;
    TextEditor* second = host_.SecondPane();
    TextEditor* main = host_.Editor();
    // From the caret of the pane the user is in.
    const bool inSecond = second->hasFocus();
    const std::size_t line = static_cast<std::size_t>((inSecond ? second : main)->Caret().line);
    // A run has a start line in each pane; the search uses the one of the pane that holds the
    // caret.
    const auto start = [inSecond](const DiffRun& r) { return inSecond ? r.a : r.b; };
    const std::vector<DiffRun>& runs = shown_->runs;
    const DiffRun* to = nullptr;
    if (direction > 0) {
        const auto it = std::find_if(runs.begin(), runs.end(), [&](const DiffRun& r) { return start(r) > line; });
        if (it != runs.end()) to = &*it;
    } else {
        const auto it = std::find_if(runs.rbegin(), runs.rend(), [&](const DiffRun& r) { return start(r) < line; });
        if (it != runs.rend()) to = &*it;
    }
    if (!to) {
        QApplication::beep();
        return;
    }
    second->PutCaret({static_cast<int>(to->a), 0});
    main->PutCaret({static_cast<int>(to->b), 0});
    // Both panes show the difference a few lines down from their top.
    constexpr int kAbove = 3;
    second->ScrollToLine(std::max(0, static_cast<int>(to->a) - kAbove));
    main->ScrollToLine(std::max(0, static_cast<int>(to->b) - kAbove));
}

// ---------------------------------------------------------------- installation

void InstallDiffView(CommandHost& host) {
    // Owned by the main window, which the constructor makes its parent.
    auto* view = new DiffView(host);
    host.Connect("DiffBtn", view, &DiffView::DiffBtnClick);
    host.Connect("DiffNextBtn", view, &DiffView::DiffNextBtnClick);
    host.Connect("DiffPrevBtn", view, &DiffView::DiffPrevBtnClick);
    host.Connect("DiffCaseBtn", view, &DiffView::DiffCaseBtnClick);
    host.Connect("DiffBlanksBtn", view, &DiffView::DiffBlanksBtnClick);
    // toggled fires on every change of the checked state, so it also reports the split going off
    // because another item was chosen or code unchecked it.
    QObject::connect(host.Item(QStringLiteral("SplitBtnC")), &QAction::toggled, view,
                     [view](bool on) { Guard([&] { view->SplitChanged(on); }); });
    // The two options as stored.
    const auto showOptions = [&host] {
        host.Item(QStringLiteral("DiffCaseBtn"))->setChecked(Options::DiffIgnoreCase());
        host.Item(QStringLiteral("DiffBlanksBtn"))->setChecked(Options::DiffIgnoreBlanks());
    };
    showOptions();
    // Run again at first show, so the items match options that changed after installation. The
    // lambda keeps a reference to host, which must still exist then.
    host.OnFirstShow(showOptions);
}

} // namespace bq
