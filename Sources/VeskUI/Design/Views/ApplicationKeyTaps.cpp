#include "VeskUI/Design/Views/ApplicationKeyTaps.hpp"

#include "VeskRules/Catalog/ShortcutFormatter.hpp"
#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Palette.hpp"

#include <QApplication>
#include <QKeyEvent>

namespace kestrune {

namespace {

std::optional<Qt::KeyboardModifier> modifierOfKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    case Qt::Key_Meta:
        return Qt::MetaModifier;
    default:
        return std::nullopt;
    }
}

class EventFilterTap final : public QObject, public KeyEventTaps::Tap {
public:
    explicit EventFilterTap(KeyEventTaps::Handler handler)
        : handler_(std::move(handler)) {
        qApp->installEventFilter(this);
    }
    ~EventFilterTap() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (const auto own = modifierOfKey(key->key())) {
            // Whether the event's modifiers already count its own key differs between platforms.
            const Qt::KeyboardModifiers held =
                event->type() == QEvent::KeyPress ? key->modifiers() | *own : key->modifiers() & ~*own;
            return handler_({RecordedKeyEvent::Kind::modifiersChanged, 0, modifiersOf(held), std::nullopt});
        }
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto code = virtualKeyCode(key->key());
        if (!code) {
            return false;
        }
        std::optional<std::string> base;
        if (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) {
            base = std::string(1, static_cast<char>('a' + (key->key() - Qt::Key_A)));
        }
        return handler_({RecordedKeyEvent::Kind::keyDown, *code, modifiersOf(key->modifiers()), base});
    }

private:
    KeyEventTaps::Handler handler_;
};

} // namespace

std::unique_ptr<KeyEventTaps::Tap> ApplicationKeyTaps::tap(Handler handler) {
    return std::make_unique<EventFilterTap>(std::move(handler));
}

std::optional<std::uint16_t> virtualKeyCode(int qtKey) {
    static constexpr std::pair<int, std::uint16_t> keys[] = {
        {Qt::Key_A, 0},
        {Qt::Key_S, 1},
        {Qt::Key_D, 2},
        {Qt::Key_F, 3},
        {Qt::Key_H, 4},
        {Qt::Key_G, 5},
        {Qt::Key_Z, 6},
        {Qt::Key_X, 7},
        {Qt::Key_C, 8},
        {Qt::Key_V, 9},
        {Qt::Key_B, 11},
        {Qt::Key_Q, 12},
        {Qt::Key_W, 13},
        {Qt::Key_E, 14},
        {Qt::Key_R, 15},
        {Qt::Key_Y, 16},
        {Qt::Key_T, 17},
        {Qt::Key_1, 18},
        {Qt::Key_2, 19},
        {Qt::Key_3, 20},
        {Qt::Key_4, 21},
        {Qt::Key_6, 22},
        {Qt::Key_5, 23},
        {Qt::Key_Equal, 24},
        {Qt::Key_9, 25},
        {Qt::Key_7, 26},
        {Qt::Key_Minus, 27},
        {Qt::Key_8, 28},
        {Qt::Key_0, 29},
        {Qt::Key_BracketRight, 30},
        {Qt::Key_O, 31},
        {Qt::Key_U, 32},
        {Qt::Key_BracketLeft, 33},
        {Qt::Key_I, 34},
        {Qt::Key_P, 35},
        {Qt::Key_Return, 36},
        {Qt::Key_L, 37},
        {Qt::Key_J, 38},
        {Qt::Key_Apostrophe, 39},
        {Qt::Key_K, 40},
        {Qt::Key_Semicolon, 41},
        {Qt::Key_Backslash, 42},
        {Qt::Key_Comma, 43},
        {Qt::Key_Slash, 44},
        {Qt::Key_N, 45},
        {Qt::Key_M, 46},
        {Qt::Key_Period, 47},
        {Qt::Key_Tab, 48},
        {Qt::Key_Backtab, 48},
        {Qt::Key_Space, 49},
        {Qt::Key_QuoteLeft, 50},
        {Qt::Key_Backspace, 51},
        {Qt::Key_Escape, 53},
        {Qt::Key_F17, 64},
        {Qt::Key_Clear, 71},
        {Qt::Key_Enter, 76},
        {Qt::Key_F18, 79},
        {Qt::Key_F19, 80},
        {Qt::Key_F20, 90},
        {Qt::Key_F5, 96},
        {Qt::Key_F6, 97},
        {Qt::Key_F7, 98},
        {Qt::Key_F3, 99},
        {Qt::Key_F8, 100},
        {Qt::Key_F9, 101},
        {Qt::Key_F11, 103},
        {Qt::Key_F13, 105},
        {Qt::Key_F16, 106},
        {Qt::Key_F14, 107},
        {Qt::Key_F10, 109},
        {Qt::Key_F12, 111},
        {Qt::Key_F15, 113},
        {Qt::Key_Help, 114},
        {Qt::Key_Home, 115},
        {Qt::Key_PageUp, 116},
        {Qt::Key_Delete, 117},
        {Qt::Key_F4, 118},
        {Qt::Key_End, 119},
        {Qt::Key_F2, 120},
        {Qt::Key_PageDown, 121},
        {Qt::Key_F1, 122},
        {Qt::Key_Left, 123},
        {Qt::Key_Right, 124},
        {Qt::Key_Down, 125},
        {Qt::Key_Up, 126},
        // The shifted signs of the US layout name the keys they are typed on.
        {Qt::Key_Exclam, 18},
        {Qt::Key_At, 19},
        {Qt::Key_NumberSign, 20},
        {Qt::Key_Dollar, 21},
        {Qt::Key_AsciiCircum, 22},
        {Qt::Key_Percent, 23},
        {Qt::Key_Plus, 24},
        {Qt::Key_ParenLeft, 25},
        {Qt::Key_Ampersand, 26},
        {Qt::Key_Underscore, 27},
        {Qt::Key_Asterisk, 28},
        {Qt::Key_ParenRight, 29},
        {Qt::Key_BraceRight, 30},
        {Qt::Key_BraceLeft, 33},
        {Qt::Key_QuoteDbl, 39},
        {Qt::Key_Colon, 41},
        {Qt::Key_Bar, 42},
        {Qt::Key_Less, 43},
        {Qt::Key_Question, 44},
        {Qt::Key_Greater, 47},
        {Qt::Key_AsciiTilde, 50},
    };
    for (const auto& [key, code] : keys) {
        if (key == qtKey) {
            return code;
        }
    }
    return std::nullopt;
}

Modifiers modifiersOf(Qt::KeyboardModifiers modifiers) {
    Modifiers result;
    if (modifiers & Qt::ControlModifier) {
        result.formUnion(Modifiers::command());
    }
    if (modifiers & Qt::AltModifier) {
        result.formUnion(Modifiers::option());
    }
    if (modifiers & Qt::ShiftModifier) {
        result.formUnion(Modifiers::shift());
    }
    return result;
}

} // namespace kestrune
