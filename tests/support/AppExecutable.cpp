/*
 * Turns TP_EXECUTABLE into the path that RunHeadless puts in its command line.
 */
#include "tests/support/AppRun.h"

namespace test_support {

std::filesystem::path AppExecutable() { return TP_EXECUTABLE; }

}  // namespace test_support
