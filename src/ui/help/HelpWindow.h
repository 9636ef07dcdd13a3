#pragma once

#include <QWidget>

namespace pelion::ui {

class CHelpView;
class HelpEngine;

// The help window of Help > Help: the table of contents of the help file beside its pages.
class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit HelpWindow(HelpEngine& engine, QWidget* parent = nullptr);

    CHelpView* Browser() const { return browser_; }

  private:
    HelpEngine& engine_;
    CHelpView* browser_ = nullptr;
};

}  // namespace pelion::ui
