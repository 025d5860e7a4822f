#pragma once
// Where the key-value store's one text lives: a file in a folder (FileBackend.cpp) or the
// page's local storage (BrowserBackend.cpp). The store above decides what to read, keep and
// write; a backend only does it and says how it went.
#include <filesystem>
#include <memory>
#include <string>

namespace engine::store {

/// What a look at the stored text found.
struct Stored {
  enum class Kind {
    None,        ///< nothing stored: a fresh record may be written
    Text,        ///< text holds it
    Unreadable,  ///< it is there but cannot be read; why says what the system answered
  };
  Kind kind = Kind::None;
  std::string text;
  std::string why;
};

/// Whether this run may write, asked once when the store opens.
enum class Claim {
  Writer,  ///< this run holds the one writer's claim
  Busy,    ///< another running game (a window, a tab) holds it
  Open,    ///< no claim can be had here; every save is still checked against the record
};

struct Written {
  bool published = false;  ///< the stored text is now the new one
  std::string why;         ///< empty on success; otherwise what failed
};

class StoreBackend {
 public:
  virtual ~StoreBackend() = default;
  /// For the log: "store file <path>", "the browser's stored data".
  [[nodiscard]] virtual std::string where() const = 0;
  /// why says why the claim is Open, for the log; empty when it needs no word.
  virtual Claim claim(std::string& why) = 0;
  virtual Stored read() = 0;
  /// Keeps the stored data apart from the record, moving it away or, with copy, copying
  /// text; answers where it went (for the log), or empty with why set.
  virtual std::string keepAside(const std::string& text, bool copy, std::string& why) = 0;
  virtual Written write(const std::string& text) = 0;
};

/// The backend of this build for that folder (the browser's ignores it).
std::unique_ptr<StoreBackend> makeBackend(const std::filesystem::path& folder);

}  // namespace engine::store
