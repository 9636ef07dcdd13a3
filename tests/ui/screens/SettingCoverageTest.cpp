// Every setting of the catalogue that the user edits has a screen cell that edits it. The test
// walks the catalogue and finds, for each such setting, a cell of a registered screen whose
// commit reaches the setting's setter: the cells the screens' layouts name, and for settings a
// screen edits through a cell of its own (a telephone number in place of an ID, say) the cell
// found by editing every cell of that screen. Settings no screen shows are listed with the
// reason, so that a setting added to the catalogue, or a row lost from a screen, is noticed.
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "ScreenTestSupport.h"
#include "document/CloneSoftDoc.h"
#include "document/SettingCatalogue.h"
#include "document/SettingsDiff.h"
#include "screens/ScreenCatalog.h"
#include "ui/dialog/Dialogs.h"
#include "ui/screenapi/NodeIds.h"

using namespace pelion;

namespace {

QString Name(SettingId id) {
    const std::string_view name = GetSettingDef(id).name;
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Settings that the user edits in no screen, and why.
const std::map<SettingId, const char*> kNotOnAnyScreen = {
    {SettingId::Yomi,
     "the reading of a name comes with configuration files and ID-list CSV "
     "files; the ID list screen has no column for it"},
};

// Settings edited by a screen's own cells: the screen, the settings that make those cells
// available, and a value to type into an edit (a drop-down takes its first other choice).
struct OwnCell {
    SettingId setting;
    int node;
    const char* settings;
    const char* typed;
};
const OwnCell kOwnCells[] = {
    {SettingId::EmerNumber, kNodeFnEmergency, "emer_enabled_01=on;emer_id_type_01=tel", "0123"},
    {SettingId::Number, kNodeIdList, "id_type_01_01=tel", "0123"},
    {SettingId::OptKeyOnetouchNumber, kNodeOptionKeys,
     "opt_key_01=onetouch;opt_key_onetouch_id_type_01=tel", "0123"},
    {SettingId::OptTenkeyOnetouchNumber, kNodeTenKey,
     "cmdmic_id_type_01=indi;opt_tenkey_01=onetouch;opt_tenkey_onetouch_id_type_0_01=tel", "0123"},
    {SettingId::OptExkeyOnetouchNumber, kNodeExtPorts,
     "extio_port_15_io_01=in;extio_port_15_func_01=in_ekey_onetouch;opt_exkey15_onetouch_id_type_"
     "01=tel",
     "0123"},
    {SettingId::ExtioStatusIndiHorn, kNodeExtRxAction, "", ""},
    {SettingId::ExtioStatusIndiAux, kNodeExtRxAction, "", ""},
    {SettingId::ExtioStatusGroupHorn, kNodeExtRxAction, "", ""},
    {SettingId::ExtioStatusGroupAux, kNodeExtRxAction, "", ""},
    {SettingId::ExtioStatusAllHorn, kNodeExtRxAction, "", ""},
    {SettingId::ExtioStatusAllAux, kNodeExtRxAction, "", ""},
    {SettingId::ExtioStatusTelHorn, kNodeExtRxAction, "", ""},
    {SettingId::ExtioStatusTelAux, kNodeExtRxAction, "", ""},
};

// Every stored element of a setting, to see whether an edit changed one.
std::vector<std::u16string> Elements(const CloneSoftDoc& doc, SettingId id) {
    std::vector<std::u16string> values;
    const SettingDef& def = GetSettingDef(id);
    for (int element = 0; static_cast<int>(values.size()) < def.ElementCount(); ++element) {
        if (ElementSlot(def, element) >= 0) values.push_back(doc.GetValue(id, 0, element));
    }
    return values;
}

// Edits cell (row, col) as a user would: types `typed` into an edit or, with nothing to type,
// picks the first choice of a drop-down that differs from the cell's text. Cells with the other
// kind of editor are left alone, so that no switch that makes the sought cell available is
// turned off on the way. False when the cell was not edited.
bool EditCell(CListViewBase& screen, int row, int col, const QString& typed) {
    QWidget* editor = test::OpenEditor(screen, row, col);
    auto* combo = qobject_cast<ui::KGridListCtrlCombo*>(editor);
    auto* edit = qobject_cast<ui::KGridListCtrlEdit*>(editor);
    if (combo != nullptr && typed.isEmpty()) {
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->itemText(i) != screen.GetCellText(row, col)) {
                combo->setCurrentIndex(i);
                break;
            }
        }
        combo->EndEdit();
    } else if (edit != nullptr && !typed.isEmpty()) {
        edit->setText(typed);
        edit->EndEdit();
    } else {
        test::CancelEditor(editor);
        return false;
    }
    test::SettleEditors();
    // A refused value opens its editor again: give it up.
    if (screen.Editor() != nullptr) test::CancelEditor(screen.Editor());
    return true;
}

}  // namespace

class SettingCoverageTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY(language_.Load(test::kScreenTexts) == 0);
        ui::SetDialogsForTesting(true);
    }
    void everyEditedSettingHasACell();
    void settingLabelsAreTheScreensLabels();

  private:
    // The layouts' own cells: setting -> where.
    std::map<SettingId, QString> LayoutCells();
    // The cell of `own.node` whose edit changes `own.setting`, or an empty text.
    QString FindOwnCell(const OwnCell& own);

    test::TestLanguage language_;
};

std::map<SettingId, QString> SettingCoverageTest::LayoutCells() {
    CloneSoftDoc doc;
    std::map<SettingId, QString> found;
    for (const ScreenRegistration& registered : RegisteredScreens()) {
        CListViewBase* screen = nullptr;
        const auto owner = test::OpenScreen(registered.nodeId, doc, screen);
        if (screen == nullptr) continue;
        const ScreenLayout& layout = screen->Layout();
        for (const ScreenRow& row : layout.rows) {
            const bool edits =
                row.editor != EditorKind::None && row.editor != EditorKind::ReadOnlyEdit;
            if (row.kind == ScreenRow::Kind::Setting && edits) {
                found.emplace(row.setting,
                              QStringLiteral("node %1 row %2").arg(registered.nodeId).arg(row.row));
            }
        }
        if (layout.list == nullptr) continue;
        for (const ScreenRow& column : layout.list->columns) {
            found.emplace(
                column.setting,
                QStringLiteral("node %1 column %2").arg(registered.nodeId).arg(column.column));
        }
    }
    return found;
}

QString SettingCoverageTest::FindOwnCell(const OwnCell& own) {
    CloneSoftDoc doc;
    test::ApplySettings(doc, QString::fromLatin1(own.settings));
    CListViewBase* screen = nullptr;
    const auto owner = test::OpenScreen(own.node, doc, screen);
    if (screen == nullptr) return {};
    for (int row = 0; row < screen->RowCount(); ++row) {
        for (int col = 0; col < screen->ColumnCount(); ++col) {
            if (!screen->IsCellEditable(row, col)) continue;
            const std::vector<std::u16string> before = Elements(doc, own.setting);
            if (!EditCell(*screen, row, col, QString::fromLatin1(own.typed))) continue;
            if (Elements(doc, own.setting) != before) {
                return QStringLiteral("node %1 cell %2,%3").arg(own.node).arg(row).arg(col);
            }
        }
    }
    return {};
}

void SettingCoverageTest::everyEditedSettingHasACell() {
    std::map<SettingId, QString> found = LayoutCells();
    for (const OwnCell& own : kOwnCells) {
        const QString where = FindOwnCell(own);
        QVERIFY2(!where.isEmpty(), qPrintable(QStringLiteral("no cell of node %1 edits %2")
                                                  .arg(own.node)
                                                  .arg(Name(own.setting))));
        found.emplace(own.setting, where);
        ui::ClearShownMessages();
    }
    QStringList missing;
    int edited = 0;
    for (const SettingDef& def : AllSettingDefs()) {
        const SettingId id = SettingIdAt(static_cast<int>(&def - AllSettingDefs().data()));
        // Values the radio reports, and values that never change, are nobody's to edit.
        if (def.Has(kReadOnly) || def.rule.kind == RuleKind::Fixed) continue;
        ++edited;
        const bool onScreen = found.contains(id);
        if (onScreen == kNotOnAnyScreen.contains(id)) {
            missing << QStringLiteral("%1: %2").arg(
                Name(id), onScreen ? QStringLiteral("is on a screen, yet listed as on none")
                                   : QStringLiteral("no screen cell edits it"));
        }
    }
    QVERIFY(edited > 150);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
}

// The labels the command-line tool prints beside a setting's key are the labels of its screen
// row: a row moved or relabelled on a screen must not leave an old label behind.
void SettingCoverageTest::settingLabelsAreTheScreensLabels() {
    CloneSoftDoc doc;
    std::map<SettingId, std::set<uint32_t>> rowLabels;
    for (const ScreenRegistration& registered : RegisteredScreens()) {
        CListViewBase* screen = nullptr;
        const auto owner = test::OpenScreen(registered.nodeId, doc, screen);
        if (screen == nullptr) continue;
        for (const ScreenRow& row : screen->Layout().rows) {
            if (row.kind == ScreenRow::Kind::Setting && row.labelId != 0) {
                rowLabels[row.setting].insert(row.labelId);
            }
        }
    }
    QStringList wrong;
    for (const auto& [setting, labels] : rowLabels) {
        const uint32_t label = SettingLabelId(setting);
        // A table's elements are named by their keys, which tell the element apart.
        if (label == 0 && GetSettingDef(setting).ElementCount() > 1) continue;
        if (!labels.contains(label)) {
            wrong << QStringLiteral("%1: label %2, its screen rows say %3")
                         .arg(Name(setting))
                         .arg(label)
                         .arg(*labels.begin());
        }
    }
    QVERIFY(rowLabels.size() > 100);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

QTEST_MAIN(SettingCoverageTest)
#include "SettingCoverageTest.moc"
