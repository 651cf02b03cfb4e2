#pragma once

#include "core/MyDispatch.h"

namespace curavia {

// The main queue of a Qt app: work posted from any thread runs on the Qt event loop's thread.
class MyQtMainQueue : public curavia::MyQueue {
  public:
    void async(std::function<void()> work) override;
};

}  // namespace curavia
