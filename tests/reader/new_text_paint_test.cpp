// A new message repaints only the rows the old and the new text cover; the
// checks read what the window's backing store holds, which is what the
// screen shows, since painting the view again for a picture would hide
// any row left over from the old text.

#include "falvor/reader/color_pane.h"
#include "falvor/reader/message_text_view.h"
#include "falvor/reader/text_buffer.h"
#include "platform/ui/oem_font.h"
#include "tests/platform_ui/qt_app.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPaintEvent>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int longLines = 15;
const QColor background{255, 255, 200};

// The rectangles a widget is asked to paint.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    std::vector<QRect> rects;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            rects.push_back(static_cast<QPaintEvent*>(event)->rect());
        return false;
    }
};

QImage onScreen(QWidget& widget)
{
    QWidget* window = widget.window();
    const auto* store = dynamic_cast<QImage*>(window->backingStore()->paintDevice());
    if (store == nullptr)
        return {};
    return store->copy(QRect{widget.mapTo(window, QPoint{}), widget.size()});
}

// Pixels other than the background in a band of rows.
int inked(const QImage& image, int top, int bottom)
{
    int found = 0;
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            found += image.pixelColor(x, y) != background;
    return found;
}

struct NewText : WithQtApp, testing::Test {
    int rowHeight = platform::characterCell(platform::oemFixedFont()).height();

    // Shows a long text, then a short one, then the long one again, with
    // `show` putting a text of so many lines in the view.
    void check(QWidget& view, QWidget& viewport, const std::function<void(int lines)>& show)
    {
        view.setFont(platform::oemFixedFont());
        view.resize(400, 2 * longLines * rowHeight);
        view.show();
        show(longLines);
        QApplication::processEvents();
        ASSERT_GT(inked(onScreen(viewport), (longLines - 2) * rowHeight, longLines * rowHeight), 0);

        PaintRecorder paints{&viewport};
        show(2);
        QApplication::processEvents();
        ASSERT_EQ(paints.rects.size(), 1u);
        EXPECT_LT(paints.rects[0].height(), viewport.height()) << "the rows below both texts are not painted";
        const QImage shown = onScreen(viewport);
        EXPECT_GT(inked(shown, 0, 2 * rowHeight), 0);
        EXPECT_EQ(inked(shown, 3 * rowHeight, viewport.height()), 0) << "nothing of the longer text is left";

        show(longLines);
        QApplication::processEvents();
        EXPECT_GT(inked(onScreen(viewport), (longLines - 2) * rowHeight, longLines * rowHeight), 0);
    }
};

TEST_F(NewText, TheTextControlRepaintsTheRowsBothTextsCover)
{
    falvor::MessageTextView view;
    QPalette palette = view.palette();
    palette.setColor(QPalette::Base, background);
    view.setPalette(palette);
    check(view, *view.viewport(), [&](int lines) { view.setText(QStringLiteral("a line of text\n").repeated(lines)); });
}

TEST_F(NewText, TheColourPaneRepaintsTheLinesBothTextsCover)
{
    falvor::ColorPane pane{nullptr, [] { return falvor::PaneColours{Qt::black, Qt::red, background}; }};
    falvor::TextBuffer buffer;
    check(pane, *pane.viewport(), [&](int lines) {
        std::string text;
        for (int line = 0; line < lines; ++line)
            text += "a line of text\r\n";
        buffer.assign(text);
        pane.loadText(buffer);
    });
}

} // namespace
