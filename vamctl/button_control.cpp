#include "vamctl/button_control.h"

#include "vamctl/library_bitmaps.h"
#include "vamctl/vamctl.h"

#include <QPainter>

#include <algorithm>

namespace vamctl {
namespace {

// The creating program's bitmap first, then the library's own.
QImage loadFace(const platform::BitmapLoader& caller, int id)
{
    QImage face = caller ? caller(id) : QImage{};
    if (face.isNull())
        face = libraryBitmap(id);
    return face.isNull() ? face : face.convertToFormat(QImage::Format_RGB32);
}

std::vector<QImage> loadFaces(const ButtonsCreateData& data, const platform::BitmapLoader& caller, int offset)
{
    std::vector<QImage> faces;
    faces.reserve(data.buttons.size());
    for (const GridButton& button : data.buttons)
        faces.push_back(loadFace(caller, button.id + offset));
    return faces;
}

QColor stockBackground(std::uint32_t style)
{
    switch (style & backgroundMask) {
    case VTS_GRAY: return {128, 128, 128};
    case VTS_WHITE: return {255, 255, 255};
    case VTS_BLACK: return {0, 0, 0};
    default: return {192, 192, 192};
    }
}

} // namespace

void drawFace(QImage& target, QPoint at, const QImage& face, FaceDrawing how)
{
    static const QImage pattern = libraryBitmap(disabledPatternBitmap);
    const QRect area = QRect{at, face.size()} & target.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(target.scanLine(y));
        const auto* source = reinterpret_cast<const QRgb*>(face.constScanLine(y - at.y()));
        const auto* brush = reinterpret_cast<const QRgb*>(pattern.constScanLine(y % pattern.height()));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb s = source[x - at.x()];
            switch (how) {
            case FaceDrawing::Copy: line[x] = s; break;
            case FaceDrawing::Inverted: line[x] = s ^ 0x00FFFFFF; break;
            case FaceDrawing::Dithered: line[x] &= (brush[x % pattern.width()] | s) | 0xFF000000; break;
            }
        }
    }
}

ButtonControl::ButtonControl(const platform::CreateParams& params, ButtonStyleBits bits)
    : ControlWindow{params}
    , bits_{bits}
{
}

void ButtonControl::setUp(ButtonsCreateData data, const platform::BitmapLoader& bitmaps)
{
    data_ = std::move(data);
    rects_.assign(data_.buttons.size(), Rect{});
    faces_ = loadFaces(data_, bitmaps, 0);
    if (hasStyle(bits_.pressedFaces)) {
        pressedFaces_ = loadFaces(data_, bitmaps, pressedFaceOffset);
        if (hasStyle(bits_.disabledFaces))
            disabledFaces_ = loadFaces(data_, bitmaps, disabledFaceOffset);
    }
    selected_ = count() == 0 || hasStyle(bits_.momentary) ? -1 : 0;
    hidden_.reset();
    disabled_.reset();
}

bool ButtonControl::changeSet(std::bitset<256>& set, int count, platform::WParam wParam, platform::LParam lParam)
{
    const int index = buttonIndex(wParam);
    if (index < 0 || index > count)
        set.reset();
    else
        set.set(static_cast<std::size_t>(index), (lParam & 0xFFFF) != 0);
    return true;
}

bool ButtonControl::inSet(const std::bitset<256>& set, int count, platform::WParam wParam)
{
    const int index = buttonIndex(wParam);
    return index >= 0 && index < count && set.test(static_cast<std::size_t>(index));
}

bool ButtonControl::handleButtonMessage(platform::MessageId message, platform::WParam wParam,
                                        platform::LParam lParam, platform::MessageResult& result)
{
    result = 0;
    switch (message) {
    case VT_SELECT:
        if (!hasStyle(bits_.momentary)) {
            const int index = buttonIndex(wParam);
            if (index >= 0 && index < 256) {
                hidden_.reset(static_cast<std::size_t>(index));
                disabled_.reset(static_cast<std::size_t>(index));
            }
            select(index, false);
        }
        return true;
    case VT_FINDID: {
        const auto id = static_cast<std::uint16_t>(wParam & 0xFFFF);
        auto it = std::ranges::find_if(data_.buttons, [&](const GridButton& b) { return b.id == id; });
        result = it == data_.buttons.end() ? -1 : it - data_.buttons.begin();
        return true;
    }
    case VT_GETID: {
        const int index = buttonIndex(wParam);
        result = index >= 0 && index < count() ? data_.buttons[static_cast<std::size_t>(index)].id : 0;
        return true;
    }
    case VT_GETCOUNT: result = count(); return true;
    case VT_HIDE: return changeSet(hidden_, count(), wParam, lParam);
    case VT_ISHIDDEN: result = inSet(hidden_, count(), wParam) ? 1 : 0; return true;
    case VT_DISABLE: return changeSet(disabled_, count(), wParam, lParam);
    case VT_ISDISABLED: result = inSet(disabled_, count(), wParam) ? 1 : 0; return true;
    case VT_SETBRUSH: brush_ = reinterpret_cast<const QBrush*>(wParam); return true;
    case platform::WM_GETDLGCODE: result = platform::DLGC_STATIC; return true;
    default: return false;
    }
}

void ButtonControl::select(int index, bool byMouse)
{
    if (index < -1 || index >= count() || index == selected_)
        return;
    const bool momentary = hasStyle(bits_.momentary);
    if (momentary && !byMouse && index != -1)
        return;
    selected_ = index;
    if (index != -1)
        hidden_.reset(static_cast<std::size_t>(index));
    if (index != -1 && byMouse && momentary) {
        if (isVisible())
            grabMouse();
        setStyle(style() | bits_.trackInside);
    }
    repaintNow();
    notifyParent(VT_SELCHANGED, index == -1 ? -1 : data_.buttons[static_cast<std::size_t>(index)].id);
}

void ButtonControl::notifyParent(platform::MessageId message, platform::LParam lParam)
{
    platform::postMessage(platform::handleOf(parentWidget()), message, static_cast<platform::WParam>(controlId()),
                          lParam);
}

void ButtonControl::clientMouse(MouseAction action, QPoint at)
{
    const bool tracking = selected_ != -1 && hasStyle(bits_.momentary);
    switch (action) {
    case MouseAction::Down:
    case MouseAction::DoubleClick: {
        raise();
        const int index = hitTest(at);
        if (index >= 0 && !disabled_.test(static_cast<std::size_t>(index)))
            select(index, true);
        break;
    }
    case MouseAction::Move:
        if (tracking) {
            const bool inside = rects_[static_cast<std::size_t>(selected_)].contains(at.x(), at.y());
            if (inside != hasStyle(bits_.trackInside)) {
                setStyle(inside ? style() | bits_.trackInside : style() & ~bits_.trackInside);
                repaintNow();
            }
        }
        break;
    case MouseAction::Up:
        if (tracking) {
            releaseMouse();
            const bool wasInside = hasStyle(bits_.trackInside);
            setStyle(style() & ~bits_.trackInside);
            if (wasInside)
                notifyParent(VT_CLICKED, data_.buttons[static_cast<std::size_t>(selected_)].id);
            select(-1, false);
        }
        break;
    }
}

int ButtonControl::visibleCount() const
{
    int visible = 0;
    for (int i = 0; i < count(); ++i)
        visible += isHidden(i) ? 0 : 1;
    return visible;
}

QImage ButtonControl::backgroundImage() const
{
    QImage image{clientSize().expandedTo(QSize{1, 1}), QImage::Format_RGB32};
    QPainter painter{&image};
    if (brush_ != nullptr)
        painter.fillRect(image.rect(), *brush_);
    else
        painter.fillRect(image.rect(), stockBackground(style()));
    return image;
}

const QImage& ButtonControl::chosenFace(int index, FaceDrawing& how) const
{
    const auto i = static_cast<std::size_t>(index);
    const bool shownSelected =
        index == selected_ && !(hasStyle(bits_.momentary) && !hasStyle(bits_.trackInside));
    if (disabled_.test(i)) {
        if (!disabledFaces_.empty() && !disabledFaces_[i].isNull()) {
            how = FaceDrawing::Copy;
            return disabledFaces_[i];
        }
        how = FaceDrawing::Dithered;
        return faces_[i];
    }
    if (shownSelected && !pressedFaces_.empty() && !pressedFaces_[i].isNull()) {
        how = FaceDrawing::Copy;
        return pressedFaces_[i];
    }
    how = shownSelected ? FaceDrawing::Inverted : FaceDrawing::Copy;
    return faces_[i];
}

std::vector<PlacedButton> ButtonControl::placementInput() const
{
    std::vector<PlacedButton> buttons(static_cast<std::size_t>(count()));
    for (int i = 0; i < count(); ++i) {
        FaceDrawing how{};
        const QImage& face = chosenFace(i, how);
        if (!isHidden(i) && !face.isNull())
            buttons[static_cast<std::size_t>(i)].face = FaceSize{face.width(), face.height()};
    }
    return buttons;
}

void ButtonControl::drawButton(QImage& target, int index) const
{
    FaceDrawing how{};
    const QImage& face = chosenFace(index, how);
    const Rect& at = rects_[static_cast<std::size_t>(index)];
    drawFace(target, QPoint{at.left, at.top}, face, how);
}

} // namespace vamctl
