// A page test whose handlers end the page they run on, as a host's or a script's may: the page
// (page_a) is destroyed, page_b.xml restored over it, or both, and the host hooks the next page's
// root at once, so that what is left of the first page's event must not reach it.
#pragma once

#include <gtest/gtest.h>

#include "support/RecordingControlHook.h"
#include "uilib/ui_lib/PageLayoutTest.h"

namespace OrvicTest {

// How the handler ends the page.
enum class Ending { DestroyOnly, DestroyThenRestore, RestoreOnly };

inline const char* Named(Ending ending) {
  switch (ending) {
    case Ending::DestroyOnly:
      return "the handler destroys the page";
    case Ending::DestroyThenRestore:
      return "the handler destroys the page and restores the next";
    case Ending::RestoreOnly:
      return "the handler restores the next page over it";
  }
  return "";
}

class PageEndingTest : public PageLayoutTest {
 protected:
  // What the handler does.
  void End(Ending ending) {
    ++m_ended;
    if (ending != Ending::RestoreOnly) {
      EXPECT_NE(m_lib->DestroyControl(1), 0);
    }
    if (ending != Ending::DestroyOnly) {
      EXPECT_EQ(m_lib->RestoreFromFile(L"page_b.xml", 0), TRUE);
      // The first page's controls had the same ids as the next page's.
      EXPECT_EQ(m_lib->AddHook(1, &m_nextRoot), TRUE);
    }
  }

  // How often a handler ended the page.
  int m_ended = 0;
  RecordingControlHook m_nextRoot{"next page's root"};
};

}  // namespace OrvicTest
