/*
 * Hands out the lowest free number by walking the ordered set to its first gap.
 */
#include "imaging/CCookiePool.h"

namespace Orvic::Host {

void CCookiePool::AllocCookie(int* out) {
  if (out == nullptr) return;
  // With 1, 2 and 4 in use, the walk stops at 4 and gives 3.
  int cookie = 1;
  for (int used : m_inUse) {
    if (used != cookie) break;
    ++cookie;
  }
  m_inUse.insert(cookie);
  *out = cookie;
}

void CCookiePool::FreeCookie(int* cookie) {
  if (cookie == nullptr || *cookie == 0) return;
  m_inUse.erase(*cookie);
  *cookie = 0;
}

void CCookiePool::ResetCookies() { m_inUse.clear(); }

}  // namespace Orvic::Host
