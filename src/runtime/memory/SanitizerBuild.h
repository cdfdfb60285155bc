// Whether this build runs under the address sanitizer. Decided by the compiler, so that every
// translation unit of one build agrees, whichever way the sanitizer was switched on.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVIC_ADDRESS_SANITIZER 1
#endif
#endif
#if !defined(ORVIC_ADDRESS_SANITIZER) && defined(__SANITIZE_ADDRESS__)
#define ORVIC_ADDRESS_SANITIZER 1
#endif
#ifndef ORVIC_ADDRESS_SANITIZER
#define ORVIC_ADDRESS_SANITIZER 0
#endif
