#pragma once

#include <bitset>
#include <cstdint>
#include <linux/input-event-codes.h>
#include <vector>

namespace kestrune {

// Keys that the program itself holds down. The poster must not take its own press of a modifier
// for one the user holds (it would lift it around the release and press it again after, and the
// key would stay down); and whatever a sink still holds when it closes is released, so that no key
// outlives the program.
class PostedKeys {
public:
    // False for codes outside the kernel's range; nothing is noted then.
    bool note(std::uint16_t key, bool isDown) {
        if (key >= KEY_CNT) {
            return false;
        }
        down_.set(key, isDown);
        return true;
    }
    bool contains(std::uint16_t key) const { return key < KEY_CNT && down_.test(key); }
    bool empty() const { return down_.none(); }

    // The keys still down, forgotten here: the caller releases them.
    std::vector<std::uint16_t> takeAll() {
        std::vector<std::uint16_t> keys;
        for (std::uint16_t key = 0; key < KEY_CNT; ++key) {
            if (down_.test(key)) {
                keys.push_back(key);
            }
        }
        down_.reset();
        return keys;
    }

private:
    std::bitset<KEY_CNT> down_;
};

} // namespace kestrune
