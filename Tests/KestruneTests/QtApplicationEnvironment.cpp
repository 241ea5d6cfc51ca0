/*
 * Gives this test program its Qt application through the support macro.
 */
#include "Support/QtApplicationEnvironment.hpp"

KESTRUNE_QT_TEST_APPLICATION("KestruneTests");
