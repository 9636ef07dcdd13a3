/*
 * Drives Find and Compare through the main window for the screenshots. It runs Edit > Find, types
 * a text into the box, searches, and saves the box and then the window at the cell found. It then
 * builds two local documents, sets a few keys in each, shows their differences in the Compare
 * window and saves that window. Each window is hidden or closed once it is saved.
 */
#include "ui/app/FindCompareScreenshots.h"

#include <QDialog>
#include <QLineEdit>

#include "document/CloneSoftDoc.h"
#include "document/SettingsDiff.h"
#include "lang/LangText.h"
#include "ui/app/CDlgCompare.h"
#include "ui/app/CMainFrame.h"
#include "ui/app/CommandIds.h"
#include "ui/app/CompareCommands.h"
#include "ui/app/FindCommands.h"
#include "ui/lang/LangQString.h"

namespace pelion::ui {
namespace {

constexpr uint32_t kMsgFileTitle = 5367;
constexpr uint32_t kMsgFileColumn = 5371;

}  // namespace

void ShowFindAndCompareForScreenshots(CMainFrame& frame,
                                      const std::function<void(QWidget&, const QString&)>& save) {
    // A search for the transmit check's setting key finds its cell.
    frame.RunCommand(cmd::kEditFind);
    // FindBox stays null until Find has made the box; without it the two Find pictures are
    // skipped, but the window is still saved below.
    if (QDialog* box = frame.Finds().FindBox()) {
        const QString text = QStringLiteral("tac");
        // The line edit is found by its object name. Setting its text does not search on its own,
        // so FindNext is called with the same text.
        box->findChild<QLineEdit*>(QStringLiteral("findText"))->setText(text);
        frame.Finds().FindNext(text);
        save(*box, QStringLiteral("find"));
        box->hide();
    }
    save(frame, QStringLiteral("find-result"));

    // A file that differs from the defaults in a few settings.
    CloneSoftDoc mine;
    // Both documents are local, so the frame's document is left as it is. id_type_01_01 gets the
    // same value in both, tac_01 is set only in `other`, and the name and id differ.
    CloneSoftDoc other;
    other.SetValueByKey(u"tac_01", u"off");
    other.SetValueByKey(u"id_type_01_01", u"indi");
    other.SetValueByKey(u"name_01_01", u"Dispatch");
    other.SetValueByKey(u"id_01_01", u"100");
    mine.SetValueByKey(u"id_type_01_01", u"indi");
    mine.SetValueByKey(u"name_01_01", u"Dispatch 2");
    mine.SetValueByKey(u"id_01_01", u"101");
    CompareCommands& compares = frame.Compares();
    compares.ShowDifferences(
        DiffSettings(mine, other),
        QString::fromStdU16String(FormatLangText(kMsgFileTitle, u"car-12.ini")),
        Lang(kMsgFileColumn), {});
    // The dialog is saved and closed only when CompareCommands has made it.
    if (CDlgCompare* compare = compares.CompareDialog()) {
        save(*compare, QStringLiteral("compare"));
        compare->close();
    }
}

}  // namespace pelion::ui
