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
    void cleanup() { ResetLangTable(); }

    void helpFilePath_data();
    void helpFilePath();
    void topicFiles_data();
    void topicFiles();
    void blankPage();
    void pagesOfTheHelpFile_data();
    void pagesOfTheHelpFile();
    void missingHelpFile();
    void helpWindowOpensAtTheFirstPage();
    void helpWindowMarksThePageInTheContents_data();
    void helpWindowMarksThePageInTheContents();
};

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
    QTest::addColumn<uint>("topicId");
    QTest::addColumn<QString>("contains");
    QTest::newRow("iccid") << 10000u << "ICCID";
    QTest::newRow("call id") << 10014u << "Call ID";
    QTest::newRow("callee id type") << 10030u << "Callee ID Type";
    QTest::newRow("vox threshold") << 10359u << "VOX Threshold";
    QTest::newRow("ip address") << 11310u << "IP Address";
    QTest::newRow("second dns") << 11314u << "Secondary DNS Server";
    QTest::newRow("page not written yet") << 10251u << "cannot be found";
}

void HelpTest::pagesOfTheHelpFile() {
    QFETCH(uint, topicId);
    QFETCH(QString, contains);
    QCOMPARE(test::LoadTestLanguage(u"2017\tThe help page %s cannot be found.\n"), 0);
    HelpEngine engine(QStringLiteral(PELION_TEST_HELP_FILE));
    QVERIFY(engine.IsReady());
    CHelpView view;
    view.SetHelpEngine(&engine);
    view.ShowHelpPage(HelpTopicAddress(topicId));
    QVERIFY2(view.toPlainText().contains(contains), qPrintable(view.toPlainText()));
}

void HelpTest::missingHelpFile() {
    QCOMPARE(test::LoadTestLanguage(u"2017\tThe help page %s cannot be found.\n"), 0);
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
    QHelpContentWidget* contents = engine.Engine()->contentWidget();
    QHelpContentModel* model = engine.Engine()->contentModel();
    if (contentsRead) QTRY_VERIFY(!model->isCreatingContents() && model->rowCount() > 0);
    window.ShowPage(HelpTopicAddress(topicId));
    QCOMPARE(window.Browser()->CurrentAddress(), HelpTopicAddress(topicId));
    const auto marked = [&] {
        const QHelpContentItem* item = model->contentItemAt(contents->currentIndex());
        return item ? item->url().toString() : QString();
    };
    QTRY_COMPARE(marked(), HelpTopicAddress(topicId));
}

QTEST_MAIN(HelpTest)
#include "HelpTest.moc"
