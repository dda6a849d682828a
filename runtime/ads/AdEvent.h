#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace bingo {

class Ad;

/// An event of an advert: handlers subscribed in order, each called with the advert that
/// raised it and the event's arguments. The network raises it on the main thread.
template <class Args>
class AdEvent {
public:
    using Handler = std::function<void(Ad& sender, const Args& args)>;

    void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
    bool HasHandlers() const { return !handlers_.empty(); }
    const std::vector<Handler>& Handlers() const { return handlers_; }

    /// Calls every handler. Works on a copy, so a handler may subscribe more or drop the
    /// sender; the caller must keep the sender alive or use Handlers() and check itself.
    void Raise(Ad& sender, const Args& args) const {
        const std::vector<Handler> handlers = handlers_;
        for (const Handler& handler : handlers) {
            handler(sender, args);
        }
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace bingo
