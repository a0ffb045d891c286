/*
 * Checks the order and timing rules of Event with listeners that write each call into a shared
 * log, which is then compared as a whole. A subscription is an object paired with a member
 * function, and the same pair may be added twice. The last test changes the subscriptions from
 * inside a raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace qv::test {
namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    // Used only by the handlers that change the event, which do not check for null.
    Event<>* event = nullptr;
    Listener* victim = nullptr;

    void A() { log->push_back(name + ".A"); }
    void B() { log->push_back(name + ".B"); }
    void RemovesVictim() {
        log->push_back(name + ".Removes");
        event->Remove(victim, &Listener::A);
    }
    void AddsItself() {
        log->push_back(name + ".Adds");
        event->Add(this, &Listener::A);
    }
};

TEST(Event, RaisesInOrderOfAddingAndRemovesOneEntryOfThatObjectAndOperation) {
    std::vector<std::string> log;
    Event<> e;
    Listener x{&log, "x"}, y{&log, "y"};
    e.Add(&x, &Listener::A);
    e.Add(&y, &Listener::A);
    e.Add(&x, &Listener::B);
    e.Add(&x, &Listener::A);
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"x.A", "y.A", "x.B", "x.A"}));

    log.clear();
    e.Remove(&x, &Listener::A);  // the latest x.A goes
    e.Remove(&y, &Listener::B);  // not subscribed: nothing
    e.Raise();
    // Had the first x.A been removed instead, y.A would lead the list.
    EXPECT_EQ(log, (std::vector<std::string>{"x.A", "y.A", "x.B"}));
}

TEST(Event, AnEmptyEventIsNotRaised) {
    Event<> e;
    EXPECT_TRUE(e.Empty());
    e.Raise();
    std::vector<std::string> log;
    Listener x{&log, "x"};
    e.Add(&x, &Listener::A);
    e.Remove(&x, &Listener::A);
    EXPECT_TRUE(e.Empty());
    e.Raise();
    EXPECT_TRUE(log.empty());
}

TEST(Event, AHandlerRemovedDuringARaiseIsNotCalledAndOneAddedWaitsForTheNext) {
    std::vector<std::string> log;
    Event<> e;
    Listener victim{&log, "victim"};
    Listener remover{&log, "remover", &e, &victim};
    Listener adder{&log, "adder", &e};
    e.Add(&remover, &Listener::RemovesVictim);
    e.Add(&adder, &Listener::AddsItself);
    // Added after the remover, so that it is taken off before its turn comes in the same raise.
    e.Add(&victim, &Listener::A);
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"remover.Removes", "adder.Adds"}));
    log.clear();
    e.Remove(&adder, &Listener::AddsItself);
    // The remover runs again with no victim left to remove, which does nothing.
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"remover.Removes", "adder.A"}));
}

}  // namespace
}  // namespace qv::test
