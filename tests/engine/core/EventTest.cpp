#include "engine/core/Event.h"

#include "engine/core/EventList.h"
#include "engine/core/Log.h"

#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace hf {
namespace {

struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void OnRaised(int value) { calls->push_back(name + std::to_string(value)); }
};

TEST(EventTest, DuplicatesAreCalledAndUnsubscribeRemovesOneEntry) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    Event<int> event;
    event.Subscribe(&a, &Listener::OnRaised);
    event.Subscribe(&b, &Listener::OnRaised);
    event.Subscribe(&a, &Listener::OnRaised);
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a1"}));

    calls.clear();
    event.Unsubscribe(&a, &Listener::OnRaised); // the most recent "a" goes
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2"}));

    event.Unsubscribe(&b, &Listener::OnRaised);
    event.Unsubscribe(&b, &Listener::OnRaised); // nothing left to remove: no effect
    EXPECT_EQ(event.subscriberCount(), 1u);
}

TEST(EventTest, RaiseCallsExactlyTheSubscribersPresentWhenItBegan) {
    std::vector<std::string> calls;
    Event<> event;
    SubscriptionId second = 0;
    event.Subscribe([&] {
        calls.push_back("first");
        event.Unsubscribe(second);                         // removed during the raise: still called this time
        event.Subscribe([&] { calls.push_back("late"); }); // added during the raise: not called this time
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

// A listener that subscribes for one life of an object and leaves from inside the raise,
// life after life, alone or next to a listener that stays, and with a nested raise that
// changes the list again: the storage the changes reuse never mixes up the lists.
struct OneLifeListener {
    Event<int>* event;
    std::vector<std::string>* calls;
    bool nested = false;
    void OnRaised(int value) {
        calls->push_back("once" + std::to_string(value));
        event->Unsubscribe(this, &OneLifeListener::OnRaised);
        if (nested) {
            nested = false;
            event->Subscribe(this, &OneLifeListener::OnRaised);
            event->Raise(-value);
        }
    }
};

TEST(EventTest, ListenersLeavingDuringRaisesLifeAfterLife) {
    for (const bool withStayer : {false, true})
        for (const size_t reserved : {0u, 1u, 4u}) {
            std::vector<std::string> calls;
            Event<int> event;
            event.Reserve(reserved);
            Listener stayer{&calls, "stay"};
            OneLifeListener once{&event, &calls};
            if (withStayer)
                event.Subscribe(&stayer, &Listener::OnRaised);
            for (int life = 1; life <= 4; ++life) {
                calls.clear();
                once.nested = life == 3;
                event.Subscribe(&once, &OneLifeListener::OnRaised);
                event.Raise(life);
                std::vector<std::string> expected;
                if (withStayer)
                    expected.push_back("stay" + std::to_string(life));
                expected.push_back("once" + std::to_string(life));
                if (life == 3) {
                    if (withStayer)
                        expected.push_back("stay-3");
                    expected.push_back("once-3");
                }
                EXPECT_EQ(calls, expected) << "life " << life << (withStayer ? " with a stayer" : "") << ", "
                                           << reserved << " reserved";
                EXPECT_EQ(event.subscriberCount(), withStayer ? 1u : 0u);
            }
        }
}

// Clearing during a raise still calls everyone present when it began, and the event works
// on afterwards, raise after raise, with the storage the clear left behind.
TEST(EventTest, ClearDuringARaiseEndsEverySubscriptionAfterIt) {
    std::vector<std::string> calls;
    Event<> event;
    event.Reserve(2);
    const auto subscribeClearer = [&] {
        event.Subscribe([&] {
            calls.push_back("clear");
            event.Clear();
        });
        event.Subscribe([&] { calls.push_back("after"); });
    };
    for (int round = 0; round < 3; ++round) {
        calls.clear();
        subscribeClearer();
        event.Raise();
        event.Raise(); // nobody left
        EXPECT_EQ(calls, (std::vector<std::string>{"clear", "after"})) << "round " << round;
        EXPECT_FALSE(event.HasSubscribers());
    }
    event.Subscribe([&] { calls.push_back("new"); });
    event.Clear();
    event.Raise();
    EXPECT_EQ(calls.back(), "after");
}

// Released storage passes to other events of the signature; a list that still has
// subscribers, or that a raise walks, keeps its own.
TEST(EventTest, ReleasedStorageServesOtherEventsButNeverAListInUse) {
    std::vector<std::string> calls;
    Event<int> first, second;
    Listener a{&calls, "a"}, b{&calls, "b"}, c{&calls, "c"};
    for (Listener* l : {&a, &b, &c})
        first.Subscribe(l, &Listener::OnRaised);
    first.ReleaseStorage(); // subscribers left: nothing happens
    first.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1"}));

    for (Listener* l : {&a, &b, &c})
        first.Unsubscribe(l, &Listener::OnRaised);
    first.ReleaseStorage();
    for (Listener* l : {&c, &b, &a, &c})
        second.Subscribe(l, &Listener::OnRaised);
    first.Subscribe(&a, &Listener::OnRaised);
    calls.clear();
    second.Raise(2);
    first.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"c2", "b2", "a2", "c2", "a3"}));

    // The first subscriber ends every subscription during a raise and releases the storage
    // at once: the raise still reaches the second.
    struct Leaver {
        Event<int>* event;
        std::vector<std::string>* calls;
        void OnRaised(int value) {
            calls->push_back("leave" + std::to_string(value));
            event->Clear();
            event->ReleaseStorage();
        }
    } leaver{&second, &calls};
    second.Clear();
    second.Subscribe(&leaver, &Leaver::OnRaised);
    second.Subscribe(&a, &Listener::OnRaised);
    calls.clear();
    second.Raise(4);
    second.Raise(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"leave4", "a4"}));
    EXPECT_FALSE(second.HasSubscribers());
}

// Towers watching an agent that walks past them: the oldest subscribers leave, every
// third round from inside a raise, while new ones come, round after round, past the end
// of the list's storage. Every raise calls the rest in the order they came.
TEST(EventTest, SubscribersLeavingInTheOrderTheyCameLeaveTheRestInOrder) {
    std::vector<std::string> calls;
    std::vector<std::unique_ptr<Listener>> listeners;
    std::deque<Listener*> expected;
    Event<int> event;
    event.Reserve(8);
    auto subscribe = [&] {
        listeners.push_back(
            std::make_unique<Listener>(Listener{&calls, std::to_string(listeners.size()) + ":"}));
        event.Subscribe(listeners.back().get(), &Listener::OnRaised);
        expected.push_back(listeners.back().get());
    };
    for (int i = 0; i < 6; ++i)
        subscribe();
    for (int round = 0; round < 20; ++round) {
        const bool duringRaise = round % 3 == 0;
        SubscriptionId leaver = 0;
        if (duringRaise) // called last: the oldest is called once more, then leaves
            leaver = event.Subscribe([&](int) { event.Unsubscribe(expected.front(), &Listener::OnRaised); });
        else {
            event.Unsubscribe(expected.front(), &Listener::OnRaised);
            expected.pop_front();
        }
        std::vector<std::string> wanted;
        for (const Listener* l : expected)
            wanted.push_back(l->name + std::to_string(round));
        calls.clear();
        event.Raise(round);
        EXPECT_EQ(calls, wanted) << "round " << round;
        if (duringRaise) {
            event.Unsubscribe(leaver);
            expected.pop_front();
        }
        subscribe();
        if (round % 2 == 1)
            subscribe();
        EXPECT_EQ(event.subscriberCount(), expected.size());
    }
}

TEST(EventTest, AnErrorEndsOnlyThatHandler) {
    LogCapture log;
    int after = 0;
    Event<> event;
    event.Subscribe([] { throw InvalidOperationError("boom"); });
    event.Subscribe([&] { ++after; });
    event.Raise();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "InvalidOperationError: boom"));
}

TEST(EventTest, CopiesStartWithoutSubscribers) {
    Event<> event;
    event.Subscribe([] {});
    Event<> copy(event);
    EXPECT_TRUE(event.HasSubscribers());
    EXPECT_FALSE(copy.HasSubscribers());
}

TEST(EventListTest, CodeListenersReceiveArguments) {
    EventList<float> list;
    float seen = 0;
    SubscriptionId id = list.AddListener([&](float v) { seen = v; });
    list.Invoke(2.5f);
    EXPECT_FLOAT_EQ(seen, 2.5f);
    list.RemoveListener(id);
    list.Invoke(4.0f);
    EXPECT_FLOAT_EQ(seen, 2.5f);
}

} // namespace
} // namespace hf
