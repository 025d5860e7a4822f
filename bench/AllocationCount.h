#pragma once
// Heap allocations made by the whole benchmark binary, counted by its replaced global
// operator new, so that a "no allocation" figure is measured rather than guessed.

namespace bench {

/// Allocations through operator new since the program started.
[[nodiscard]] long allocationsSoFar();

/// Counts the allocations of the code between construction and made().
class AllocationScope {
 public:
  AllocationScope() : start_(allocationsSoFar()) {}
  [[nodiscard]] long made() const { return allocationsSoFar() - start_; }

 private:
  long start_;
};

}  // namespace bench
