// Memory of a 100 MB document in the real main window (offscreen): the resident
// size and its peak (VmRSS, VmHWM from /proc/self/status) after opening the file,
// after typing with the recovery copy kept, after a selection's replacement and
// its undo, and after a whole-text command. Printed against the file's size (the
// aim: under 3x after editing). Not a timing: run it as a program.
#include "app/Document.h"
#include "app/MainForm.h"
#include "app/TextEditor.h"
#include "core/codec/Cp1251.h"
#include "BenchWindows.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

bq::TextEditor* Editor() { return bq::MainForm->RichEdit1; }

long StatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return -1;
}

void Report(const char* stage, double fileMb) {
    const double rss = StatusKb("VmRSS:") / 1024.0, hwm = StatusKb("VmHWM:") / 1024.0;
    std::printf("%-44s VmRSS %7.0f MB (%.2fx)  VmHWM %7.0f MB (%.2fx)\n", stage, rss, rss / fileMb, hwm, hwm / fileMb);
    std::fflush(stdout);
}

// Lets the event loop run for `ms`, as a pause in typing does.
void Wait(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void Key(int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(Editor(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(Editor(), &release);
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    bq::StartWithLargePages(argv); // as the editor does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    ShowBenchWindows(home);
    Report("empty window", 1);

    const std::size_t size = (argc > 1 ? std::stoul(argv[1]) : 100u) << 20;
    const QString path = home.filePath(QStringLiteral("big.txt"));
    {
        const std::string line = bq::Utf8ToCp1251("В тихом океане под звёздами стоял корабль, the ship stood still 12345.\r\n");
        std::string t;
        t.reserve(size + line.size());
        while (t.size() < size) t += line;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(t.data(), static_cast<qint64>(t.size()));
    }
    const double mb = double(size) / (1 << 20);
    bq::MainForm->Doc().OpenFile(path);
    QApplication::processEvents();
    Report("opened", mb);

    Editor()->PutCaret({Editor()->LineCount() / 2, 10});
    for (int i = 0; i < 10; ++i) Key(Qt::Key_A, QStringLiteral("ы"));
    Wait(2500); // the recovery copy catches up
    Report("10 keys typed, recovery copy kept", mb);

    Editor()->Select({10, 0}, {20, 0});
    Key(Qt::Key_B, QStringLiteral("b"));
    Editor()->Undo();
    Wait(2500);
    Report("a selection replaced and undone", mb);

    bq::MainForm->Item(QStringLiteral("WinToKoi"))->trigger();
    QApplication::processEvents();
    Wait(2500);
    Report("a whole-text command (WinToKoi)", mb);

    Editor()->SetModified(false);
    bq::DestroyWindows();
    return 0;
}
