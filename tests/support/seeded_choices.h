// Seeded choices for the host programs: the same numbers on every platform
// and standard library, unlike the distributions of <random>.
#ifndef KIVTIMING_TESTS_SUPPORT_SEEDED_CHOICES_H_
#define KIVTIMING_TESTS_SUPPORT_SEEDED_CHOICES_H_

#include <cstdint>

namespace kiv::test_support {

// SplitMix64: the same numbers on every platform and standard library.
class Choices {
 public:
  explicit Choices(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15u) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // A whole number from `low` to `high`, both included.
  std::int64_t Between(std::int64_t low, std::int64_t high) {
    return low + static_cast<std::int64_t>(
                     Next() % static_cast<std::uint64_t>(high - low + 1));
  }
  bool OneIn(std::int64_t n) { return Between(1, n) == 1; }
  // `base` give or take `percent` per cent.
  std::int64_t Around(std::int64_t base, std::int64_t percent) {
    const std::int64_t spread = base * percent / 100;
    return base + Between(-spread, spread);
  }

 private:
  std::uint64_t state_;
};

}  // namespace kiv::test_support

#endif  // KIVTIMING_TESTS_SUPPORT_SEEDED_CHOICES_H_
