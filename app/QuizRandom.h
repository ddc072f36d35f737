// The drill's pseudo-random generator: a 32-bit linear congruential generator whose draw scales
// the whole 32-bit state onto 0..n-1, so every value is (nearly) equally likely for any n the
// drill uses.
#pragma once

#include <cstdint>

class QuizRandom
{
public:
    explicit QuizRandom(std::uint32_t seed = 0) : state(seed) {}

    void reseed(std::uint32_t seed) { state = seed; }

    // A whole number in 0..n-1; n must be at least 1.
    int draw(int n)
    {
        state = state * 134775813u + 1u;
        return static_cast<int>((std::uint64_t(state) * std::uint64_t(n)) >> 32);
    }

private:
    std::uint32_t state;
};
