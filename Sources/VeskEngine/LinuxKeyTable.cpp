/*
 * Translates stored virtual key codes and media keys to the kernel's key codes by scanning two
 * constant tables. The letter test goes through the same translation, so it can't disagree with
 * the table about which key a code names. Nothing here keeps state, and a failed lookup is
 * reported by the return value alone.
 */
#include "VeskEngine/LinuxKeyTable.hpp"

#include <array>
#include <linux/input-event-codes.h>
#include <utility>

namespace kestrune {

namespace {

// Virtual key code → evdev key code, for every key of a full keyboard.
constexpr std::pair<std::uint16_t, std::uint16_t> linuxKeyCodes[] = {
    {0, KEY_A},           {1, KEY_S},          {2, KEY_D},           {3, KEY_F},
    {4, KEY_H},           {5, KEY_G},          {6, KEY_Z},           {7, KEY_X},
    {8, KEY_C},           {9, KEY_V},          {10, KEY_102ND},      {11, KEY_B},
    {12, KEY_Q},          {13, KEY_W},         {14, KEY_E},          {15, KEY_R},
    {16, KEY_Y},          {17, KEY_T},         {18, KEY_1},          {19, KEY_2},
    {20, KEY_3},          {21, KEY_4},         {22, KEY_6},          {23, KEY_5},
    {24, KEY_EQUAL},      {25, KEY_9},         {26, KEY_7},          {27, KEY_MINUS},
    {28, KEY_8},          {29, KEY_0},         {30, KEY_RIGHTBRACE}, {31, KEY_O},
    {32, KEY_U},          {33, KEY_LEFTBRACE}, {34, KEY_I},          {35, KEY_P},
    {36, KEY_ENTER},      {37, KEY_L},         {38, KEY_J},          {39, KEY_APOSTROPHE},
    {40, KEY_K},          {41, KEY_SEMICOLON}, {42, KEY_BACKSLASH},  {43, KEY_COMMA},
    {44, KEY_SLASH},      {45, KEY_N},         {46, KEY_M},          {47, KEY_DOT},
    {48, KEY_TAB},        {49, KEY_SPACE},     {50, KEY_GRAVE},      {51, KEY_BACKSPACE},
    {53, KEY_ESC},        {54, KEY_RIGHTMETA}, {55, KEY_LEFTMETA},   {56, KEY_LEFTSHIFT},
    {57, KEY_CAPSLOCK},   {58, KEY_LEFTALT},   {59, KEY_LEFTCTRL},   {60, KEY_RIGHTSHIFT},
    {61, KEY_RIGHTALT},   {62, KEY_RIGHTCTRL}, {64, KEY_F17},        {65, KEY_KPDOT},
    {67, KEY_KPASTERISK}, {69, KEY_KPPLUS},    {71, KEY_NUMLOCK},    {72, KEY_VOLUMEUP},
    {73, KEY_VOLUMEDOWN}, {74, KEY_MUTE},      {75, KEY_KPSLASH},    {76, KEY_KPENTER},
    {78, KEY_KPMINUS},    {79, KEY_F18},       {80, KEY_F19},        {81, KEY_KPEQUAL},
    {82, KEY_KP0},        {83, KEY_KP1},       {84, KEY_KP2},        {85, KEY_KP3},
    {86, KEY_KP4},        {87, KEY_KP5},       {88, KEY_KP6},        {89, KEY_KP7},
    {90, KEY_F20},        {91, KEY_KP8},       {92, KEY_KP9},        {96, KEY_F5},
    {97, KEY_F6},         {98, KEY_F7},        {99, KEY_F3},         {100, KEY_F8},
    {101, KEY_F9},        {103, KEY_F11},      {105, KEY_F13},       {106, KEY_F16},
    {107, KEY_F14},       {109, KEY_F10},      {111, KEY_F12},       {113, KEY_F15},
    {114, KEY_INSERT},    {115, KEY_HOME},     {116, KEY_PAGEUP},    {117, KEY_DELETE},
    {118, KEY_F4},        {119, KEY_END},      {120, KEY_F2},        {121, KEY_PAGEDOWN},
    {122, KEY_F1},        {123, KEY_LEFT},     {124, KEY_RIGHT},     {125, KEY_DOWN},
    {126, KEY_UP},
};

// Needs a row for each MediaKey case: a case without one comes out of the lookup as KEY_RESERVED.
constexpr std::pair<MediaKey, std::uint16_t> mediaKeys[] = {
    {MediaKey::soundUp, KEY_VOLUMEUP},
    {MediaKey::soundDown, KEY_VOLUMEDOWN},
    {MediaKey::brightnessUp, KEY_BRIGHTNESSUP},
    {MediaKey::brightnessDown, KEY_BRIGHTNESSDOWN},
    {MediaKey::mute, KEY_MUTE},
    {MediaKey::playPause, KEY_PLAYPAUSE},
    {MediaKey::next, KEY_NEXTSONG},
    {MediaKey::previous, KEY_PREVIOUSSONG},
};

} // namespace

// Takes the first row that matches, so a virtual code must appear only once. 36 gives KEY_ENTER,
// while 52 has no row and gives none. The optional is needed because 0 is a real virtual code, the
// one for A.
std::optional<std::uint16_t> LinuxKeyTable::keyCode(std::uint16_t virtualKeyCode) {
    for (const auto& [virtualCode, linuxCode] : linuxKeyCodes) {
        if (virtualCode == virtualKeyCode) {
            return linuxCode;
        }
    }
    return std::nullopt;
}

// A scoped enum doesn't convert to an integer, so the two overloads can't be mixed up:
// MediaKey::next has raw value 17 and gives KEY_NEXTSONG, while the virtual code 17 gives KEY_T.
std::uint16_t LinuxKeyTable::keyCode(MediaKey key) {
    for (const auto& [mediaKey, linuxCode] : mediaKeys) {
        if (mediaKey == key) {
            return linuxCode;
        }
    }
    // KEY_RESERVED is 0 and stands for no key; it is reached only by a value without a row.
    return KEY_RESERVED;
}

// Compares kernel codes instead of testing a range, because neither numbering runs in alphabetical
// order. Virtual code 11 becomes KEY_B and is a letter; 18 becomes KEY_1 and is not; a code
// without a row is not one either.
bool LinuxKeyTable::isLetter(std::uint16_t virtualKeyCode) {
    const std::optional<std::uint16_t> code = keyCode(virtualKeyCode);
    if (!code) {
        return false;
    }
    constexpr std::array<std::uint16_t, 26> letters = {
        KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
        KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z};
    for (std::uint16_t letter : letters) {
        if (letter == *code) {
            return true;
        }
    }
    return false;
}

} // namespace kestrune
