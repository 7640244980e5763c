#include "platform/ui/oem_font.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>

namespace platform {

QFont oemFixedFont()
{
    // 12 pixels gives glyphs 7.2 pixels wide on 14-pixel lines, padded to
    // cells of a whole 8 pixels.
    constexpr int oemPixelSize = 12;
    constexpr int oemCellWidth = 8;
    QFont font{QStringLiteral("DejaVu Sans Mono")};
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(oemPixelSize);
    return cellFont(font, oemCellWidth);
}

QFont cellFont(QFont font, int cellWidth)
{
    // Cells of one width have no kerning or ligatures to apply, and
    // shaping was a large part of drawing a message.
    font.setStyleStrategy(QFont::PreferNoShaping);
    // A size in points falls between pixels; line heights and advances
    // measured in whole pixels would not add up.
    if (font.pixelSize() <= 0)
        font.setPixelSize(QFontInfo{font}.pixelSize());
    if (QFontInfo{font}.fixedPitch()) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::TypeWriter);
    }
    if (font.letterSpacingType() != QFont::AbsoluteSpacing)
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    // The spacing pads or narrows the advance to whole pixels, so columns
    // of any length line up on pixel boundaries.
    const double advance = cellAdvance(font);
    const int width = cellWidth > 0 ? cellWidth : std::max(1, qRound(advance));
    font.setLetterSpacing(QFont::AbsoluteSpacing, font.letterSpacing() + width - advance);
    return font;
}

QSize characterCell(const QFont& font)
{
    return {qRound(cellAdvance(font)), qRound(QFontMetricsF{font}.height())};
}

double cellAdvance(const QFont& font)
{
    // A single character's advance leaves out the letter spacing; a run of
    // them does not.
    const QString run(10, QLatin1Char('M'));
    return QFontMetricsF{font}.horizontalAdvance(run) / run.size();
}

} // namespace platform
