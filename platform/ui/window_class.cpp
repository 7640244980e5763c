#include "platform/ui/window_class.h"

#include "platform/base/little_endian.h"
#include "platform/ui/control_ids.h"
#include "platform/ui/mdi.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

struct Classes {
    std::mutex mutex;
    std::vector<WindowClass> classes;
    std::unordered_map<std::uint32_t, ClassWindow*> windows; // by raw handle
};

Classes& classes()
{
    static Classes instance;
    return instance;
}

bool sameName(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Called with the lock held.
const WindowClass* findClass(const Classes& all, std::string_view name)
{
    auto it = std::ranges::find_if(all.classes, [&](const WindowClass& c) { return sameName(c.name, name); });
    return it == all.classes.end() ? nullptr : &*it;
}

} // namespace

bool registerWindowClass(WindowClass windowClass)
{
    auto& all = classes();
    std::lock_guard lock{all.mutex};
    if (windowClass.name.empty() || !windowClass.factory || findClass(all, windowClass.name) != nullptr)
        return false;
    all.classes.push_back(std::move(windowClass));
    return true;
}

bool isWindowClassRegistered(std::string_view name)
{
    auto& all = classes();
    std::lock_guard lock{all.mutex};
    return findClass(all, name) != nullptr;
}

std::uint32_t windowClassStyle(std::string_view name)
{
    auto& all = classes();
    std::lock_guard lock{all.mutex};
    const WindowClass* found = findClass(all, name);
    return found == nullptr ? 0 : found->classStyle;
}

QWidget* createWindow(std::string_view className, CreateParams params)
{
    WindowFactory factory;
    {
        auto& all = classes();
        std::lock_guard lock{all.mutex};
        const WindowClass* found = findClass(all, className);
        if (found == nullptr)
            return nullptr;
        factory = found->factory;
        params.className = found->name;
        params.extraBytes = found->extraBytes;
    }
    // Without the lock: a control may create further windows while it is
    // being created.
    QWidget* window = factory(params);
    if (window != nullptr) {
        auto* classWindow = dynamic_cast<ClassWindow*>(window);
        const std::uint32_t style = classWindow != nullptr ? classWindow->style() : params.style;
        if ((style & WS_VISIBLE) != 0)
            window->show();
    }
    return window;
}

ClassWindow::ClassWindow(const CreateParams& params)
    : QWidget{params.parent}
    , className_{params.className}
    , style_{params.style}
    , extra_(static_cast<std::size_t>(std::max(params.extraBytes, 0)), 0)
{
    setWindowClassName(this, QString::fromStdString(className_));
    setControlId(this, params.id);
    setWindowTitle(params.text);
    if (params.geometry.isValid())
        setGeometry(params.geometry);
    auto& all = classes();
    std::lock_guard lock{all.mutex};
    all.windows[toRaw(handle())] = this;
}

ClassWindow::~ClassWindow()
{
    auto& all = classes();
    std::lock_guard lock{all.mutex};
    all.windows.erase(toRaw(handle()));
}

int ClassWindow::controlId() const
{
    return platform::controlId(this);
}

std::uint16_t ClassWindow::word(int byteIndex) const
{
    if (byteIndex < 0 || static_cast<std::size_t>(byteIndex) + 2 > extra_.size())
        return 0;
    return readLittleEndian16(extra_.data() + byteIndex);
}

std::uint16_t ClassWindow::setWord(int byteIndex, std::uint16_t value)
{
    const std::uint16_t previous = word(byteIndex);
    if (byteIndex < 0 || static_cast<std::size_t>(byteIndex) + 2 > extra_.size())
        return 0;
    writeLittleEndian16(extra_.data() + byteIndex, value);
    return previous;
}

ClassWindow* classWindowFromHandle(WindowHandle handle)
{
    auto& all = classes();
    std::lock_guard lock{all.mutex};
    auto it = all.windows.find(toRaw(handle));
    return it == all.windows.end() ? nullptr : it->second;
}

} // namespace platform
