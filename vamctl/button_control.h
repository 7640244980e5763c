#pragma once

// The button machinery the toolbox and the toolbar share: the buttons
// named by bitmap id, their normal, pressed and disabled faces, latching
// or momentary selection, the hidden and disabled sets, the messages both
// answer, mouse handling, and drawing faces into the off-screen image.
// The two controls keep the same meanings at different style bits.

#include "vamctl/button_grid.h"
#include "vamctl/control_window.h"
#include "vamctl/create_data.h"

#include <QBrush>
#include <QImage>

#include <bitset>
#include <vector>

namespace vamctl {

// Where a control keeps each shared meaning in its style.
struct ButtonStyleBits {
    std::uint32_t pressedFaces;
    std::uint32_t disabledFaces;
    std::uint32_t momentary;
    std::uint32_t trackInside;
};

// Draws `face` at `at` into `target`: copied, inverted, or — for a
// disabled button without a face of its own — through the library's
// 8 x 8 pattern (destination AND (pattern OR source)), so the background
// stays where the pattern is white. The pattern is aligned to the target.
enum class FaceDrawing { Copy, Inverted, Dithered };
void drawFace(QImage& target, QPoint at, const QImage& face, FaceDrawing how);

class ButtonControl : public ControlWindow {
public:
    ButtonControl(const platform::CreateParams& params, ButtonStyleBits bits);

    int count() const { return static_cast<int>(data_.buttons.size()); }
    int selected() const { return selected_; }
    const std::vector<Rect>& buttonRects() const { return rects_; }

protected:
    // The creation steps both controls take once their record is final.
    void setUp(ButtonsCreateData data, const platform::BitmapLoader& bitmaps);

    // The messages both answer; false for any other.
    bool handleButtonMessage(platform::MessageId message, platform::WParam wParam, platform::LParam lParam,
                             platform::MessageResult& result);
    void select(int index, bool byMouse);
    void clientMouse(MouseAction action, QPoint at) override;
    // The button under a point, or -1.
    virtual int hitTest(QPoint at) const = 0;

    // Painting: the background, what each button shows, and the placement
    // input (the chosen face's size, or none when it is hidden or faceless).
    QImage backgroundImage() const;
    std::vector<PlacedButton> placementInput() const;
    void drawButton(QImage& target, int index) const;
    bool isHidden(int index) const { return hidden_.test(static_cast<std::size_t>(index)); }
    int visibleCount() const;

    ButtonsCreateData data_;
    std::vector<Rect> rects_;

private:
    bool hasStyle(std::uint32_t bit) const { return (style() & bit) != 0; }
    const QImage& chosenFace(int index, FaceDrawing& how) const;
    void notifyParent(platform::MessageId message, platform::LParam lParam);
    static bool changeSet(std::bitset<256>& set, int count, platform::WParam wParam, platform::LParam lParam);
    static bool inSet(const std::bitset<256>& set, int count, platform::WParam wParam);

    ButtonStyleBits bits_;
    const QBrush* brush_ = nullptr; // set by the program, not owned
    int selected_ = -1;
    std::bitset<256> hidden_;
    std::bitset<256> disabled_;
    std::vector<QImage> faces_;
    std::vector<QImage> pressedFaces_;  // only with the pressed-faces style
    std::vector<QImage> disabledFaces_; // only with pressed and disabled faces
};

// A button index from a 16-bit message word.
inline int buttonIndex(platform::WParam wParam)
{
    return static_cast<std::int16_t>(wParam & 0xFFFF);
}

} // namespace vamctl
