#pragma once

// Window handles and the two ways of delivering a message to one.
//
// Anything that wants messages registers a receiver and gets a handle: a Qt
// window, a console progress printer, a recorder in a test. Code that only
// holds a handle (pakexp's progress reports, for one) needs no toolkit.

#include <cstdint>
#include <functional>

namespace platform {

enum class WindowHandle : std::uint32_t { None = 0 };

using MessageId = std::uint32_t;
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using MessageResult = std::intptr_t;

using MessageReceiver = std::function<MessageResult(MessageId, WParam, LParam)>;

// Registers a receiver; the handle stays valid until unregistered.
WindowHandle registerWindow(MessageReceiver receiver);
void unregisterWindow(WindowHandle handle);
bool isWindow(WindowHandle handle);

// Runs the receiver now and returns its answer; 0 for an unknown handle.
MessageResult sendMessage(WindowHandle handle, MessageId message, WParam wParam, LParam lParam);

// Queues the message; it is delivered later, in posting order, by whoever
// drives the queue. False for an unknown handle.
bool postMessage(WindowHandle handle, MessageId message, WParam wParam, LParam lParam);

// A posted message waits in the queue until this delivery is run. Without a
// scheduler, posted messages wait for dispatchPostedMessages(); the Qt layer
// installs one that hands each delivery to the Qt event queue.
using PostedDelivery = std::function<void()>;
using PostScheduler = std::function<void(PostedDelivery)>;
void setPostScheduler(PostScheduler scheduler);

// Delivers every message posted so far when no scheduler is installed;
// answers how many were delivered.
int dispatchPostedMessages();

// Registers a receiver for the lifetime of this object.
class ScopedWindow {
public:
    explicit ScopedWindow(MessageReceiver receiver) : handle_{registerWindow(std::move(receiver))} {}
    ~ScopedWindow() { unregisterWindow(handle_); }
    ScopedWindow(const ScopedWindow&) = delete;
    ScopedWindow& operator=(const ScopedWindow&) = delete;

    WindowHandle handle() const { return handle_; }

private:
    WindowHandle handle_;
};

inline std::uint32_t toRaw(WindowHandle handle) { return static_cast<std::uint32_t>(handle); }
inline WindowHandle fromRaw(std::uint32_t raw) { return static_cast<WindowHandle>(raw); }

} // namespace platform
