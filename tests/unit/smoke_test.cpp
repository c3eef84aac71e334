/*
 * Passes whenever the test program links and starts.
 */
#include <gtest/gtest.h>

// SUCCEED() checks nothing, so the body cannot fail.
TEST(Build, LinksTheCoreLibrary) { SUCCEED(); }
