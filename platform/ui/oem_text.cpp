#include "platform/ui/oem_text.h"

#include "platform/base/cp437.h"

#include <QFontMetrics>

namespace platform {

QFont oemFixedFont()
{
    // 12 pixels gives a line of about 12-14 pixels; the letter spacing pads
    // the advance to a whole 8 pixels so columns line up as on a terminal.
    QFont font{QStringLiteral("DejaVu Sans Mono")};
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(12);
    const qreal advance = QFontMetricsF{font}.horizontalAdvance(QLatin1Char('M'));
    font.setLetterSpacing(QFont::AbsoluteSpacing, 8.0 - advance);
    return font;
}

QSize characterCell(const QFont& font)
{
    const QFontMetrics metrics{font};
    return {metrics.horizontalAdvance(QLatin1Char('M')), metrics.height()};
}

QString fromCp437(std::string_view bytes)
{
    return QString::fromStdString(cp437ToUtf8(bytes));
}

std::string toCp437(const QString& text)
{
    return utf8ToCp437(text.toStdString());
}

} // namespace platform
