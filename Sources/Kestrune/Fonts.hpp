#pragma once

namespace kestrune {

// Reads the system's fonts into the toolkit's font database. Safe on any thread once the
// application object exists: the application reads them beside the rest of its start, and the
// first text drawn waits for what is not read yet.
void readSystemFonts();
// Has the symbols drawn from the icon font's TrueType file: once the system's fonts are read (it
// waits for them) and before the first symbol is drawn. Main thread; calls after the first do
// nothing.
void preferTrueTypeSymbolFont();

} // namespace kestrune
