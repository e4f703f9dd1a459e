// The program's icon: a corner of the board with a black and a white stone. The
// window icon and the desktop's icon files are drawn by the same code, so the
// two cannot drift apart. Drawing uses QImage only and needs no application
// object, so build-time tools can call it too.
#pragma once

#include <QIcon>
#include <QImage>

namespace quintara {

// The icon drawn on a transparent square of `size` pixels (size > 0), as
// premultiplied ARGB32.
QImage ProgramIconImage(int size);

// The icon at the sizes window managers and task bars ask for.
QIcon ProgramIcon();

}  // namespace quintara
