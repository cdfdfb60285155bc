/*
 * Holds no state of its own: each call forwards to the platform clock, which keeps the time.
 */
#include "VirtualClock.h"

namespace OrvicTest {

VirtualClock::VirtualClock(DWORD start) { plat::SetVirtualClock(true, start); }

VirtualClock::~VirtualClock() { plat::SetVirtualClock(false); }

void VirtualClock::Advance(DWORD ms) { plat::AdvanceVirtualClock(ms); }

DWORD VirtualClock::Now() const { return plat::GetTickCount(); }

}  // namespace OrvicTest
