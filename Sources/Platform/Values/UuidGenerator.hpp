#pragma once

// Where new identifiers come from. Code that mints identifiers takes a `UuidGenerator&`: the
// program passes a `RandomUuidGenerator`, tests and fixed renders a `SequenceUuidGenerator`.

#include "Platform/Values/Uuid.hpp"

#include <cstdint>

namespace kestrune {

class UuidGenerator {
public:
    virtual ~UuidGenerator() = default;
    virtual Uuid next() = 0;
};

// Version-4 identifiers from the kernel's random source. Thread-safe.
class RandomUuidGenerator final : public UuidGenerator {
public:
    Uuid next() override { return Uuid::random(); }
};

// Predictable version-4-shaped identifiers numbered from `first` in their last twelve digits:
// 00000000-0000-4000-8000-000000000001, …-000000000002, … Not thread-safe.
class SequenceUuidGenerator final : public UuidGenerator {
public:
    explicit SequenceUuidGenerator(std::uint64_t first = 1)
        : nextNumber_(first) {}

    Uuid next() override;

private:
    std::uint64_t nextNumber_;
};

} // namespace kestrune
