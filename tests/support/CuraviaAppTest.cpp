#include "CuraviaAppTest.h"

namespace curavia::test {

void CuraviaAppTest::SetUp() {
    CuraviaTest::SetUp();
    services_ = std::make_unique<MyTestServices>();
    // The base fixture's queues drain in drainQueues(); the services use the same ones.
    MyDispatch::setMain(mainQueue);
    MyDispatch::setBackground(backgroundQueue);
    root = services_->root;
    timer = services_->timer;
    auth = services_->auth;
    database = services_->database;
    messaging = services_->messaging;
    preferences = services_->preferences;
    secrets = services_->secrets;
    notifications = services_->notifications;
}

void CuraviaAppTest::TearDown() {
    drainQueues();
    services_.reset();
    CuraviaTest::TearDown();
}

}  // namespace curavia::test
