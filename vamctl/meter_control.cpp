/*
 * Implements the meter: the constructor seeds the colour and position words from the creation
 * record, and VM_SETPOS and VM_SETCOLOR rewrite them within limits and repaint at once.
 * paintClient reads the words back to draw the bar. Painting therefore depends only on those words
 * and the client size.
 */
#include "vamctl/meter_control.h"

#include "platform/ui/mdi.h"
#include "vamctl/create_data.h"
#include "vamctl/vamctl.h"

#include <QPainter>

#include <algorithm>
#include <array>

namespace vamctl {
namespace {

constexpr int maxPosition = 100;
constexpr int maxColorNumber = 7;
constexpr int firstShadeEntry = 8;
constexpr int startPosition = 75; // shown until a program sets its own
// A dialog editor's design window: the meter shows a sample there.
constexpr const char* dialogEditorClass = "_BorDlg_DlgEditChild";

// Entries 0-7 are the face colours and entries 8-14 the shades they map to.
const std::array<QColor, 15> colorTable{{
    {255, 255, 255}, {255, 0, 0}, {255, 255, 0}, {0, 0, 255}, {0, 255, 255}, {0, 255, 0}, {255, 0, 255},
    {192, 192, 192}, {128, 128, 128}, {128, 0, 0}, {128, 128, 0}, {0, 0, 128}, {0, 128, 128}, {0, 128, 0},
    {128, 0, 128},
}};

std::uint16_t low16(platform::WParam value)
{
    return static_cast<std::uint16_t>(value & 0xFFFF);
}

// A strip is two pixels thick on a band of at least four, else one.
int stripThickness(int bandLength)
{
    return bandLength >= 4 ? 2 : 1;
}

// One band: shade along its top, then along its left below that, face in
// the rest.
void paintBand(QPainter& painter, const QRect& band, int colorNumber)
{
    if (band.isEmpty())
        return;
    const QColor shade = meterShadeColor(colorNumber);
    // The strip is capped at the band's own length, so a band 1 pixel high gets a 1-pixel top
    // strip and no face row.
    const int top = std::min(stripThickness(band.height()), band.height());
    const int left = std::min(stripThickness(band.width()), band.width());
    painter.fillRect(QRect{band.left(), band.top(), band.width(), top}, shade);
    painter.fillRect(QRect{band.left(), band.top() + top, left, band.height() - top}, shade);
    painter.fillRect(QRect{band.left() + left, band.top() + top, band.width() - left, band.height() - top},
                     meterFaceColor(colorNumber));
}

} // namespace

QColor meterFaceColor(int colorNumber)
{
    return colorTable[static_cast<std::size_t>(std::clamp(colorNumber, 0, maxColorNumber))];
}

QColor meterShadeColor(int colorNumber)
{
    // Colour 7 wraps to shade entry 8, the same shade as colour 0.
    return colorTable[static_cast<std::size_t>(std::clamp(colorNumber, 0, maxColorNumber) % 7 + firstShadeEntry)];
}

MeterControl::MeterControl(const platform::CreateParams& params)
    : ControlWindow{params}
{
    std::optional<MeterCreateData> data = MeterCreateData::fromBytes(params.creationData);
    // Without a usable record the control takes the default colours and shows position 75; with
    // one it starts at 0 unless its parent is a dialog editor's design window.
    if (!data) {
        data = MeterCreateData{};
        setWord(positionWord, startPosition);
    } else {
        const bool inDialogEditor =
            parentWidget() != nullptr && platform::windowClassName(parentWidget()) == dialogEditorClass;
        setWord(positionWord, inDialogEditor ? startPosition : 0);
    }
    setColor(data->filledColor, 0);
    setColor(data->emptyColor, 1);
}

platform::MessageResult MeterControl::windowMessage(platform::MessageId message, platform::WParam wParam,
                                                    platform::LParam lParam)
{
    switch (message) {
    case VM_SETPOS: setPosition(wParam); return 0;
    case VM_SETCOLOR: setColor(wParam, lParam); return 0;
    case platform::WM_GETDLGCODE: return platform::DLGC_STATIC;
    default: return defaultProcedure(message, wParam, lParam);
    }
}

void MeterControl::setPosition(platform::WParam position)
{
    // Only the low 16 bits count and the value is capped at 100, so 250 becomes 100.
    const std::uint16_t limited = std::min<std::uint16_t>(low16(position), maxPosition);
    setWord(positionWord, limited);
    repaintNow();
    // With VMS_NOTIFY the parent is told after the repaint, with the control id and the position
    // actually stored.
    if ((style() & VMS_NOTIFY) != 0)
        platform::sendMessage(platform::handleOf(parentWidget()), VM_POSCHANGED, static_cast<platform::WParam>(controlId()),
                              limited);
}

void MeterControl::setColor(platform::WParam colorNumber, platform::LParam which)
{
    const std::uint16_t limited = std::min<std::uint16_t>(low16(colorNumber), maxColorNumber);
    // Any nonzero which selects the empty colour.
    setWord(which == 0 ? filledColorWord : emptyColorWord, limited);
    repaintNow();
}

void MeterControl::paintClient(QPainter& painter)
{
    const bool vertical = (style() & VMS_VERTICAL) != 0;
    const QSize client = clientSize();
    std::int32_t percent = std::min<std::int32_t>(word(positionWord), maxPosition);
    if (vertical)
        percent = maxPosition - percent;
    const std::int32_t pixels = vertical ? client.height() : client.width();
    const std::int32_t ends = pixels + 1;
    // Width 100 at position 50: ends is 101 and filled is 50 * 101 / 100 = 50, so pixels 0-49 are
    // filled, 50 is the divider and 51-99 are empty.
    std::int32_t filled = percent * ends / maxPosition;

    // Along the bar: the first band, an optional divider, the second band.
    int firstLength = 0;
    bool divider = false;
    // Only 100 gives filled == ends, a full bar with no divider. Below 3 the whole bar is the
    // second band. A near-full bar is held to pixels - 2 so that a 1-pixel second band remains
    // after the divider.
    if (filled == ends) {
        firstLength = pixels;
    } else if (filled >= 3) {
        filled = std::min(filled, pixels - 2);
        firstLength = filled;
        divider = true;
    }
    const int secondStart = divider ? firstLength + 1 : firstLength;
    const auto along = [&](int start, int length) {
        return vertical ? QRect{0, start, client.width(), length} : QRect{start, 0, length, client.height()};
    };
    const int filledColor = word(filledColorWord);
    const int emptyColor = word(emptyColorWord);
    paintBand(painter, along(0, firstLength), vertical ? emptyColor : filledColor);
    if (divider)
        painter.fillRect(along(firstLength, 1), Qt::black);
    paintBand(painter, along(secondStart, pixels - secondStart), vertical ? filledColor : emptyColor);
}

} // namespace vamctl
