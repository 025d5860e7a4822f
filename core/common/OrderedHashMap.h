#pragma once
// A hash map that enumerates in insertion order. Design tables are looked up by key but
// "the first row of the file" must stay answerable, which neither std map gives alone.
// Entries live in a deque, so references to values stay valid while the map grows.
#include <cstddef>
#include <deque>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace Common {

template <typename K, typename V>
class OrderedHashMap {
 public:
  using Entry = std::pair<const K, V>;
  using const_iterator = typename std::deque<Entry>::const_iterator;

  [[nodiscard]] V* find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  [[nodiscard]] const V* find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  [[nodiscard]] bool contains(const K& key) const { return index_.contains(key); }

  /// The value under `key`, appended default-constructed when the key is new.
  V& getOrAdd(const K& key) {
    if (V* found = find(key)) return *found;
    return append(key, V{});
  }

  /// Appends `value` unless `key` is taken; an existing entry is never replaced.
  bool tryAdd(const K& key, V value) {
    if (contains(key)) return false;
    append(key, std::move(value));
    return true;
  }

  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  [[nodiscard]] bool empty() const { return entries_.empty(); }
  void clear() {
    index_.clear();
    entries_.clear();
  }

  [[nodiscard]] const_iterator begin() const { return entries_.begin(); }
  [[nodiscard]] const_iterator end() const { return entries_.end(); }

 private:
  V& append(const K& key, V value) {
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(std::move(value)));
    return entries_.back().second;
  }

  std::deque<Entry> entries_;
  std::unordered_map<K, std::size_t> index_;
};

}  // namespace Common
