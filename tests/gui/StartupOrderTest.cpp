// Start-up reads the command-line file only after every module has subscribed
// to the document: a reader of its own format and a recent-files list see it.
#include "GuiFixture.h"

#include "app/CommandHost.h"

namespace {

class StartupOrderTest : public bqtest::GuiTest {};

TEST_F(StartupOrderTest, SubscribersSeeTheCommandLineFile) {
    const QString zup = WriteFile("packed.zup", "not really packed");
    const QString txt = WriteFile("plain.txt", "plain\r\n");

    QStringList asked, opened;
    std::string editorText;
    // A stand-in for the compressed-document reader and the recent-files list.
    auto subscribe = [&](bq::CommandHost& host) {
        bq::Document* doc = &host.Doc();
        QObject::connect(doc, &bq::Document::ReadRequested, [&, doc](const QString& path, bq::ReadRequest* r) {
            asked << path;
            if (!path.endsWith(QLatin1String(".zup"))) return;
            r->handled = true;
            doc->SetFileName(QString()); // an unpacked document is untitled
            editorText = "unpacked";
        });
        QObject::connect(doc, &bq::Document::Opened, [&](const QString& path) { opened << path; });
    };

    Stop();
    Start({zup}, subscribe);
    EXPECT_EQ(asked, QStringList{zup});
    EXPECT_TRUE(opened.isEmpty()) << "the reader took the file; the document did not read it as text";
    EXPECT_EQ(editorText, "unpacked");

    Stop();
    asked.clear();
    Start({txt}, subscribe);
    EXPECT_EQ(asked, QStringList{txt});
    EXPECT_EQ(opened, QStringList{txt});
    EXPECT_EQ(doc().FileName(), txt);
    EXPECT_EQ(editor()->WholeText(), "plain\r\n");
}

} // namespace
