/*
 * Builds a five-pane status bar of labels and fills their texts from the language table.
 * RetranslatePanes runs at construction and can run again after a language change, setting the
 * indicator panes' widths to fit their new texts.
 */
#include "ui/lang/LangStatusBar.h"

#include <QLabel>

#include "lang/LangText.h"

namespace pelion::ui {
namespace {

constexpr std::array<uint32_t, 3> kIndicators{kIndicatorCaps, kIndicatorNum, kIndicatorScroll};

}  // namespace

LangStatusBar::LangStatusBar(QWidget* parent) : QStatusBar(parent) {
    for (int i = 0; i < kPaneCount; ++i) {
        auto* pane = new QLabel(this);
        pane->setObjectName(QStringLiteral("statusPane%1").arg(i));
        panes_[static_cast<size_t>(i)] = pane;
    }
    // Pane 0 sits in the normal area with stretch 1, so status tips cover it. Panes 1 to 4 are
    // permanent and stay visible while a tip shows.
    addWidget(panes_[0], 1);
    panes_[1]->setFixedWidth(kTextPaneWidth);
    panes_[1]->setFrameShape(QFrame::Panel);
    panes_[1]->setFrameShadow(QFrame::Sunken);
    addPermanentWidget(panes_[1]);
    // Panes 2 to 4 are the lock indicators.
    for (size_t i = 2; i < panes_.size(); ++i) {
        panes_[i]->setFrameShape(QFrame::Panel);
        panes_[i]->setFrameShadow(QFrame::Sunken);
        panes_[i]->setAlignment(Qt::AlignCenter);
        // The toolkit cannot tell the state of the lock keys on every platform: the
        // indicators show their names in the disabled colour.
        panes_[i]->setEnabled(false);
        addPermanentWidget(panes_[i]);
    }
    RetranslatePanes();
}

void LangStatusBar::RetranslatePanes() {
    panes_[0]->setText(QString::fromStdU16String(GetLangText(kIdleMessage)));
    // kIndicators[i] fills pane i + 2, so Caps, Num and Scroll land in panes 2, 3 and 4.
    for (size_t i = 0; i < kIndicators.size(); ++i) {
        QLabel* pane = panes_[i + 2];
        pane->setText(QString::fromStdU16String(GetLangText(kIndicators[i])));
        // Width is the text advance plus the left and right margins, the frame on both sides, and
        // 6 px of room. For example, a 30 px text with no margins and a 1 px frame gets 30 + 0 + 2
        // + 6 = 38 px.
        const int margins = pane->contentsMargins().left() + pane->contentsMargins().right() +
                            2 * pane->frameWidth() + 6;
        pane->setFixedWidth(pane->fontMetrics().horizontalAdvance(pane->text()) + margins);
    }
}

}  // namespace pelion::ui
