/*
 * Tests MyNotificationCenter: posts reach only observers of that name with the given user info,
 * and removal takes effect at once. That holds for an observer removing itself and for one removed
 * by an earlier observer during the same post.
 */
#include <gtest/gtest.h>

#include "core/MyNotificationCenter.h"

namespace curavia {
namespace {

TEST(MyNotificationCenterTest, PostsToObserversOfTheNameWithTheUserInfo) {
    MyNotificationCenter center;
    std::vector<std::string> seen;
    // The token kept here is used later to stop this observer.
    const auto loggedIn = center.addObserver("EVENT_LOGGED_IN", [&](const MyUserInfo& info) {
        seen.push_back(info.at("EVENT_USERINFO_USER_ID"));
    });
    center.addObserver("EVENT_LOGGED_OUT", [&](const MyUserInfo&) { seen.push_back("out"); });
    center.post("EVENT_LOGGED_IN", {{"EVENT_USERINFO_USER_ID", "u1"}});
    center.post("EVENT_LOGGED_OUT");
    // After removal, the second login post reaches no one, so "u2" never appears.
    center.removeObserver(loggedIn);
    center.post("EVENT_LOGGED_IN", {{"EVENT_USERINFO_USER_ID", "u2"}});
    EXPECT_EQ(seen, (std::vector<std::string>{"u1", "out"}));
}

TEST(MyNotificationCenterTest, AnObserverMayRemoveItselfWhileRunning) {
    MyNotificationCenter center;
    int calls = 0;
    // Declared before the observer so the lambda captures the variable by reference and sees the
    // token assigned below.
    MyNotificationCenter::Token token = 0;
    token = center.addObserver("E", [&](const MyUserInfo&) {
        ++calls;
        // Removing itself inside its own call means the second post finds no observer.
        center.removeObserver(token);
    });
    center.post("E");
    center.post("E");
    EXPECT_EQ(calls, 1);
}

// A screen destroyed by an earlier observer's reload stops observing at once, even in the middle of
// the post that destroyed it.
TEST(MyNotificationCenterTest, AnObserverRemovedByAnEarlierOneDuringThePostIsNotCalled) {
    MyNotificationCenter center;
    std::vector<std::string> seen;
    // Declared first because the first observer captures it by reference before it is assigned.
    MyNotificationCenter::Token second = 0;
    center.addObserver("E", [&](const MyUserInfo&) {
        seen.push_back("first");
        // Removes the next observer in the middle of this post.
        center.removeObserver(second);
    });
    second = center.addObserver("E", [&](const MyUserInfo&) { seen.push_back("second"); });
    center.addObserver("E", [&](const MyUserInfo&) { seen.push_back("third"); });
    center.post("E");
    // The removed observer is skipped in the same post, while the one after it still runs.
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "third"}));
}

}  // namespace
}  // namespace curavia
