#pragma once

// Posting one node's taken keys straight from the input thread, as a table says. A down edge is
// posted here only when nothing the node gave earlier still waits for the main loop, so that the
// desktop gets the keys in the order they were pressed; else it goes the main loop's way, and so
// does its up edge. An up edge releases what its own down edge pressed, through the poster it
// pressed it on, whatever the table says by then, so that a key pressed under one table is never
// left down by another.
//
// Belongs to the input thread, beside the node's suppression.

#include "Platform/Hid/Linux/DirectKeyTable.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace kestrune {

class DirectKeyEdges {
public:
    DirectKeyEdges();

    // Whether the edge of the usage was posted here, so the main loop must not post it again.
    // `table` may be null; `mainLoopBehind`: something of the node still waits for the main loop.
    bool post(const DirectKeyTable* table, std::uint32_t usage, bool isDown, bool mainLoopBehind);
    // Lets go of every key a down edge posted here and whose up edge has not come: the node was
    // given back or went away, and its up edges will not come here.
    void releaseAll();

private:
    // What the down edge of a usage pressed, kept with the poster that pressed it.
    struct Pressed {
        std::uint32_t usage = 0;
        std::shared_ptr<KeyCombinationPoster> poster;
        std::uint16_t key = 0;
    };

    // Drops one, out of order.
    void forget(std::vector<Pressed>::iterator pressed);

    // Room for the taken keys a hand holds down at once, so that a press allocates nothing.
    static constexpr std::size_t keysHeldAtOnce = 16;

    // In no order: a few.
    std::vector<Pressed> pressed_;
};

} // namespace kestrune
