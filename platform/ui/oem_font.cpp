#include "platform/ui/oem_font.h"

#include <QFontMetrics>

namespace platform {

QFont oemFixedFont()
{
    // 12 pixels gives glyphs 7.2 pixels wide on 14-pixel lines; the letter
    // spacing pads the advance to a whole 8 pixels, so columns of any
    // length line up on pixel boundaries.
    QFont font{QStringLiteral("DejaVu Sans Mono")};
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // Cells of one width have no kerning or ligatures to apply, and
    // shaping was a large part of drawing a message.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setPixelSize(12);
    const qreal advance = QFontMetricsF{font}.horizontalAdvance(QLatin1Char('M'));
    font.setLetterSpacing(QFont::AbsoluteSpacing, 8.0 - advance);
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
