#pragma once
// "Показать различия": the compare split marks where its two texts differ.
// The second pane is taken as the earlier text and the main editor as the
// later one: lines only the second pane has are marked removed there, lines
// only the main editor has are marked added, lines that changed are marked in
// both with their changed words. Keys go to the next and previous difference
// in both panes at once, and the status bar sums them up. The marks follow
// edits once typing pauses; long texts are compared on a thread of their own
// and a result for a text that has changed since is dropped. Turning the split
// off takes the marks away.
#include "core/compare/DiffPlan.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <thread>

class QLabel;
class QTimer;

namespace bq {

class CommandHost;
class TextEditor;

class DiffView : public QObject {
    Q_OBJECT
public:
    explicit DiffView(CommandHost& host);
    ~DiffView() override;

    // The menu items.
    void DiffBtnClick();
    void DiffNextBtnClick();
    void DiffPrevBtnClick();
    void DiffCaseBtnClick();
    void DiffBlanksBtnClick();
    // "Для сравнения текста" turned on or off.
    void SplitChanged(bool compareOn);

    // Whether the marks are on.
    bool Active() const { return active_; }
    // A comparison running on its own thread.
    bool Busy() const { return worker_.joinable(); }
    // The marks shown now (none while off or before the first result).
    const DiffPlan* Plan() const { return shown_ ? &*shown_ : nullptr; }
    // Texts longer than this (both together, in characters) are compared on
    // their own thread.
    void SetThreadChars(std::size_t chars) { threadChars_ = chars; }
    // The pause after an edit before the marks are brought up to date.
    void SetPauseMs(int ms);
    QString Summary() const;

private:
    struct Snapshot;
    std::unique_ptr<Snapshot> TakeSnapshot() const;
    void Compare();       // now, or on the thread for long texts
    void EditedPane();    // a pane's text changed
    void Finished(unsigned long long generation);
    void Show(const Snapshot& s, DiffPlan plan);
    void Clear();
    void StopWorker();
    void Go(int direction);
    void SetSummary(const QString& text);
    DiffOptions CurrentOptions() const;

    CommandHost& host_;
    QTimer* pause_ = nullptr;
    QLabel* summary_ = nullptr;
    bool active_ = false;
    std::size_t threadChars_ = 256 * 1024;
    std::optional<DiffPlan> shown_;
    std::unique_ptr<Snapshot> shownText_; // the texts the shown plan was made from
    // The comparison on its thread: its input, result and stop flag.
    std::thread worker_;
    std::unique_ptr<Snapshot> working_;
    std::optional<DiffPlan> result_;
    std::shared_ptr<std::atomic<bool>> stop_;
    unsigned long long generation_ = 0;
};

void InstallDiffView(CommandHost& host);

} // namespace bq
