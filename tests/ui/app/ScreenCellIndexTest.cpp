// The screen cell index: every setting the screens edit is reached by a cell, and the cells show
// what the document holds, in the tree's order and with the tree's names.
#include <QtTest>
#include <filesystem>
#include <set>

#include "document/CloneSoftDoc.h"
#include "document/SettingCatalogue.h"
#include "document/SettingsDiff.h"
#include "lang/LangText.h"
#include "screens/ScreenCatalog.h"
#include "ui/app/ScreenCellIndex.h"
#include "ui/dialog/Dialogs.h"
#include "ui/screenapi/NodeIds.h"

using namespace pelion;
using namespace pelion::ui;

namespace {

// Settings that turn the cells which show an ID into cells that show a dial number, so that the
// number settings have their cells too.
const char* const kDialNumberCells =
    "emer_enabled_01=on;emer_id_type_01=tel;id_type_01_01=tel;opt_key_01=onetouch;"
    "opt_key_onetouch_id_type_01=tel;cmdmic_id_type_01=indi;opt_tenkey_01=onetouch;"
    "opt_tenkey_onetouch_id_type_0_01=tel;extio_port_15_io_01=in;"
    "extio_port_15_func_01=in_ekey_onetouch;opt_exkey15_onetouch_id_type_01=tel";

// Applies "key=value;key=value"; each value must be taken.
void Apply(CloneSoftDoc& doc, const QString& settings) {
    for (const QString& pair : settings.split(u';', Qt::SkipEmptyParts)) {
        const QStringList parts = pair.split(u'=');
        QCOMPARE(doc.SetValueByKey(parts[0].toStdU16String(), parts[1].toStdU16String()), 1);
    }
}

const ScreenCellInfo* FindKey(const std::vector<IndexedScreen>& index, const QString& key,
                              int* node = nullptr) {
    for (const IndexedScreen& screen : index) {
        for (const ScreenCellInfo& cell : screen.cells) {
            if (cell.key != key) continue;
            if (node) *node = screen.nodeId;
            return &cell;
        }
    }
    return nullptr;
}

QString Key(SettingId id, int element) {
    return QString::fromStdU16String(ElementKey(id, element));
}

}  // namespace

class ScreenCellIndexTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void everyEditedSettingHasAKey();
    void screensInTreeOrderWithTreeNames();
    void cellsFollowTheDocument_data();
    void cellsFollowTheDocument();
};

void ScreenCellIndexTest::initTestCase() {
    const QString english = QStringLiteral(PELION_TEST_LANG_DIR "/pelion.0409.lang");
    QCOMPARE(LoadLangFile(std::filesystem::path(english.toStdU16String())), 0);
    SetDialogsForTesting(true);
}

void ScreenCellIndexTest::everyEditedSettingHasAKey() {
    // The defaults, then the cells that show a dial number in place of an ID.
    std::set<SettingId> reached;
    for (const char* settings : {"", kDialNumberCells}) {
        CloneSoftDoc doc;
        Apply(doc, QString::fromLatin1(settings));
        for (const IndexedScreen& screen : BuildScreenCellIndex(doc, &CreateSettingScreen)) {
            for (const ScreenCellInfo& cell : screen.cells) {
                if (cell.key.isEmpty()) continue;
                const auto element = FindSettingByKey(cell.key.toStdU16String());
                QVERIFY2(element.has_value(), qPrintable(cell.key));
                reached.insert(element->id);
            }
        }
    }
    QStringList missing;
    for (const SettingDef& def : AllSettingDefs()) {
        const SettingId id = SettingIdAt(static_cast<int>(&def - AllSettingDefs().data()));
        // Read-only and fixed values are nobody's to edit; the reading of a name has no column.
        if (def.Has(kReadOnly) || def.rule.kind == RuleKind::Fixed || id == SettingId::Yomi) {
            continue;
        }
        if (!reached.contains(id)) missing << QString::fromLatin1(def.key.data(), def.key.size());
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u' ')));
}

void ScreenCellIndexTest::screensInTreeOrderWithTreeNames() {
    CloneSoftDoc doc;
    const auto index = BuildScreenCellIndex(doc, &CreateSettingScreen);
    QCOMPARE(index.size(), RegisteredScreens().size() - 1);  // the folder screen has no node
    QCOMPARE(index.front().nodeId, kNodeInfo);
    QVERIFY(index.front().folders.isEmpty());
    int idList = -1;
    for (size_t i = 0; i < index.size(); ++i) {
        if (index[i].nodeId == kNodeIdList) idList = static_cast<int>(i);
    }
    QVERIFY(idList > 0);
    QCOMPARE(index[idList - 1].nodeId, kNodeAddressBook);
    const TreePlace place = TreePlaceOf(doc, kNodeIdList);
    QCOMPARE(index[idList].folders, place.folders);
    QCOMPARE(index[idList].title, place.title);
    QCOMPARE(place.folders, QStringList{QString::fromStdU16String(GetLangText(2429))});
    QCOMPARE(place.title, QString::fromStdU16String(GetLangText(2431)));
    // The network folder is named by the Read Only state, as the tree names it.
    doc.networkReadOnly = false;
    QCOMPARE(TreePlaceOf(doc, kNodeNetUnit).folders,
             QStringList{QString::fromStdU16String(GetLangText(2472))});
}

void ScreenCellIndexTest::cellsFollowTheDocument_data() {
    QTest::addColumn<QString>("settings");  // key=value;… applied first
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");  // the cell's text
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("labelPart");  // a part of the cell's label

    const QString type3 = Key(SettingId::IdType, 2);
    const QString name3 = Key(SettingId::Name, 2);
    const QString id3 = Key(SettingId::Id, 2);
    const QString number3 = Key(SettingId::Number, 2);
    QTest::newRow("entry name") << QStringLiteral("%1=indi;%2=Dispatch").arg(type3, name3) << name3
                                << "Dispatch" << false << true << "003";
    QTest::newRow("entry ID, stored form") << QStringLiteral("%1=indi;%2=7").arg(type3, id3) << id3
                                           << "00007" << false << true << "003";
    QTest::newRow("telephone entry shows its number")
        << QStringLiteral("%1=tel;%2=0123").arg(type3, number3) << number3 << "0123" << false
        << true << "003";
    QTest::newRow("free entry: unavailable, empty")
        << QString() << name3 << "" << true << false << "003";
    QTest::newRow("default value")
        << QString() << "tac_01" << QString::fromStdU16String(GetLangText(2503)) << true << true
        << QString::fromStdU16String(GetLangText(SettingLabelId(SettingId::Tac)));
    QTest::newRow("changed list value")
        << "tac_01=off"
        << "tac_01" << QString::fromStdU16String(GetLangText(2502)) << false << true
        << QString::fromStdU16String(GetLangText(SettingLabelId(SettingId::Tac)));
}

void ScreenCellIndexTest::cellsFollowTheDocument() {
    QFETCH(QString, settings);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, isDefault);
    QFETCH(bool, available);
    QFETCH(QString, labelPart);
    CloneSoftDoc doc;
    Apply(doc, settings);
    const auto index = BuildScreenCellIndex(doc, &CreateSettingScreen);
    const ScreenCellInfo* cell = FindKey(index, key);
    QVERIFY2(cell != nullptr, qPrintable(key));
    QCOMPARE(cell->value, value);
    QCOMPARE(cell->isDefault, isDefault);
    QCOMPARE(cell->available, available);
    QVERIFY2(cell->label.contains(labelPart), qPrintable(cell->label));
}

QTEST_MAIN(ScreenCellIndexTest)
#include "ScreenCellIndexTest.moc"
