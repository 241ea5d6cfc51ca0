/*
 * Turns compact rows of colour constants into complete themes with one colour for each board key.
 * A row is painted by zone, by a blend across the columns or as a rainbow; each way ends in the
 * same array indexed by LightKey, so later use doesn't depend on how a theme was made. The catalog
 * builds the themes once, in row order, and the group lists are slices of it, so row order and
 * group bounds must change together.
 */
#include "VeskRules/KeyLights/LightTheme.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kestrune {

namespace {

// Reads a stop as 0xRRGGBB: 0x00B4D8 gives red 0, green 180 and blue 216. The shifts bind tighter
// than the mask.
constexpr KeyColor fromStop(ColorStop stop) {
    return {static_cast<std::uint8_t>(stop >> 16 & 0xFF), static_cast<std::uint8_t>(stop >> 8 & 0xFF),
            static_cast<std::uint8_t>(stop & 0xFF)};
}

// The place of a key in its row, from 0.
int place(LightKey key) {
    // An unset position has index -1; the lower bound keeps that out of the colour formulas.
    return std::max(position(key).index, 0);
}

// Clamps before the cast, because converting a double outside the range of the integer type is
// undefined.
std::uint8_t channel(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::round(value), 0.0, 255.0));
}

// Moves one channel at a time along the row; three places make a segment. Place 4 gives x = 1.33,
// so segment 1 with f = 85 and falling = 170, and the key is {170, 255, 0}. Place 14, the last of
// a 15-key row, gives x = 4.67 and {170, 0, 255}, so the row ends before coming round to red
// again.
KeyColor rainbowColor(LightKey key) {
    const double x = (place(key) / 15.0) * 5;
    const int segment = static_cast<int>(x);
    const auto f = channel((x - segment) * 255);
    const auto rising = f;
    const auto falling = static_cast<std::uint8_t>(255 - f);
    switch (segment % 6) {
    case 0:
        return {255, rising, 0};
    case 1:
        return {falling, 255, 0};
    case 2:
        return {0, 255, rising};
    case 3:
        return {0, falling, 255};
    case 4:
        return {rising, 0, 255};
    default:
        return {255, 0, falling};
    }
}

enum class Paint { zones, rainbow, gradient };

// One literal row of the catalog. The paint decides how makeTheme reads it: a rainbow ignores the
// colours, zones take one colour each and a gradient uses the first stopCount.
struct ThemeRow {
    std::string_view id;
    std::string_view sourceName;
    Paint paint;
    // The six zone colours in zone order, or the gradient's stops.
    std::array<ColorStop, 6> colors;
    // Needed because the array has six fixed slots: a gradient of three stops leaves three zeros,
    // which would blend as black. Zone and rainbow rows leave it at 0.
    std::size_t stopCount = 0;
};

constexpr ThemeRow zones(std::string_view id, std::string_view name, std::array<ColorStop, 6> colors) {
    return {id, name, Paint::zones, colors};
}

// Rows must stay grouped, since the Group constants below address them by index. A new row goes
// inside its group, raises that group's count and moves the start of the groups after it.
constexpr ThemeRow lightThemeRows[] = {
    // Original.
    zones("ocean", "Oceano", {0x00B4D8, 0x0077B6, 0x1E90FF, 0x023E8A, 0x90E0EF, 0x48CAE4}),
    zones("sunset", "Pôr do sol", {0xFF5E78, 0xFF7A3D, 0xFFB43A, 0xC2185B, 0xFFD166, 0xFF4D6D}),
    zones("forest", "Floresta", {0xB7E4C7, 0x52B788, 0x2D9D5B, 0x1B4332, 0xD8F3DC, 0x95D5B2}),
    zones("neon", "Neon", {0xFF2BD6, 0x00F0FF, 0x7B2CFF, 0x39FF14, 0xFFF200, 0xFF2BD6}),
    zones("sakura", "Sakura", {0xFF8FB8, 0xFFB7D1, 0xFFD6E5, 0xE0508C, 0xFFFFFF, 0xFF6FA3}),
    zones("ice", "Gelo", {0xCAF0F8, 0xADE8F4, 0x90E0EF, 0x5FA8D3, 0xFFFFFF, 0x48CAE4}),
    zones("lava", "Lava", {0xFFD60A, 0xFF8C00, 0xE5383B, 0x7A0A0A, 0xFFB703, 0xFF4500}),
    zones("retro", "Retrô", {0xFF5C8A, 0x2DD4BF, 0xFFC857, 0x6D4AFF, 0xFF5C8A, 0x2DD4BF}),
    zones("mono-blue", "Mono azul", {0x2F80FF, 0x2F80FF, 0x2F80FF, 0x2F80FF, 0x2F80FF, 0x2F80FF}),
    zones("mono-white", "Mono branco", {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}),
    {"rainbow", "Arco-íris", Paint::rainbow, {}},
    zones("dracula", "Dracula", {0xFF79C6, 0xBD93F9, 0x8BE9FD, 0x6272A4, 0xF1FA8C, 0xFFB86C}),
    // Nature.
    zones("aurora", "Aurora boreal", {0x9EFFD0, 0x00E5A0, 0x00B8D9, 0x3A1C71, 0xB388FF, 0x64FFDA}),
    zones("desert", "Deserto", {0xF4D58D, 0xE9A66B, 0xE0A458, 0x7C4A2D, 0xF7E1A0, 0xC8553D}),
    zones("tropics", "Trópico", {0xFF6B6B, 0xFFA94D, 0xFFD43B, 0x087F8C, 0x38D9A9, 0xF06595}),
    zones("cherry", "Cerejeira", {0xFFE5EC, 0xFFB3C6, 0xFF8FAB, 0x7B3F4A, 0xFFCAD4, 0xC9184A}),
    zones("abyss", "Abismo", {0x4CC9F0, 0x3F37C9, 0x4895EF, 0x03045E, 0x72EFDD, 0xB5179E}),
    zones("swamp", "Pântano", {0xC7F464, 0x9BC53D, 0x8AB833, 0x2F3E1B, 0xE6EE9C, 0x4F772D}),
    zones("night-sky", "Céu noturno", {0xFFF3B0, 0x9DB4FF, 0x7B8CDE, 0x1B1F4B, 0xFFE066, 0xC0C5FF}),
    // Palettes.
    zones("nord", "Nord", {0xD08770, 0xEBCB8B, 0x88C0D0, 0x4C566A, 0xA3BE8C, 0xB48EAD}),
    zones("solarized", "Solarized", {0xCB4B16, 0xB58900, 0x2AA198, 0x073642, 0x859900, 0xD33682}),
    zones("gruvbox", "Gruvbox", {0xFB4934, 0xFE8019, 0xFABD2F, 0x504945, 0xB8BB26, 0xD3869B}),
    zones("monokai", "Monokai", {0xF92672, 0xFD971F, 0xA6E22E, 0x49483E, 0x66D9EF, 0xAE81FF}),
    zones("tokyo-night", "Tokyo Night", {0xF7768E, 0xFF9E64, 0x7AA2F7, 0x3B4261, 0x9ECE6A, 0xBB9AF7}),
    zones("catppuccin", "Catppuccin", {0xF38BA8, 0xFAB387, 0xCBA6F7, 0x45475A, 0xA6E3A1, 0x89DCEB}),
    zones("synthwave", "Synthwave", {0xFF2A6D, 0xF9C80E, 0x05D9E8, 0x7122FA, 0xFF6EC7, 0xFF6C11}),
    zones("cyberpunk", "Cyberpunk", {0xFF003C, 0x00F0FF, 0xFCEE0A, 0x4B1B7A, 0x00FF9F, 0xFF2E97}),
    zones("matrix", "Matrix", {0x9CFFB0, 0x00B52E, 0x00FF41, 0x003B00, 0xD0FFD8, 0x008F11}),
    // Moods.
    zones("warm-focus", "Foco quente", {0xFFB26B, 0xFFC48A, 0xFFD7A8, 0x8C4A1E, 0xFFE3C2, 0xE8873A}),
    zones("cool-focus", "Foco frio", {0xA8C8F5, 0xB8D4FA, 0xD6E8FF, 0x4A6FA5, 0xFFFFFF, 0x7FA8E0}),
    zones("coffee", "Café", {0xD4A373, 0xC69C6D, 0xE6CCB2, 0x4A2C1A, 0xDDB892, 0x9C6644}),
    zones("mint", "Menta", {0xB9FBC0, 0x98F5E1, 0x7AE7B0, 0x1F7A5C, 0xE4FFF2, 0x2EC4B6}),
    zones("bubblegum", "Chiclete", {0x5CE1E6, 0xFFB3E6, 0xFF6EC7, 0x5B2A86, 0x9BF6FF, 0xFFE066}),
    zones("high-contrast", "Alto contraste", {0x00FFFF, 0xFFFFFF, 0xFFFF00, 0x0000FF, 0x00FF00, 0xFF8000}),
    zones("dusk", "Crepúsculo", {0xFFD1A9, 0xFF9AA2, 0xE58BC4, 0x5A2A6E, 0xFFE0B5, 0xB565D9}),
    zones("vaporwave", "Vaporwave", {0xFF71CE, 0xB967FF, 0x01CDFE, 0x5B3B9C, 0x05FFA1, 0xFFFB96}),
    zones("hacker", "Hacker", {0xFFCC33, 0xFFA600, 0xFFB000, 0x663C00, 0xFFE08A, 0xCC7A00}),
    zones("subtle", "Discreto", {0x5C6B8A, 0x4F5D7A, 0x8392B0, 0x2C3650, 0xA0AEC8, 0x6A5F8F}),
    // Gradients.
    {"blue-pink", "Azul a rosa", Paint::gradient, {0x00B4FF, 0x9B5CFF, 0xFF4FA3}, 3},
    {"green-yellow", "Verde-amarelo", Paint::gradient, {0x00C853, 0xB2FF59, 0xFFEB3B}, 3},
    {"fire", "Fogo", Paint::gradient, {0xFFE066, 0xFF9F1C, 0xE5383B, 0x9D0208}, 4},
};

// Where each list of the catalog begins, and its length.
struct Group {
    std::size_t first;
    std::size_t count;
};
constexpr Group originalGroup{0, 12};
constexpr Group natureGroup{12, 7};
constexpr Group palettesGroup{19, 9};
constexpr Group moodsGroup{28, 10};
constexpr Group gradientsGroup{38, 3};
// Stops the build when rows are added without new bounds: 38 + 3 = 41 rows. It compares the end
// only, so the inner bounds must be kept in step by hand.
static_assert(gradientsGroup.first + gradientsGroup.count == std::size(lightThemeRows));

LightTheme makeTheme(const ThemeRow& row) {
    std::string id(row.id);
    std::string name(row.sourceName);
    switch (row.paint) {
    case Paint::zones: {
        std::map<LightZone, KeyColor> colors;
        for (LightZone zone : allCases<LightZone>()) {
            // The zone's enum value is its slot in the row, so a reordered LightZone would repaint
            // the zone themes.
            colors.emplace(zone, fromStop(row.colors[static_cast<std::size_t>(zone)]));
        }
        return LightTheme(std::move(id), std::move(name), colors);
    }
    case Paint::rainbow:
        return LightTheme::rainbow(std::move(id), std::move(name));
    case Paint::gradient:
        break;
    }
    // Only gradients get here. The span picks the constructor that blends stops, and first cuts
    // off the slots that hold none.
    return LightTheme(std::move(id), std::move(name), std::span(row.colors).first(row.stopCount));
}

std::span<const LightTheme> group(Group group) {
    return LightTheme::catalog().subspan(group.first, group.count);
}

} // namespace

LightZone lightZone(LightKey key) {
    // These keys are picked out before the row is looked at, because the row would put them
    // elsewhere: backspace lies in row 1 and would count as a number. What is left is sorted by
    // row, and rows 2 to 4 become letters, punctuation included; the keys of row 5 are all named
    // here.
    switch (key) {
    case LightKey::backspace:
    case LightKey::tab:
    case LightKey::backslash:
    case LightKey::capsLock:
    case LightKey::enter:
    case LightKey::leftShift:
    case LightKey::rightShift:
    case LightKey::leftControl:
    case LightKey::leftWin:
    case LightKey::leftAlt:
    case LightKey::space:
    case LightKey::fn:
    case LightKey::rightControl:
        return LightZone::modifiers;
    case LightKey::upArrow:
    case LightKey::leftArrow:
    case LightKey::downArrow:
    case LightKey::rightArrow:
        return LightZone::arrows;
    case LightKey::forwardDelete:
    case LightKey::pageUp:
    case LightKey::pageDown:
    case LightKey::end:
        return LightZone::rightColumn;
    default:
        break;
    }
    switch (position(key).row) {
    case 0:
        return LightZone::functionRow;
    case 1:
        return LightZone::numbers;
    default:
        return LightZone::letters;
    }
}

LightTheme::LightTheme(std::string id, std::string sourceName, const Colors& colors)
    : id_(std::move(id))
    , sourceName_(std::move(sourceName))
    , colors_(colors) {}

LightTheme::LightTheme(std::string id, std::string sourceName, const std::map<LightZone, KeyColor>& zones)
    : id_(std::move(id))
    , sourceName_(std::move(sourceName)) {
    for (LightKey key : allCases<LightKey>()) {
        const auto found = zones.find(lightZone(key));
        // A zone missing from the map is black, so no element of the array stays unset.
        colors_[static_cast<std::size_t>(key)] = found == zones.end() ? KeyColor::black : found->second;
    }
}

LightTheme::LightTheme(std::string id, std::string sourceName, std::span<const ColorStop> columnStops)
    : id_(std::move(id))
    , sourceName_(std::move(sourceName)) {
    std::vector<KeyColor> stops;
    std::ranges::transform(columnStops, std::back_inserter(stops), fromStop);
    for (LightKey key : allCases<LightKey>()) {
        // 14 is the last place of the longest rows, so t runs from 0 to 1 there. Shorter rows stop
        // earlier: the last key of the bottom row has place 8 and t = 0.57. Keys at the same place
        // share a colour in all rows.
        colors_[static_cast<std::size_t>(key)] = blend(place(key) / 14.0, stops);
    }
}

LightTheme LightTheme::rainbow(std::string id, std::string sourceName) {
    Colors colors;
    for (LightKey key : allCases<LightKey>()) {
        colors[static_cast<std::size_t>(key)] = rainbowColor(key);
    }
    return LightTheme(std::move(id), std::move(sourceName), colors);
}

BoardColorMap LightTheme::colors() const {
    BoardColorMap all;
    for (LightKey key : allCases<LightKey>()) {
        all.emplace_hint(all.end(), key, color(key));
    }
    return all;
}

bool LightTheme::matches(const BoardColorMap& colors) const {
    return std::ranges::all_of(allCases<LightKey>(), [&](LightKey key) {
        const auto found = colors.find(key);
        // A key without a colour counts as a difference, so a map that colours only part of the
        // board never matches.
        return found != colors.end() && found->second == color(key);
    });
}

KeyColor LightTheme::blend(double t, std::span<const KeyColor> stops) {
    if (stops.empty()) {
        return KeyColor::black;
    }
    if (stops.size() == 1) {
        return stops.front();
    }
    const double clamped = std::clamp(t, 0.0, 1.0);
    const double p = clamped * static_cast<double>(stops.size() - 1);
    // Keeps t = 1 inside the last segment: with 3 stops p is 2, the segment is held at 1 and f
    // becomes 1, which gives the last stop. Without it stops[segment + 1] would lie past the end.
    // The early returns above keep size() - 2 from wrapping.
    const std::size_t segment = std::min(static_cast<std::size_t>(p), stops.size() - 2);
    const double f = p - static_cast<double>(segment);
    const KeyColor a = stops[segment];
    const KeyColor b = stops[segment + 1];
    // The difference is an int, so it may be negative. The fire theme at place 7 has t = 0.5 and p
    // = 1.5, halfway from 0xFF9F1C to 0xE5383B, which gives 242, 108, 44.
    const auto mix = [f](std::uint8_t from, std::uint8_t to) { return channel((to - from) * f + from); };
    return {mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue)};
}

std::span<const LightTheme> LightTheme::catalog() {
    // Built on the first call and not changed after, so spans handed out earlier stay valid.
    static const std::vector<LightTheme> themes = [] {
        std::vector<LightTheme> all;
        all.reserve(std::size(lightThemeRows));
        for (const ThemeRow& row : lightThemeRows) {
            all.push_back(makeTheme(row));
        }
        return all;
    }();
    return themes;
}

std::span<const LightTheme> LightTheme::original() {
    return group(originalGroup);
}

std::span<const LightTheme> LightTheme::nature() {
    return group(natureGroup);
}

std::span<const LightTheme> LightTheme::palettes() {
    return group(palettesGroup);
}

std::span<const LightTheme> LightTheme::moods() {
    return group(moodsGroup);
}

std::span<const LightTheme> LightTheme::gradients() {
    return group(gradientsGroup);
}

} // namespace kestrune
