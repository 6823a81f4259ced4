#include "engine/core/Event.h"
#include "engine/core/EventList.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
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
        event.Unsubscribe(second);                           // removed during the raise: still called this time
        event.Subscribe([&] { calls.push_back("late"); }); // added during the raise: not called this time
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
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
