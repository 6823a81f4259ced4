#pragma once

#include "engine/core/EntryList.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

namespace hf {

using SubscriptionId = std::uint64_t;

// A multicast event. Duplicate subscriptions are allowed and each is called; an
// unsubscribe removes the most recent matching entry. A raise calls exactly the
// subscribers present when it began, in subscription order, even if one of them
// changes the list. Raising does not allocate: the list is copied only when it is
// changed during a raise, into the storage of the list an earlier such change left
// behind once no raise walks it any more. Method subscriptions need no heap of their own.
template <class... Args> class Event {
public:
    Event() = default;
    // Subscriptions belong to the object that holds the event, never to a copy of it.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    template <class C> void Subscribe(C* target, void (C::*method)(Args...)) {
        Add(Key::Of(target, method), &InvokeMethod<C>, nullptr);
    }

    template <class C> void Unsubscribe(C* target, void (C::*method)(Args...)) {
        Remove([key = Key::Of(target, method)](const Entry& e) { return e.key == key; });
    }

    // Subscribes a callable; the returned id is the only way to unsubscribe it.
    SubscriptionId Subscribe(std::function<void(Args...)> callback) {
        return Add(Key{}, &InvokeCallback, std::move(callback));
    }

    void Unsubscribe(SubscriptionId id) {
        Remove([id](const Entry& e) { return e.id == id; });
    }

    void Raise(Args... args) const {
        if (!m_Entries || m_Entries->empty())
            return;
        // Holding the list keeps it unchanged for this raise; writers copy it first.
        std::shared_ptr<const List> snapshot = m_Entries;
        for (const Entry& entry : *snapshot) {
            try {
                entry.invoke(entry, args...);
            } catch (const std::exception& error) {
                Log::Exception(error); // ends this handler only
            }
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    bool HasSubscribers() const noexcept { return m_Entries && !m_Entries->empty(); }
    size_t subscriberCount() const noexcept { return m_Entries ? m_Entries->size() : 0; }
    // Ends every subscription. The lists keep their storage for the next subscribers.
    void Clear() {
        if (!m_Entries)
            return;
        if (m_Entries.use_count() == 1)
            m_Entries->clear();
        else
            EmptyDuringRaise();
    }

    // Makes room for this many subscriptions in both lists, so that subscribing up to this
    // many, and unsubscribing during a raise, never allocate. For objects whose subscribers
    // come and go in each of their lives (pooled copies): reserving when the object is made
    // moves the lists' allocations there.
    void Reserve(size_t count) {
        Writable().reserve(count);
        if (!m_Spare)
            m_Spare = std::make_shared<List>();
        if (m_Spare.use_count() == 1)
            m_Spare->reserve(count);
    }

    // With no subscriber left and no raise walking them, gives the lists' storage back to
    // the lists that need more (the lists themselves stay). An object leaving play calls
    // it, so what its watchers needed serves the objects in play.
    void ReleaseStorage() {
        if (HasSubscribers())
            return;
        for (std::shared_ptr<List>* list : {&m_Entries, &m_Spare})
            if (*list && list->use_count() == 1)
                hf::ReleaseStorage(**list);
    }

private:
    // Identity of a (target, method) pair, so the same pair can be unsubscribed later.
    struct Key {
        const void* target = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};

        template <class C, class M> static Key Of(C* target, M method) {
            static_assert(sizeof(M) <= sizeof(Key::method), "member pointer too large");
            Key key;
            key.target = target;
            std::memcpy(key.method.data(), &method, sizeof(M));
            return key;
        }
        bool operator==(const Key&) const = default;
    };

    struct Entry;
    using Invoker = void (*)(const Entry&, Args...);

    struct Entry {
        Key key;
        SubscriptionId id = 0;
        Invoker invoke = nullptr;
        std::function<void(Args...)> callback; // callable subscriptions only
    };

    template <class C> static void InvokeMethod(const Entry& entry, Args... args) {
        void (C::*method)(Args...);
        std::memcpy(&method, entry.key.method.data(), sizeof(method));
        (static_cast<C*>(const_cast<void*>(entry.key.target))->*method)(args...);
    }
    static void InvokeCallback(const Entry& entry, Args... args) { entry.callback(args...); }

    // A list that outgrows its storage takes a block that released lists gave back.
    // Subscribers mostly leave in the order they came (towers a walking agent passes), so
    // the first of them leaves without moving the others.
    using List = EntryList<Entry>;

    List& Writable() {
        if (!m_Entries) {
            if (m_Spare && m_Spare.use_count() == 1) {
                m_Spare->clear();
                m_Entries = std::move(m_Spare);
            } else {
                m_Entries = std::make_shared<List>();
            }
        } else if (m_Entries.use_count() > 1) { // a raise is walking the current list
            if (m_Spare && m_Spare.use_count() == 1 && m_Spare != m_Entries) {
                *m_Spare = *m_Entries;
                std::swap(m_Spare, m_Entries);
            } else {
                m_Spare = std::move(m_Entries);
                m_Entries = std::make_shared<List>(*m_Spare);
            }
        }
        return *m_Entries;
    }

    // Every subscription ends while a raise walks the current list: the list is left to the
    // raise and kept as the spare, and a free spare, emptied, becomes the current list.
    void EmptyDuringRaise() {
        if (m_Spare && m_Spare.use_count() == 1 && m_Spare != m_Entries) {
            m_Spare->clear();
            std::swap(m_Spare, m_Entries);
        } else {
            m_Spare = std::move(m_Entries);
        }
    }

    SubscriptionId Add(Key key, Invoker invoke, std::function<void(Args...)> callback) {
        SubscriptionId id = ++m_NextId;
        Writable().emplace_back(Entry{key, id, invoke, std::move(callback)});
        return id;
    }

    template <class Match> void Remove(Match match) {
        if (!m_Entries)
            return;
        for (size_t i = m_Entries->size(); i-- > 0;) {
            if (match((*m_Entries)[i])) {
                if (m_Entries->size() == 1 && m_Entries.use_count() > 1) {
                    // The last one leaves during a raise: nothing to copy.
                    EmptyDuringRaise();
                    return;
                }
                List& entries = Writable();
                entries.erase(i);
                return;
            }
        }
    }

    std::shared_ptr<List> m_Entries;
    // The list a raise was walking when the last copy was made, kept for its storage.
    std::shared_ptr<List> m_Spare;
    SubscriptionId m_NextId = 0;
};

} // namespace hf
