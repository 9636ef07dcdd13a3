#pragma once

#include <QIcon>
#include <QPixmap>

namespace pelion::ui {

// The tree's image strip: nine 16 × 16 images side by side on magenta, the colour that is
// transparent (0 root, 1 folder, 2 read-only folder, 3 screen, 4 read-only screen, 5..8 blank).
QPixmap TreeImageStrip();
// Image `index` of the strip with magenta made transparent; a null icon outside 0..8.
QIcon TreeImage(int index);

}  // namespace pelion::ui
