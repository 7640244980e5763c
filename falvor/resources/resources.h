#pragma once

// The program's pictures and data, addressed as the windows address them:
// bitmaps by number (toolbar faces 401-422 and 501-521, 702, status-line
// pieces 100 and 101) or by name ("GrayingBitmap"), icons by name ("aaa",
// "File_Cabinet2", "Blue_File", "ANSI"), toolbar descriptions by name
// ("TOOLBAR_1", "TOOLBAR_2", matched without regard to case).

#include <QByteArray>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <optional>

namespace falvor {

// The bitmap at its own size; a null pixmap when there is none.
QPixmap loadBitmap(int id);
QPixmap loadBitmap(const QString& name);
QIcon loadIcon(const QString& name);

// The raw "ToolBarData" bytes: a 16-bit count, then per record the face
// bitmap id (0 for a spacer) and the command id (a spacer's width), all
// little-endian.
std::optional<QByteArray> loadToolbarData(const QString& name);

} // namespace falvor
