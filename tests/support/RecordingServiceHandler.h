// A handler for the forwarding service: records every value and answers it doubled.
#pragma once

#include <vector>

#include "orvic/IImplementationSelectors.h"

namespace OrvicTest {

class RecordingServiceHandler final : public IInternalServiceHandler {
 public:
  RecordingServiceHandler() = default;
  virtual ~RecordingServiceHandler() = default;

  int OnInvoke(int value) override {
    m_values.push_back(value);
    return value * 2;
  }

  const std::vector<int>& Values() const { return m_values; }

 private:
  std::vector<int> m_values;
};

}  // namespace OrvicTest
