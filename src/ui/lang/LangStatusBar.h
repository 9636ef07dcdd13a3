#pragma once

#include <QStatusBar>
#include <array>
#include <cstdint>

class QLabel;

namespace pelion::ui {

// Indicator panes of the status bar: Caps Lock, Num Lock, Scroll Lock.
inline constexpr uint32_t kIndicatorCaps = 59137;
inline constexpr uint32_t kIndicatorNum = 59138;
inline constexpr uint32_t kIndicatorScroll = 59139;
// The idle text of pane 0, shown while no command prompt is.
inline constexpr uint32_t kIdleMessage = 57345;

// Status bar of five panes: 0 the prompt pane (stretches), 1 a text pane 150 px wide, then the
// three lock indicators, each as wide as its language text. Command prompts (status tips)
// replace pane 0 only.
class LangStatusBar : public QStatusBar {
    Q_OBJECT
  public:
    static constexpr int kPaneCount = 5;
    static constexpr int kTextPaneWidth = 150;

    explicit LangStatusBar(QWidget* parent = nullptr);

    QLabel* Pane(int index) const { return panes_.at(static_cast<size_t>(index)); }
    // Reads the pane texts from the language table again.
    void RetranslatePanes();

  private:
    std::array<QLabel*, kPaneCount> panes_{};
};

}  // namespace pelion::ui
