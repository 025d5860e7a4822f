#pragma once
// Typed signals for calls that go upward (a unit telling the screen above it, a soldier's
// death reaching the production that made it). The emitter owns the signal; the listener
// owns the connection, and the listening ends when the connection goes, so nothing stays
// registered after its listener and no test has to clear anything by hand.
//
//   static inline engine::Signal<const std::string&> hintChanged;   // the emitter's side
//   engine::ScopedConnection hint_ = hintChanged.connect(              // a listener's member
//       [this](const std::string& text) { show(text); });
//   hintChanged.emit("...");
//
// Listeners run in the order they connected, at once, inside emit(). A listener may
// disconnect itself or any other during an emit (the others still run if still connected),
// connect new ones (heard from the next emit on) or emit again. Either side may go first:
// a connection outliving its signal reads as disconnected.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
/// What a connection needs of its signal: a way to drop one listener.
class SignalSlots {
 public:
  virtual ~SignalSlots() = default;
  virtual void disconnect(std::uint64_t id) = 0;
};
}  // namespace detail

/// One listener's hold on a signal; disconnects when it goes out of scope. Move-only.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(std::weak_ptr<detail::SignalSlots> slots, std::uint64_t id)
      : slots_(std::move(slots)), id_(id) {}
  ~ScopedConnection() { disconnect(); }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ScopedConnection(ScopedConnection&& other) noexcept
      : slots_(std::move(other.slots_)), id_(std::exchange(other.id_, 0)) {}
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      disconnect();
      slots_ = std::move(other.slots_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }

  void disconnect() {
    if (auto slots = slots_.lock()) slots->disconnect(id_);
    slots_.reset();
    id_ = 0;
  }
  /// False once disconnected, moved from, or when the signal is gone.
  [[nodiscard]] bool connected() const { return !slots_.expired(); }

 private:
  std::weak_ptr<detail::SignalSlots> slots_;
  std::uint64_t id_ = 0;
};

template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  /// Adds a listener for as long as the returned connection is kept.
  [[nodiscard]] ScopedConnection connect(Listener listener) {
    if (!slots_) slots_ = std::make_shared<Slots>();
    std::uint64_t id = slots_->add(std::move(listener));
    return ScopedConnection(slots_, id);
  }

  /// Calls every listener connected when the emit begins. No listener is fine.
  void emit(Args... args) const {
    if (!slots_) return;
    // Held here so that the listeners' list outlives this emit even if the signal does not.
    std::shared_ptr<Slots> slots = slots_;
    slots->emit(args...);
  }

  [[nodiscard]] std::size_t listenerCount() const { return slots_ ? slots_->count() : 0; }

 private:
  class Slots final : public detail::SignalSlots {
   public:
    std::uint64_t add(Listener listener) {
      entries_.push_back({nextId_, std::make_shared<Listener>(std::move(listener))});
      return nextId_++;
    }

    void disconnect(std::uint64_t id) override {
      for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->id != id) continue;
        // During an emit the entry is only emptied; the emit compacts the list afterwards.
        if (depth_ > 0) {
          it->listener.reset();
          stale_ = true;
        } else {
          entries_.erase(it);
        }
        return;
      }
    }

    void emit(Args... args) {
      struct Depth {
        Slots& s;
        explicit Depth(Slots& slots) : s(slots) { ++s.depth_; }
        ~Depth() {
          if (--s.depth_ == 0 && s.stale_) {
            std::erase_if(s.entries_, [](const Entry& e) { return !e.listener; });
            s.stale_ = false;
          }
        }
      } depth(*this);
      const std::size_t n = entries_.size();
      for (std::size_t i = 0; i < n; ++i) {
        // A copy of the handle keeps the listener alive while it runs, even if it
        // disconnects itself.
        std::shared_ptr<Listener> listener = entries_[i].listener;
        if (listener) (*listener)(args...);
      }
    }

    [[nodiscard]] std::size_t count() const {
      std::size_t n = 0;
      for (const Entry& e : entries_) n += e.listener ? 1 : 0;
      return n;
    }

   private:
    struct Entry {
      std::uint64_t id;
      std::shared_ptr<Listener> listener;
    };
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
    bool stale_ = false;
  };

  std::shared_ptr<Slots> slots_;
};

}  // namespace engine
