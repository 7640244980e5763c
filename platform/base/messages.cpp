#include "platform/base/messages.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::uint32_t, MessageReceiver> receivers;
    std::uint32_t nextHandle = 1;
    PostScheduler scheduler;
    std::deque<PostedDelivery> pending;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

MessageReceiver receiverOf(WindowHandle handle)
{
    auto& reg = registry();
    std::lock_guard lock{reg.mutex};
    auto it = reg.receivers.find(toRaw(handle));
    return it == reg.receivers.end() ? MessageReceiver{} : it->second;
}

} // namespace

WindowHandle registerWindow(MessageReceiver receiver)
{
    auto& reg = registry();
    std::lock_guard lock{reg.mutex};
    std::uint32_t raw = reg.nextHandle++;
    if (raw == 0) // wrapped around: zero means "no window"
        raw = reg.nextHandle++;
    reg.receivers.emplace(raw, std::move(receiver));
    return fromRaw(raw);
}

void unregisterWindow(WindowHandle handle)
{
    auto& reg = registry();
    std::lock_guard lock{reg.mutex};
    reg.receivers.erase(toRaw(handle));
}

bool isWindow(WindowHandle handle)
{
    auto& reg = registry();
    std::lock_guard lock{reg.mutex};
    return reg.receivers.contains(toRaw(handle));
}

MessageResult sendMessage(WindowHandle handle, MessageId message, WParam wParam, LParam lParam)
{
    // Called without the lock held: a receiver may send or post in turn.
    MessageReceiver receiver = receiverOf(handle);
    return receiver ? receiver(message, wParam, lParam) : 0;
}

bool postMessage(WindowHandle handle, MessageId message, WParam wParam, LParam lParam)
{
    if (!isWindow(handle))
        return false;
    // The handle is looked up again at delivery: a window closed meanwhile
    // simply does not get the message.
    PostedDelivery delivery = [=] { sendMessage(handle, message, wParam, lParam); };
    PostScheduler scheduler;
    {
        auto& reg = registry();
        std::lock_guard lock{reg.mutex};
        if (!reg.scheduler) {
            reg.pending.push_back(std::move(delivery));
            return true;
        }
        scheduler = reg.scheduler;
    }
    scheduler(std::move(delivery));
    return true;
}

void setPostScheduler(PostScheduler scheduler)
{
    auto& reg = registry();
    std::lock_guard lock{reg.mutex};
    reg.scheduler = std::move(scheduler);
}

int dispatchPostedMessages()
{
    int delivered = 0;
    for (;;) {
        PostedDelivery next;
        {
            auto& reg = registry();
            std::lock_guard lock{reg.mutex};
            if (reg.pending.empty())
                return delivered;
            next = std::move(reg.pending.front());
            reg.pending.pop_front();
        }
        next();
        ++delivered;
    }
}

} // namespace platform
