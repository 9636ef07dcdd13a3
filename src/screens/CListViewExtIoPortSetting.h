#pragma once

#include <string>

#include "ui/screenbase/CListViewBase.h"

namespace pelion {

// The nine I/O ports of the external connector, one block of rows each: direction, active level
// and function, and for the key functions of ports 15 to 25 the one-touch call target or the
// message the key sends. Port 10 is an output and port 24 an input; neither can change. Some
// input functions (address select, external PTT, microphone mute, dimmer) may be given to one
// port only.
class CListViewExtIoPortSetting : public CListViewBase {
    Q_OBJECT
  public:
    explicit CListViewExtIoPortSetting(CloneSoftDoc& doc, QWidget* parent = nullptr);
    SettingElement EditedElement(const ScreenCell& cell) const override;

  protected:
    bool IsRowAvailable(int row) const override;
    QWidget* CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                const QString& currentText) override;
    void CommitCustom(const ScreenCell& cell, const QString& text) override;
    QString CustomText(const ScreenCell& cell) const override;
    void EndCellEdit(const KEndEditInfo& info) override;

  private:
    // The function a text of the function list stands for among the functions of one direction;
    // empty when it names none of them.
    std::u16string FunctionValue(const QString& text, bool output) const;
    // Whether a port other than `port` has the function `function`.
    bool IsUsedByOtherPort(int port, std::u16string_view function) const;

    void CommitFunction(const ScreenCell& cell, const QString& text);
    void CommitTarget(const ScreenCell& cell, const QString& text);
    void CommitMessage(const ScreenCell& cell, const QString& text);
};

}  // namespace pelion
