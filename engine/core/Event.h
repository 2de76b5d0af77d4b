#pragma once
// Process-wide multicast events. Declared as static members of the class that owns the fact:
//
//     class SegmentsController : public engine::Component {
//     public:
//         static inline engine::Event<SegmentView*, int> SegmentFinished;
//     };
//     SegmentsController::SegmentFinished.Add(this, &GoldController::OnSegmentFinished);
//
// A handler is identified by its object and member function: adding it twice runs it twice, removing
// it once leaves one registration. A raise runs the handlers registered at that moment, in order,
// synchronously; a handler may raise further events. An exception thrown by a handler stops that raise
// and reaches the raiser. Objects derived from engine::EventSubscriber are removed from every event
// they still listen to when they are destroyed (components right after their OnDestroy), so nothing
// unsubscribes by hand on the way out.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class EventBase {
public:
    virtual ~EventBase() = default;
    // Removes every handler of the object.
    virtual void RemoveObject(const void* object) = 0;
    // Expires with the event: a per-instance event (a button's click) may go before its subscribers.
    std::weak_ptr<void> AliveToken() const { return _alive; }

private:
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Remembers the events an object listens to, and leaves them all when it goes away.
class EventSubscriber {
public:
    EventSubscriber() = default;
    EventSubscriber(const EventSubscriber&) = delete;
    EventSubscriber& operator=(const EventSubscriber&) = delete;
    virtual ~EventSubscriber() { LeaveAllEvents(); }

    void TrackEvent(EventBase* event, const void* key) {
        _events.push_back({event, key, event->AliveToken()});
    }
    void LeaveAllEvents() {
        auto events = std::move(_events);
        _events.clear();
        for (auto& entry : events)
            if (!entry.alive.expired()) entry.event->RemoveObject(entry.key);
    }

private:
    struct Entry {
        EventBase* event;
        const void* key;
        std::weak_ptr<void> alive;
    };
    std::vector<Entry> _events;
};

template <class... Args>
class Event final : public EventBase {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class C, class D>
    void Add(C* object, void (D::*method)(Args...)) {
        static_assert(std::is_base_of_v<D, C>, "the handler must be a member of the object's class");
        Handler handler;
        handler.object = object;
        handler.method = Key(method);
        handler.methodType = &typeid(method);
        handler.call = [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
        _handlers.push_back(std::move(handler));
        if constexpr (std::is_base_of_v<EventSubscriber, C>)
            static_cast<EventSubscriber*>(object)->TrackEvent(this, object);
    }

    // Removes one registration of the handler (the last one added), if any.
    template <class C, class D>
    void Remove(C* object, void (D::*method)(Args...)) {
        const auto key = Key(method);
        for (auto it = _handlers.rbegin(); it != _handlers.rend(); ++it) {
            if (it->object == object && it->methodType == &typeid(method) && it->method == key) {
                _handlers.erase(std::next(it).base());
                return;
            }
        }
    }

    void RemoveObject(const void* object) override {
        std::erase_if(_handlers, [object](const Handler& h) { return h.object == object; });
    }

    // A free function or a lambda with an owner token, for engine and test code.
    void Add(const void* owner, std::function<void(Args...)> call) {
        Handler handler;
        handler.object = owner;
        handler.call = std::move(call);
        _handlers.push_back(std::move(handler));
    }
    // A lambda owned by a subscriber is left with the subscriber's other events.
    template <class C>
    requires std::is_base_of_v<EventSubscriber, C>
    void Add(C* owner, std::function<void(Args...)> call) {
        Add(static_cast<const void*>(owner), std::move(call));
        static_cast<EventSubscriber*>(owner)->TrackEvent(this, owner);
    }

    void Raise(Args... args) const {
        if (_handlers.empty()) return;
        // The handlers registered at this moment run, even if one of them changes the list.
        auto snapshot = _handlers;
        for (auto& handler : snapshot) handler.call(args...);
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    int HandlerCount() const { return static_cast<int>(_handlers.size()); }
    void Clear() { _handlers.clear(); }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

    template <class M>
    static MethodKey Key(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    struct Handler {
        const void* object = nullptr;
        MethodKey method{};
        const std::type_info* methodType = nullptr;
        std::function<void(Args...)> call;
    };
    std::vector<Handler> _handlers;
};

}  // namespace engine
