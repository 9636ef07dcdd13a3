/*
 * Qt Test suite for the folder, information and network screens, sharing the same fixture and
 * screen texts. catalog maps node ids to the concrete screen class and its m_nScreenIndex, or to
 * no screen at all. The network tests fill the document's five addresses through its setters, set
 * networkReadOnly and check editability, editor limits and validation messages on commit.
 * informationIsReadOnly checks that the ICCID row opens only a read-only edit and that the call ID
 * row cannot be entered.
 */
#include <QTest>

#include "ScreenTestSupport.h"
#include "document/CloneSoftDoc.h"
#include "ui/help/HelpFile.h"

using pelion::CListViewBase;
namespace test = pelion::test;

class InfoNetScreensTest : public QObject, public test::ScreenFixture {
    Q_OBJECT

  private slots:
    void initTestCase() { SetUpSuite({test::kScreenTexts}); }
    void init() { SetUpCase(); }

    void catalog_data();
    void catalog();
    void folderScreenIsEmpty();
    void networkReadOnlyState_data();
    void networkReadOnlyState();
    void networkCommit_data();
    void networkCommit();
    void informationIsReadOnly();
};

void InfoNetScreensTest::catalog_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("className");  // empty: no screen yet
    QTest::addColumn<int>("screenIndex");

    // The folder and information screens report index -1; the other screens report 0.
    QTest::newRow("folder") << 1001 << "pelion::CListViewFolder" << -1;
    QTest::newRow("information") << 1002 << "pelion::CListViewInfo" << -1;
    QTest::newRow("network") << 1003 << "pelion::CListViewNetUnit" << 0;
    QTest::newRow("callee") << 1006 << "pelion::CListViewTxCallee" << 0;
    QTest::newRow("tac") << 1008 << "pelion::CListViewTxTac" << 0;
    QTest::newRow("operation") << 1009 << "pelion::CListViewTxOp" << 0;
    QTest::newRow("start tone") << 1010 << "pelion::CListViewTxStartTone" << 0;
    QTest::newRow("priority") << 1011 << "pelion::CListViewTxPriority" << 0;
    QTest::newRow("microphone") << 1012 << "pelion::CListViewTxMic" << 0;
    // Ids 1000 and 1007 open nothing, so Open returns a null owner.
    QTest::newRow("title view") << 1000 << "" << 0;
    QTest::newRow("gap in the ids") << 1007 << "" << 0;
    QTest::newRow("receive notification") << 1013 << "pelion::CListViewRxNotify" << 0;
}

void InfoNetScreensTest::catalog() {
    QFETCH(int, node);
    QFETCH(QString, className);
    QFETCH(int, screenIndex);

    CListViewBase* screen = nullptr;
    // This overload returns the owning object and fills screen through its reference argument.
    const auto owner = Open(node, screen);
    if (className.isEmpty()) {
        QVERIFY(owner == nullptr);
        return;
    }
    QVERIFY(screen != nullptr);
    // metaObject() gives the most derived Q_OBJECT class, so the comparison checks the concrete
    // screen type.
    QCOMPARE(QString::fromLatin1(screen->metaObject()->className()), className);
    QCOMPARE(screen->m_nScreenIndex, screenIndex);
}

void InfoNetScreensTest::folderScreenIsEmpty() {
    CListViewBase* screen = Open(1001);
    QVERIFY(screen != nullptr);
    // The folder screen has no columns, no rows and an empty help address.
    QCOMPARE(screen->ColumnCount(), 0);
    QCOMPARE(screen->RowCount(), 0);
    QCOMPARE(screen->HelpUrl(), QString());
}

void InfoNetScreensTest::networkReadOnlyState_data() {
    QTest::addColumn<bool>("readOnly");

    QTest::newRow("read only") << true;
    QTest::newRow("writable") << false;
}

void InfoNetScreensTest::networkReadOnlyState() {
    QFETCH(bool, readOnly);

    // Each setter returns 1 for these accepted addresses.
    QCOMPARE(doc_->SetIpaddr(u"10.1.2.3"), 1);
    QCOMPARE(doc_->SetSubnet(u"255.255.0.0"), 1);
    QCOMPARE(doc_->SetDefGw(u"10.1.0.1"), 1);
    QCOMPARE(doc_->SetDns1(u"10.1.0.2"), 1);
    QCOMPARE(doc_->SetDns2(u"10.1.0.3"), 1);
    const QStringList addresses{"10.1.2.3", "255.255.0.0", "10.1.0.1", "10.1.0.2", "10.1.0.3"};

    // The screen is made in the other state; showing it again follows the flag.
    doc_->networkReadOnly = !readOnly;
    CListViewBase* screen = Open(1003);
    QVERIFY(screen != nullptr);
    // Changed after the screen was built; ShowScreen must reread it for the checks below.
    doc_->networkReadOnly = readOnly;
    screen->ShowScreen();

    // Rows 1 to 5 follow the order of addresses: IP, subnet, gateway, DNS 1, DNS 2.
    for (int row = 1; row <= 5; ++row) {
        QCOMPARE(screen->IsCellEditable(row, 1), !readOnly);
        // A read-only address still shows its value.
        QCOMPARE(screen->GetCellText(row, 1), addresses.at(row - 1));
        QWidget* editor = test::OpenEditor(*screen, row);
        QCOMPARE(editor != nullptr, !readOnly);
        if (editor) {
            auto* edit = qobject_cast<pelion::ui::KGridListCtrlEdit*>(editor);
            QVERIFY(edit != nullptr);
            // Digits and dots only, 15 characters, the length of the longest dotted quad
            // 255.255.255.255.
            QCOMPARE(edit->m_strAllowedChars, QStringLiteral("0123456789."));
            QCOMPARE(edit->m_nMaxChars, 15);
            QVERIFY(edit->m_bAsciiOnly);
            test::CancelEditor(editor);
        }
    }
}

void InfoNetScreensTest::networkCommit_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");

    // Leading zeros of each octet are dropped: 000 becomes 0 and 010 becomes 10.
    QTest::newRow("address normalised") << 1 << "192.168.000.010"
                                        << "192.168.0.10"
                                        << "";
    QTest::newRow("incomplete address") << 1 << "10.0.0"
                                        << "192.168.0.1"
                                        << "Bad IP";
    QTest::newRow("bad mask") << 2 << "255.0.255.0"
                              << "255.255.255.0"
                              << "Bad mask";
    // 300 is beyond the 255 an octet can hold.
    QTest::newRow("bad gateway") << 3 << "300.1.1.1"
                                 << ""
                                 << "Bad gateway";
    QTest::newRow("bad first dns") << 4 << "1.2.3"
                                   << ""
                                   << "Bad DNS";
    // Both DNS rows report the same message text.
    QTest::newRow("bad second dns, same message") << 5 << "1.2.3"
                                                  << ""
                                                  << "Bad DNS";
    QTest::newRow("second dns") << 5 << "8.8.4.4"
                                << "8.8.4.4"
                                << "";
}

void InfoNetScreensTest::networkCommit() {
    QFETCH(int, row);
    QFETCH(QString, entered);
    QFETCH(QString, shown);
    QFETCH(QString, message);

    doc_->networkReadOnly = false;
    CListViewBase* screen = Open(1003);
    QVERIFY(screen != nullptr);
    QVERIFY(test::CommitThroughEditor(*screen, row, entered));
    QCOMPARE(screen->GetCellText(row, 1), shown);
    // Indexed by row - 1, so the document value must match the cell for the row just committed.
    const std::u16string stored[] = {doc_->GetIpaddr(), doc_->GetSubnet(), doc_->GetDefGw(),
                                     doc_->GetDns1(), doc_->GetDns2()};
    QCOMPARE(QString::fromStdU16String(stored[row - 1]), shown);
    test::CompareShownMessage(message);
}

void InfoNetScreensTest::informationIsReadOnly() {
    QCOMPARE(doc_->SetIccid(0, u"8981100022233344455"), 1);
    QCOMPARE(doc_->SetCallId(u"42"), 1);
    // Cleared after the setters so the final IsModified check covers only the editor.
    doc_->SetModifiedFlag(false);
    CListViewBase* screen = Open(1002);
    QVERIFY(screen != nullptr);

    QCOMPARE(screen->GetCellText(1, 1), QStringLiteral("8981100022233344455"));
    // The call ID 42 shows padded to five digits.
    QCOMPARE(screen->GetCellText(3, 1), QStringLiteral("00042"));
    QVERIFY(screen->IsCellEditable(1, 1));
    QVERIFY(!screen->IsCellEditable(3, 1));
    QVERIFY(test::OpenEditor(*screen, 3) == nullptr);

    // The ICCID opens a read-only edit; whatever it reports changes nothing.
    auto* edit = qobject_cast<pelion::ui::KGridListCtrlEdit*>(test::OpenEditor(*screen, 1));
    QVERIFY(edit != nullptr);
    QVERIFY(edit->isReadOnly());
    QCOMPARE(edit->text(), QStringLiteral("8981100022233344455"));
    // A text change followed by EndEdit imitates typing and leaving the edit; SettleEditors then
    // lets the close finish before the checks.
    edit->setText(QStringLiteral("1234"));
    edit->EndEdit();
    test::SettleEditors();
    QCOMPARE(screen->GetCellText(1, 1), QStringLiteral("8981100022233344455"));
    QCOMPARE(doc_->GetIccid(0), std::u16string(u"8981100022233344455"));
    QVERIFY(!doc_->IsModified());

    // The help address follows the selected row.
    screen->SelectRow(1);
    QCOMPARE(screen->HelpUrl(), pelion::ui::HelpTopicAddress(10000));
}

QTEST_MAIN(InfoNetScreensTest)
#include "InfoNetScreensTest.moc"
