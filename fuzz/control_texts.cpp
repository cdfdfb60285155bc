/*
 * Hands FuzzControlTexts to the fuzz target macro; holds no checks itself.
 */
#include "targets/FuzzTargetMain.h"

ORVIC_FUZZ_TARGET(OrvicTest::FuzzControlTexts)
