#pragma once

#include <QWidget>

class QHelpContentWidget;

namespace pelion::ui {

class CHelpView;
class HelpEngine;

// The help window of Help > Help: the table of contents of the help file beside its pages.
class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit HelpWindow(HelpEngine& engine, QWidget* parent = nullptr);

    CHelpView* Browser() const { return browser_; }
    // Shows the page at `url` and marks it in the table of contents.
    void ShowPage(const QString& url);

  private:
    void MarkPageInContents();

    HelpEngine& engine_;
    QHelpContentWidget* contents_ = nullptr;
    CHelpView* browser_ = nullptr;
};

}  // namespace pelion::ui
