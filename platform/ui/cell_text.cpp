#include "platform/ui/cell_text.h"

#include "platform/ui/oem_font.h"

#include <QGlyphRun>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>

namespace platform {
namespace {

// Characters drawn without a heap allocation; a longer line allocates.
constexpr qsizetype usualLine = 256;

} // namespace

CellText::CellText(const QFont& font)
    : font_{font}
    , raw_{QRawFont::fromFont(font)}
    , cellWidth_{std::max(1.0, cellAdvance(font))}
{
}

void CellText::draw(QPainter& painter, QPointF baseline, QStringView text) const
{
    if (text.isEmpty())
        return;
    QVarLengthArray<quint32, usualLine> glyphs(text.size());
    int count = static_cast<int>(text.size());
    const bool mapped = raw_.isValid() && raw_.glyphIndexesForChars(text.data(), count, glyphs.data(), &count)
        && count == text.size() && std::find(glyphs.begin(), glyphs.end(), 0u) == glyphs.end();
    if (!mapped) {
        painter.setFont(font_);
        painter.drawText(baseline, text.toString());
        return;
    }
    QVarLengthArray<QPointF, usualLine> positions(count);
    for (int cell = 0; cell < count; ++cell)
        positions[cell] = {cell * cellWidth_, 0};
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setRawData(glyphs.constData(), positions.constData(), count);
    painter.drawGlyphRun(baseline, run);
}

} // namespace platform
