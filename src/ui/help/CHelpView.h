#pragma once

#include <QTextBrowser>
#include <QUrl>

namespace pelion::ui {

class HelpEngine;

// The help pane: shows one topic page of the help file, or a blank page.
class CHelpView : public QTextBrowser {
    Q_OBJECT
  public:
    explicit CHelpView(QWidget* parent = nullptr);

    void SetHelpEngine(HelpEngine* engine) { engine_ = engine; }
    // Shows the page at `url`; the empty text shows a blank page.
    void ShowHelpPage(const QString& url);
    // The address shown, "about:blank" for the blank page.
    QString CurrentAddress() const { return source().toString(); }

    QVariant loadResource(int type, const QUrl& name) override;

  protected:
    // Offers the text menu only over selected text.
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    HelpEngine* engine_ = nullptr;
};

}  // namespace pelion::ui
