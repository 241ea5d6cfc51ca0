#pragma once

#include "VeskDictation/SpeechBackend.hpp"

// The speech library's backend: the pulse server's inputs and microphone and the pocketsphinx
// decoder. The application finds it by `speechBackendSymbol`; tests that link the library call it.
extern "C" [[gnu::visibility("default")]] const kestrune::SpeechBackend* kestruneSpeechBackend();
