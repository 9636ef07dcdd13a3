#pragma once

#include <optional>
#include <string>

#include "session/CloneSession.h"

class QWidget;

namespace pelion::ui {

// The GUI side of a radio command (CloneSession): each step runs on a worker thread under the
// modal progress window CDlgCloning, and a protected radio's password is asked with
// CDlgClonePassword. Both go through the dialog seam.
class GuiSessionUi : public SessionUi {
  public:
    // `parent` parents the progress and password windows.
    explicit GuiSessionUi(QWidget* parent);

    int RunStep(LinkCommand command, const Step& step) override;
    std::optional<std::u16string> AskPassword() override;

    // True while a step's worker runs. The step reads (the search also writes) the connection
    // settings; until it has ended the GUI thread leaves them alone, also where the event loop
    // of the progress window updates the commands' states.
    bool StepRunning() const { return stepRunning_; }

  private:
    QWidget* parent_;
    bool stepRunning_ = false;
};

}  // namespace pelion::ui
