/*
 * Checks the help support: how the help file's path is derived from the program's path, how
 * numeric topic ids map to page files and qthelp addresses, and how CHelpView shows pages from a
 * HelpEngine over the built test help file. A view falls back to about:blank when it has no
 * address. It shows a translated "cannot be found" text when a page, or the whole help file, is
 * missing, so the page tests load a one-line language table first. HelpWindow is checked to open
 * at the index page and to mark the shown page in the contents tree, whether or not the contents
 * model has finished reading.
 */
#include <QContextMenuEvent>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QtTest>

#include "UiTestSupport.h"
#include "lang/LangText.h"
#include "ui/help/CHelpView.h"
#include "ui/help/HelpEngine.h"
#include "ui/help/HelpFile.h"
#include "ui/help/HelpWindow.h"

using namespace pelion;
using namespace pelion::ui;

class HelpTest : public QObject {
    Q_OBJECT
  private slots:
    // Tests that load a test language leave it in the global table, so resetting it after every
    // test keeps one test's texts out of the next.
    void cleanup() { ResetLangTable(); }

    void helpFilePath_data();
    void helpFilePath();
    void topicFiles_data();
    void topicFiles();
    void blankPage();
    void pagesOfTheHelpFile_data();
    void pagesOfTheHelpFile();
    void everyTopicHasItsPage();
    void linkToAPageWithoutExtension();
    void missingHelpFile();
    void helpWindowOpensAtTheFirstPage();
    void helpWindowMarksThePageInTheContents_data();
    void helpWindowMarksThePageInTheContents();
};

// The help file sits beside the program. The part after the last dot of the file name is replaced
// by qch, or .qch is appended when the name has no dot. A dot in a folder is not an extension:
// "/opt/v1.2/pelion" must give "/opt/v1.2/pelion.qch", not "/opt/v1.qch".
void HelpTest::helpFilePath_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("helpFile");
    QTest::newRow("no extension") << "/opt/p/bin/pelion"
                                  << "/opt/p/bin/pelion.qch";
    QTest::newRow("extension") << "/opt/p/pelion.exe"
                               << "/opt/p/pelion.qch";
    QTest::newRow("cut at the last dot") << "/opt/p/pel.ion.exe"
                                         << "/opt/p/pel.ion.qch";
    QTest::newRow("dot in a folder only") << "/opt/v1.2/pelion"
                                          << "/opt/v1.2/pelion.qch";
}

void HelpTest::helpFilePath() {
    QFETCH(QString, program);
    QFETCH(QString, helpFile);
    QCOMPARE(HelpFilePathFor(program), helpFile);
}

// Both mappings give an empty string for any id outside the table: below its first id, above its
// last, and at ids the table skips, such as 10020. A file name without an extension is used as it
// stands in the address.
void HelpTest::topicFiles_data() {
    QTest::addColumn<uint>("topicId");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("address");
    QTest::newRow("first") << 10000u << "iccid.htm"
                           << "qthelp://com.tarvos.pelion31/doc/iccid.htm";
    QTest::newRow("callee id") << 10031u << "def_id.htm"
                               << "qthelp://com.tarvos.pelion31/doc/def_id.htm";
    QTest::newRow("second dns") << 11314u << "dns2.htm"
                                << "qthelp://com.tarvos.pelion31/doc/dns2.htm";
    QTest::newRow("last") << 11454u << "extio_eptt_micsel.htm"
                          << "qthelp://com.tarvos.pelion31/doc/extio_eptt_micsel.htm";
    QTest::newRow("name without extension")
        << 11207u << "opt_emer_onetouch_id"
        << "qthelp://com.tarvos.pelion31/doc/opt_emer_onetouch_id";
    QTest::newRow("gap in the ids") << 10020u << ""
                                    << "";
    QTest::newRow("below the range") << 9999u << ""
                                     << "";
    QTest::newRow("above the range") << 11455u << ""
                                     << "";
}

void HelpTest::topicFiles() {
    QFETCH(uint, topicId);
    QFETCH(QString, file);
    QFETCH(QString, address);
    QCOMPARE(HelpTopicFile(topicId), file);
    QCOMPARE(HelpTopicAddress(topicId), address);
}

// No engine is set here, so the view records the address it was given without loading anything. An
// empty address returns it to about:blank and leaves no text.
void HelpTest::blankPage() {
    CHelpView view;
    QCOMPARE(view.CurrentAddress(), QStringLiteral("about:blank"));
    view.ShowHelpPage(HelpTopicAddress(10000));
    QCOMPARE(view.CurrentAddress(), HelpTopicAddress(10000));
    view.ShowHelpPage({});
    QCOMPARE(view.CurrentAddress(), QStringLiteral("about:blank"));
    QVERIFY(view.toPlainText().isEmpty());
}

void HelpTest::pagesOfTheHelpFile_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("contains");
    QTest::newRow("iccid") << HelpTopicAddress(10000) << "ICCID";
    QTest::newRow("call id") << HelpTopicAddress(10014) << "Call ID";
    QTest::newRow("callee id type") << HelpTopicAddress(10030) << "Callee ID Type";
    QTest::newRow("vox threshold") << HelpTopicAddress(10359) << "VOX Threshold";
    QTest::newRow("ip address") << HelpTopicAddress(11310) << "IP Address";
    QTest::newRow("second dns") << HelpTopicAddress(11314) << "Secondary DNS Server";
    QTest::newRow("penalty time") << HelpTopicAddress(10251) << "Penalty Time";
    QTest::newRow("name without extension") << HelpTopicAddress(11208) << "Emergency Key: Message";
    // An address in the help namespace that has no page must produce the missing-page text rather
    // than an empty view.
    QTest::newRow("no such page") << HelpTopicUrl(QStringLiteral("no_such_topic.htm")).toString()
                                  << "cannot be found";
}

void HelpTest::pagesOfTheHelpFile() {
    QFETCH(QString, address);
    QFETCH(QString, contains);
    // LoadTestLanguage returns 0 on success. The single entry supplies text 2017, which the view
    // fills with the address of the page that is missing.
    QCOMPARE(test::LoadTestLanguage(u"2017\tThe help page %s cannot be found.\n"), 0);
    HelpEngine engine(QStringLiteral(PELION_TEST_HELP_FILE));
    QVERIFY(engine.IsReady());
    CHelpView view;
    view.SetHelpEngine(&engine);
    view.ShowHelpPage(address);
    QVERIFY2(view.toPlainText().contains(contains), qPrintable(view.toPlainText()));
}

// Every topic of the table opens a page of the built help file: its title, then text below it.
void HelpTest::everyTopicHasItsPage() {
    QCOMPARE(test::LoadTestLanguage(u"2017\tThe help page %s cannot be found.\n"), 0);
    HelpEngine engine(QStringLiteral(PELION_TEST_HELP_FILE));
    QVERIFY(engine.IsReady());
    CHelpView view;
    view.SetHelpEngine(&engine);
    QStringList failures;
    // Failures are collected instead of asserted one by one, so a single run lists every broken
    // topic, each with the first 80 characters of its text.
    for (const HelpTopic& topic : HelpTopics()) {
        const QString file = QString::fromUtf16(topic.file);
        view.ShowHelpPage(HelpTopicAddress(topic.id));
        const QString title = view.documentTitle();
        const QString text = view.toPlainText();
        if (title.isEmpty() || text.contains(QStringLiteral("cannot be found")) ||
            !text.startsWith(title) || text.sliced(title.size()).trimmed().isEmpty()) {
            failures << QStringLiteral("%1 %2: \"%3\"").arg(topic.id).arg(file, text.left(80));
        }
    }
    // An empty table would let the loop pass with nothing checked.
    QVERIFY(!HelpTopics().empty());
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
}

// A link to a page named without an extension opens that page as HTML. A followed link reaches
// the view as its resolved address, without a resource type.
void HelpTest::linkToAPageWithoutExtension() {
    HelpEngine engine(QStringLiteral(PELION_TEST_HELP_FILE));
    CHelpView view;
    view.SetHelpEngine(&engine);
    view.ShowHelpPage(HelpTopicAddress(11205));
    // setSource is the way a followed link enters the view, as opposed to ShowHelpPage. Topic
    // 11208 names a page without an extension, and a text with no '<' shows that the page was laid
    // out as HTML rather than shown as raw markup.
    view.setSource(QUrl(HelpTopicAddress(11208)));
    QCOMPARE(view.CurrentAddress(), HelpTopicAddress(11208));
    QCOMPARE(view.documentTitle(), QStringLiteral("Emergency Key: Message"));
    QVERIFY(!view.toPlainText().contains(u'<'));
}

void HelpTest::missingHelpFile() {
    QCOMPARE(test::LoadTestLanguage(u"2017\tThe help page %s cannot be found.\n"), 0);
    // A path that does not exist leaves the engine not ready. The view then shows the missing-page
    // text with the full address instead of failing.
    HelpEngine engine(QStringLiteral("/nonexistent/pelion.qch"));
    QVERIFY(!engine.IsReady());
    CHelpView view;
    view.SetHelpEngine(&engine);
    view.ShowHelpPage(HelpTopicAddress(10000));
    QCOMPARE(view.toPlainText(), QStringLiteral("The help page "
                                                "qthelp://com.tarvos.pelion31/doc/iccid.htm "
                                                "cannot be found."));
}

void HelpTest::helpWindowOpensAtTheFirstPage() {
    HelpEngine engine(QStringLiteral(PELION_TEST_HELP_FILE));
    HelpWindow window(engine);
    QCOMPARE(window.Browser()->CurrentAddress(),
             HelpTopicUrl(QStringLiteral("index.htm")).toString());
    QVERIFY(window.Browser()->toPlainText().contains(
        QStringLiteral("Pelion #31 Programming Software")));
    // The pages' style sheet reaches the browser as text.
    const QVariant css = window.Browser()->loadResource(QTextDocument::StyleSheetResource,
                                                        HelpTopicUrl(QStringLiteral("help.css")));
    // The style sheet must come back as a QString rather than as bytes, so both the variant's type
    // and a selector in its text are checked.
    QCOMPARE(css.typeId(), QMetaType::QString);
    QVERIFY(css.toString().contains(QStringLiteral("h1")));
}

void HelpTest::helpWindowMarksThePageInTheContents_data() {
    QTest::addColumn<bool>("contentsRead");  // the contents were read before the page was shown
    QTest::addColumn<uint>("topicId");
    QTest::newRow("page asked for while the contents are read") << false << 10030u;
    QTest::newRow("page asked for later") << true << 10100u;
}

void HelpTest::helpWindowMarksThePageInTheContents() {
    QFETCH(bool, contentsRead);
    QFETCH(uint, topicId);
    HelpEngine engine(QStringLiteral(PELION_TEST_HELP_FILE));
    HelpWindow window(engine);
    // The contents widget and model belong to the engine's QHelpEngine, not to the window, so they
    // are taken from there.
    QHelpContentWidget* contents = engine.Engine()->contentWidget();
    QHelpContentModel* model = engine.Engine()->contentModel();
    // In the "later" row the test waits until the model has finished building. In the other row
    // the page is asked for while the model is still reading, so the mark has to be set once the
    // contents arrive.
    if (contentsRead) QTRY_VERIFY(!model->isCreatingContents() && model->rowCount() > 0);
    window.ShowPage(HelpTopicAddress(topicId));
    QCOMPARE(window.Browser()->CurrentAddress(), HelpTopicAddress(topicId));
    // Gives the URL of the contents item at the widget's current index, or an empty string when
    // nothing is marked.
    const auto marked = [&] {
        const QHelpContentItem* item = model->contentItemAt(contents->currentIndex());
        return item ? item->url().toString() : QString();
    };
    // QTRY_COMPARE keeps the event loop running while it polls, because the contents are read
    // asynchronously.
    QTRY_COMPARE(marked(), HelpTopicAddress(topicId));
}

QTEST_MAIN(HelpTest)
#include "HelpTest.moc"
