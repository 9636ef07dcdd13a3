#pragma once

#include <QIcon>
#include <cstdint>

namespace pelion::ui {

// The images of the commands that have one in the menus and on the toolbar, drawn by the
// program: a style's stock icons are read from image files in several sizes, which costs more
// at start-up than the whole window needs.
enum class CommandIcon : uint8_t { New, Open, Save, Read, Write, Information, Undo, Redo };

QIcon MakeCommandIcon(CommandIcon icon);

}  // namespace pelion::ui
