#pragma once

// Window classes: controls created by class name. A library registers a
// class (name, class style, number of extra bytes, factory); any program
// that has loaded it creates windows of that class by name, as a dialog
// creates the controls its template names. Each window of a registered
// class is a ClassWindow: it keeps its class name, its style bits and its
// extra bytes (window words), and answers messages through its handle.

#include "platform/ui/message_window.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Class style bits, kept as registered.
inline constexpr std::uint32_t CS_VREDRAW = 0x0001;
inline constexpr std::uint32_t CS_HREDRAW = 0x0002;
inline constexpr std::uint32_t CS_DBLCLKS = 0x0008;
inline constexpr std::uint32_t CS_BYTEALIGNWINDOW = 0x2000;
inline constexpr std::uint32_t CS_GLOBALCLASS = 0x4000;

// Window style bits. The low 16 bits belong to the class.
inline constexpr std::uint32_t WS_CHILD = 0x40000000;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000;
inline constexpr std::uint32_t WS_CAPTION = 0x00C00000; // border and title bar
inline constexpr std::uint32_t WS_BORDER = 0x00800000;
inline constexpr std::uint32_t WS_SYSMENU = 0x00080000;
inline constexpr std::uint32_t WS_THICKFRAME = 0x00040000;
inline constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000;

// Messages every class window may be sent.
inline constexpr MessageId WM_NCACTIVATE = 0x0086;
inline constexpr MessageId WM_SYSCOMMAND = 0x0112;
inline constexpr MessageId WM_GETDLGCODE = 0x0087;
inline constexpr MessageResult DLGC_STATIC = 0x0100;

// The module a window is created for: where its faces and pictures are
// looked up first. A null image means "not there".
using BitmapLoader = std::function<QImage(int id)>;

struct CreateParams {
    std::uint32_t style = WS_CHILD | WS_VISIBLE;
    QWidget* parent = nullptr;
    int id = 0;                  // control id, reported in notifications
    QRect geometry;              // in the parent's client coordinates
    QString text;                // caption
    std::optional<std::vector<std::uint8_t>> creationData; // none = no creation parameter
    BitmapLoader bitmaps;        // the creating program's bitmaps; may be empty

    // Filled in by createWindow from the class.
    std::string className;
    int extraBytes = 0;
};

using WindowFactory = std::function<QWidget*(const CreateParams&)>;

struct WindowClass {
    std::string name;
    std::uint32_t classStyle = 0;
    int extraBytes = 0;
    WindowFactory factory;
};

// False when a class of that name (compared without regard to case) is
// already registered; the first registration stays.
bool registerWindowClass(WindowClass windowClass);
bool isWindowClassRegistered(std::string_view name);
// The class style; 0 for an unknown class.
std::uint32_t windowClassStyle(std::string_view name);

// Creates a window of a registered class and shows it when the style has
// WS_VISIBLE. nullptr when the class is unknown or its factory refuses.
QWidget* createWindow(std::string_view className, CreateParams params);

// A window of a registered class. Derive from it; the constructor takes
// the parameters createWindow passes to the factory.
class ClassWindow : public QWidget, public MessageWindow {
public:
    explicit ClassWindow(const CreateParams& params);
    ~ClassWindow() override;

    const std::string& className() const { return className_; }
    std::uint32_t style() const { return style_; }
    void setStyle(std::uint32_t style) { style_ = style; }
    int controlId() const;

    // The 16-bit word at a byte index of the extra bytes; 0 (and no change)
    // outside them. setWord answers the previous value.
    std::uint16_t word(int byteIndex) const;
    std::uint16_t setWord(int byteIndex, std::uint16_t value);

    // Runs a message through this window's own handler, as the class's
    // window procedure does.
    MessageResult procedure(MessageId message, WParam wParam, LParam lParam)
    {
        return windowMessage(message, wParam, lParam);
    }

private:
    std::string className_;
    std::uint32_t style_;
    std::vector<std::uint8_t> extra_;
};

// The class window behind a handle; nullptr when there is none.
ClassWindow* classWindowFromHandle(WindowHandle handle);

// A class window also carries its class name where windowClassName()
// (mdi.h) reads it, so any window is asked its class the same way.

} // namespace platform
