/*
 * Checks the input limits of the KEdit line edit: the KEditInputRules functions are called
 * directly with set limits, then a KEdit widget is fed typed keys, clipboard pastes and
 * input-method commits, and its text and caret are compared. m_nMaxChars counts UTF-16 units;
 * m_nMaxWideBytes counts each ASCII character as 1 and any other unit as 2, so a surrogate pair
 * costs 4; both at 0 set no limit. A non-empty m_strAllowedChars removes every other character and
 * moves the selection to match.
 */
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>

#include "ui/edit/EditInputRules.h"
#include "ui/edit/KEdit.h"

using pelion::ui::KEdit;
using pelion::ui::KEditInputRules;

namespace {

const QString kDigits = QStringLiteral("0123456789");
const QString kIpChars = QStringLiteral("0123456789.");
// U+1F600 lies outside the BMP, so it takes two UTF-16 units; kHigh and kLow are its high and low
// surrogates alone.
const QString kSmile = QString::fromUtf16(u"\U0001F600");  // one surrogate pair
const QString kHigh = kSmile.left(1);
const QString kLow = kSmile.mid(1);

// Delivers `text` as one typed key, as the keyboard or an input method would.
void Type(QWidget* widget, const QString& text) {
    // Key_unknown with no modifiers carries only text, so the edit sees a plain character insert;
    // sendEvent delivers it directly, without the widget needing focus.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
}

}  // namespace

class KEditTest : public QObject {
    Q_OBJECT

  private slots:
    void acceptsChar_data();
    void acceptsChar();
    void fitPaste_data();
    void fitPaste();
    void filter_data();
    void filter();
    void typing_data();
    void typing();
    void paste_data();
    void paste();
    void inputMethodCommit_data();
    void inputMethodCommit();
    void readOnlyRefusesInput_data();
    void readOnlyRefusesInput();
    void selectAllAndInputMethod();
};

void KEditTest::acceptsChar_data() {
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<int>("maxWide");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    // Room is counted against the whole text: 15 + 1 fits 16, while 16 + 1 does not.
    QTest::newRow("chars: room for one") << 16 << 0 << QString(15, 'x') << 15 << "y" << true;
    QTest::newRow("chars: full") << 16 << 0 << QString(16, 'x') << 16 << "y" << false;
    QTest::newRow("chars win over wide bytes") << 3 << 100 << "ab" << 2 << "c" << true;
    QTest::newRow("no limit") << 0 << 0 << QString(500, 'x') << 0 << "y" << true;
    // Wide rows: "abcd" costs 4, so "e" makes 5 and fits a limit of 5, while é costs 2 and makes
    // 6.
    QTest::newRow("wide: ascii counts 1") << 0 << 5 << "abcd" << 4 << "e" << true;
    QTest::newRow("wide: other counts 2") << 0 << 5 << "abcd" << 4 << QString(QChar(0xE9)) << false;
    // A high surrogate alone is accepted only if the whole pair fits: 4 + 4 = 8 passes a limit of
    // 8 and fails 7.
    QTest::newRow("wide: high needs a whole pair") << 0 << 8 << "abcd" << 4 << kHigh << true;
    QTest::newRow("wide: high without room for pair") << 0 << 7 << "abcd" << 4 << kHigh << false;
    QTest::newRow("wide: low after high") << 0 << 8 << "abcd" + kHigh << 5 << kLow << true;
    // A low surrogate is accepted only right after a high one at the caret, even with room to
    // spare.
    QTest::newRow("wide: low without high before caret") << 0 << 8 << "abcd" << 4 << kLow << false;
    // "abc" plus the high half costs 5, and the low half's 2 more would make 7, over 6.
    QTest::newRow("wide: low after high but no room")
        << 0 << 6 << "abc" + kHigh << 4 << kLow << false;
}

void KEditTest::acceptsChar() {
    QFETCH(int, maxChars);
    QFETCH(int, maxWide);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    KEditInputRules rules;
    rules.m_nMaxChars = maxChars;
    rules.m_nMaxWideBytes = maxWide;
    // Only the first UTF-16 unit of the typed text is tested, which is how the surrogate rows
    // check one half at a time.
    QCOMPARE(rules.AcceptsChar(text, caret, typed.front().unicode()), accepted);
}

void KEditTest::fitPaste_data() {
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<int>("maxWide");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("fitted");

    QTest::newRow("chars: abcdef into 4") << 4 << 0 << ""
                                          << "abcdef"
                                          << "abcd";
    // Only the part of the paste that fits is returned: "abc" leaves room for 1 of "def", so "d".
    QTest::newRow("chars: remaining room") << 4 << 0 << "abc"
                                           << "def"
                                           << "d";
    QTest::newRow("chars: no room") << 4 << 0 << "abcd"
                                    << "e"
                                    << "";
    // "ab" plus "c" costs 3; the pair would add 4 for 7, over 6, and is dropped whole rather than
    // split.
    QTest::newRow("wide: trailing pair dropped whole") << 0 << 6 << "ab"
                                                       << "c" + kSmile << "c";
    QTest::newRow("wide: pair fits") << 0 << 7 << "ab"
                                     << "c" + kSmile << "c" + kSmile;
    // "abc" costs 3, one U+3042 brings it to 5, and the second would make 7.
    QTest::newRow("wide: double-byte dropped")
        << 0 << 5 << "abc" << QString(2, QChar(0x3042)) << QString(1, QChar(0x3042));
}

void KEditTest::fitPaste() {
    QFETCH(int, maxChars);
    QFETCH(int, maxWide);
    QFETCH(QString, current);
    QFETCH(QString, pasted);
    QFETCH(QString, fitted);
    KEditInputRules rules;
    rules.m_nMaxChars = maxChars;
    rules.m_nMaxWideBytes = maxWide;
    QCOMPARE(rules.FitPaste(current, pasted), fitted);
}

void KEditTest::filter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selEnd");
    QTest::addColumn<QString>("filtered");
    QTest::addColumn<int>("newStart");
    QTest::addColumn<int>("newEnd");
    QTest::addColumn<bool>("changed");

    QTest::newRow("typed letter removed, caret back")
        << "12a" << kDigits << 3 << 3 << "12" << 2 << 2 << true;
    // "a1b2" with the caret at 4 loses two letters before it, so the caret moves to 2.
    QTest::newRow("removed before caret moves it")
        << "a1b2" << kDigits << 4 << 4 << "12" << 2 << 2 << true;
    QTest::newRow("removed after caret keeps it")
        << "1a2" << kDigits << 1 << 1 << "12" << 1 << 1 << true;
    QTest::newRow("run of removed characters")
        << "ab12" << kDigits << 4 << 2 + 2 << "12" << 2 << 2 << true;
    // The selection 2 to 4 in "x123" loses one character in front of it and becomes 1 to 3.
    QTest::newRow("selection moves as a whole")
        << "x123" << kDigits << 2 << 4 << "123" << 1 << 3 << true;
    QTest::newRow("run inside selection leaves its end")
        << "1ab2" << kDigits << 0 << 4 << "12" << 0 << 4 << true;
    QTest::newRow("later run measured against adjusted start")
        << "a12b" << kDigits << 4 << 4 << "12" << 3 << 3 << true;
    // changed reports whether anything was removed; here text and selection come back as given.
    QTest::newRow("nothing removed")
        << "192.168" << kIpChars << 3 << 3 << "192.168" << 3 << 3 << false;
    // An empty allowed set filters nothing.
    QTest::newRow("no allowed set") << "abc"
                                    << "" << 1 << 1 << "abc" << 1 << 1 << false;
}

void KEditTest::filter() {
    QFETCH(QString, text);
    QFETCH(QString, allowed);
    QFETCH(int, selStart);
    QFETCH(int, selEnd);
    // Filter is static and returns text, selection and a changed flag, checked field by field.
    const auto result = KEditInputRules::Filter(text, allowed, selStart, selEnd);
    QTEST(result.text, "filtered");
    QTEST(result.selStart, "newStart");
    QTEST(result.selEnd, "newEnd");
    QTEST(result.changed, "changed");
}

void KEditTest::typing_data() {
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<int>("maxWide");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");

    // A refused key leaves text and caret as they were, whether at the end or mid-text.
    QTest::newRow("letter in IP field shows nothing")
        << kIpChars << 15 << 0 << "192" << 3 << 0 << QStringList{"a"} << "192" << 3;
    QTest::newRow("letter mid-text leaves caret")
        << kIpChars << 15 << 0 << "192" << 1 << 0 << QStringList{"a"} << "192" << 1;
    QTest::newRow("sixth digit refused")
        << kDigits << 5 << 0 << "12345" << 5 << 0 << QStringList{"6"} << "12345" << 5;
    // The selected digit is removed before the limit is checked, so "9" fits the limit of 5 and
    // the caret ends after it.
    QTest::newRow("selected digit replaced")
        << kDigits << 5 << 0 << "12345" << 1 << 1 << QStringList{"9"} << "19345" << 2;
    // Deleting 3 selected of 16 leaves 13, so one more fits; with nothing selected the 17th is
    // refused.
    QTest::newRow("16 chars, 3 selected: 13 + 1") << "" << 16 << 0 << "abcdefghijklmnop" << 2 << 3
                                                  << QStringList{"x"} << "abxfghijklmnop" << 3;
    QTest::newRow("16 chars, nothing selected: refused")
        << "" << 16 << 0 << "abcdefghijklmnop" << 16 << 0 << QStringList{"x"} << "abcdefghijklmnop"
        << 16;
    // "ab" with "a" selected: the selection goes, then the pair's 4 on top of "b"'s 1 exceeds 4,
    // leaving "b".
    QTest::newRow("refused char keeps selection deleted")
        << "" << 0 << 4 << "ab" << 0 << 1 << QStringList{kSmile} << "b" << 0;
    QTest::newRow("pair typed as one key")
        << "" << 0 << 8 << "abcd" << 4 << 0 << QStringList{kSmile} << "abcd" + kSmile << 6;
    // Either way the pair is two units, so the caret ends at 6; sent as two keys, each half passes
    // the surrogate rules of AcceptsChar.
    QTest::newRow("pair typed as two keys")
        << "" << 0 << 8 << "abcd" << 4 << 0 << QStringList{kHigh, kLow} << "abcd" + kSmile << 6;
    // The high half is refused for want of room for the whole pair, and the low half then has no
    // high half before it.
    QTest::newRow("pair without room for four bytes")
        << "" << 0 << 7 << "abcd" << 4 << 0 << QStringList{kHigh, kLow} << "abcd" << 4;
    QTest::newRow("no limit inserts normally")
        << "" << 0 << 0 << "ab" << 0 << 2 << QStringList{"c", "d"} << "cd" << 2;
    // The typed letter first replaces the selection and is then removed by the allowed set,
    // leaving the field empty.
    QTest::newRow("disallowed char replaces selection, then filtered")
        << kDigits << 0 << 0 << "12" << 0 << 2 << QStringList{"a"} << "" << 0;
}

void KEditTest::typing() {
    QFETCH(QString, allowed);
    QFETCH(int, maxChars);
    QFETCH(int, maxWide);
    QFETCH(QString, initial);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QStringList, keys);

    KEdit edit;
    edit.m_strAllowedChars = allowed;
    edit.m_nMaxChars = maxChars;
    edit.m_nMaxWideBytes = maxWide;
    edit.setText(initial);
    // setSelection takes a start and a length, matching the column names.
    edit.setSelection(selStart, selLength);
    for (const QString& key : keys)
        Type(&edit, key);
    QTEST(edit.text(), "expected");
    QTEST(edit.cursorPosition(), "caret");
}

void KEditTest::paste_data() {
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<int>("maxWide");
    QTest::addColumn<bool>("asciiOnly");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("expected");

    QTest::newRow("abcdef into limit 4") << "" << 4 << 0 << false << ""
                                         << "abcdef"
                                         << "abcd";
    QTest::newRow("IP with stray letter") << kIpChars << 15 << 0 << true << ""
                                          << "192.168.0.1x"
                                          << "192.168.0.1";
    // The full-width digits are all dropped, leaving the "1" that was there.
    QTest::newRow("full-width digits refused")
        << kDigits << 5 << 0 << true << "1" << QString::fromUtf16(u"\uFF11\uFF12\uFF13") << "1";
    // With no allowed set and without ascii-only, three characters fit a limit of 5.
    QTest::newRow("non-ascii allowed without ascii-only")
        << "" << 5 << 0 << false << "1" << QString::fromUtf16(u"\uFF11\uFF12")
        << "1" + QString::fromUtf16(u"\uFF11\uFF12");
    QTest::newRow("wide: trailing pair dropped whole") << "" << 0 << 6 << false << "ab"
                                                       << "c" + kSmile << "abc";
    QTest::newRow("wide: pair fits") << "" << 0 << 7 << false << "ab"
                                     << "c" + kSmile << "abc" + kSmile;
    QTest::newRow("no limit: whole text") << "" << 0 << 0 << false << "x"
                                          << "abcdef"
                                          << "xabcdef";
}

void KEditTest::paste() {
    QFETCH(QString, allowed);
    QFETCH(int, maxChars);
    QFETCH(int, maxWide);
    QFETCH(bool, asciiOnly);
    QFETCH(QString, initial);
    QFETCH(QString, clip);

    KEdit edit;
    edit.m_strAllowedChars = allowed;
    edit.m_nMaxChars = maxChars;
    edit.m_nMaxWideBytes = maxWide;
    edit.m_bAsciiOnly = asciiOnly;
    edit.setText(initial);
    // Pasting inserts at the caret, placed here at the end of the initial text.
    edit.setCursorPosition(static_cast<int>(initial.size()));
    // The system clipboard is written, and the standard Paste shortcut makes the edit read it.
    QGuiApplication::clipboard()->setText(clip);
    QTest::keySequence(&edit, QKeySequence::Paste);
    QTEST(edit.text(), "expected");
}

void KEditTest::inputMethodCommit_data() {
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<int>("maxWide");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("expected");

    const QString kana = QString::fromUtf16(u"\u3042\u3044\u3046");
    // A commit string is cut to fit like a paste: "ab" plus "cdef" under a limit of 4 keeps "cd".
    QTest::newRow("commit cut by char limit") << 4 << 0 << "ab"
                                              << "cdef"
                                              << "abcd";
    // Each kana costs 2: "ab" (2) plus two kana makes 6, and the third would make 8.
    QTest::newRow("commit cut by wide limit") << 0 << 6 << "ab" << kana << "ab" + kana.left(2);
    QTest::newRow("commit without limit") << 0 << 0 << "ab" << kana << "ab" + kana;
}

void KEditTest::inputMethodCommit() {
    QFETCH(int, maxChars);
    QFETCH(int, maxWide);
    QFETCH(QString, initial);
    QFETCH(QString, commit);

    KEdit edit;
    edit.m_nMaxChars = maxChars;
    edit.m_nMaxWideBytes = maxWide;
    edit.setText(initial);
    // An input-method event carrying only a commit string, with no preedit text.
    QInputMethodEvent event;
    event.setCommitString(commit);
    QCoreApplication::sendEvent(&edit, &event);
    QTEST(edit.text(), "expected");
}

void KEditTest::readOnlyRefusesInput_data() {
    QTest::addColumn<int>("how");  // 0 typed, 1 pasted, 2 committed by an input method
    QTest::addColumn<int>("maxChars");
    QTest::newRow("typed, no limit") << 0 << 0;
    QTest::newRow("typed, limit") << 0 << 10;
    QTest::newRow("pasted, limit") << 1 << 10;
    QTest::newRow("input method, limit") << 2 << 10;
}

void KEditTest::readOnlyRefusesInput() {
    QFETCH(int, how);
    QFETCH(int, maxChars);
    KEdit edit;
    edit.m_nMaxChars = maxChars;
    edit.setText(QStringLiteral("fixed"));
    edit.setReadOnly(true);
    // With all text selected, any accepted input would replace it, so an unchanged "fixed" shows
    // that each path refused it.
    edit.selectAll();
    if (how == 0) {
        Type(&edit, QStringLiteral("x"));
    } else if (how == 1) {
        QGuiApplication::clipboard()->setText(QStringLiteral("x"));
        QTest::keySequence(&edit, QKeySequence::Paste);
    } else {
        QInputMethodEvent event;
        event.setCommitString(QStringLiteral("x"));
        QCoreApplication::sendEvent(&edit, &event);
    }
    QCOMPARE(edit.text(), QStringLiteral("fixed"));
}

void KEditTest::selectAllAndInputMethod() {
    KEdit edit;
    edit.m_bAsciiOnly = true;
    // Attach with m_bAsciiOnly set must turn the input method off for the widget.
    edit.Attach();
    QVERIFY(!edit.testAttribute(Qt::WA_InputMethodEnabled));
    edit.setText(QStringLiteral("secret"));
    edit.setCursorPosition(2);
    // Ctrl+A from the caret at 2 must still select the whole text.
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(edit.selectedText(), QStringLiteral("secret"));
}

QTEST_MAIN(KEditTest)
#include "KEditTest.moc"
