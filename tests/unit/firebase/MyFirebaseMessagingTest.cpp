/*
 * Checks that the messaging adapter, on a platform without push support, calls the token handler
 * once with an empty token and fails each topic subscription that has a completion. Nothing
 * arrives until the queues are drained.
 */
#include <gtest/gtest.h>

#include "CuraviaTestEnvironment.h"
#include "platform/firebase/MyFirebaseMessaging.h"

namespace curavia {
namespace {

class MyFirebaseMessagingTest : public test::CuraviaTest {};

TEST_F(MyFirebaseMessagingTest, HandsOutTheEmptyTokenOnceAndRefusesTopicsOnMain) {
    MyFirebaseMessaging messaging;
    std::vector<std::string> tokens;
    std::vector<MyOptionalError> answers;
    messaging.setTokenHandler([&](const std::string& token) { tokens.push_back(token); });
    messaging.subscribe("news", [&](MyOptionalError error) { answers.push_back(error); });
    // A subscription without a completion must not add an answer, so only the "news" failure is
    // expected below.
    messaging.subscribe("default", nullptr);
    EXPECT_TRUE(tokens.empty());
    EXPECT_TRUE(answers.empty());
    // Both the token and the refusal are posted to the queues, which is why the two vectors stay
    // empty until this drain.
    drainQueues();
    EXPECT_EQ(tokens, (std::vector<std::string>{""}));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]->domain, kMessagingErrorDomain);
    EXPECT_EQ(answers[0]->code, kMessagingErrorUnsupportedPlatform);
    EXPECT_NE(answers[0]->description.find("\"news\""), std::string::npos);
}

}  // namespace
}  // namespace curavia
