#pragma once

// The mutations of our own driver: deterministic for a seed on every machine (the engine's output is
// fixed by the standard; no standard distribution is used), so that a finding in the tests' replay
// happens again exactly as it happened there.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune::fuzz {

class Mutator {
public:
    // `corpus` must not be empty; no input grows beyond `largestInput` bytes.
    Mutator(std::vector<std::string> corpus, std::uint64_t seed, std::size_t largestInput);

    // A few stacked mutations of an input of the pool.
    std::string next();
    // Adds an input to the pool that `next` mutates (the pool keeps a bounded number).
    void keep(std::string input);

private:
    std::size_t below(std::size_t bound);
    std::string_view pick();
    void mutate(std::string& input);

    std::mt19937_64 random_;
    std::size_t largestInput_;
    std::vector<std::string> pool_;
    std::size_t corpusSize_;
    // Words, numbers and quoted texts of the corpus, to be put back in other places.
    std::vector<std::string> tokens_;
};

} // namespace kestrune::fuzz
