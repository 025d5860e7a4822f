// The store in a folder of the desktop or of `sanguo sim`: store.json, replaced durably, with
// the folder's claim held for as long as the store is open there.
#ifndef __EMSCRIPTEN__
#include "platform/store/StoreBackend.h"
#include "platform/store/StoreFile.h"

namespace engine::store {
namespace fs = std::filesystem;
namespace {

class FileBackend : public StoreBackend {
 public:
  explicit FileBackend(const fs::path& folder) : folder_(folder), file_(folder / "store.json") {}

  [[nodiscard]] std::string where() const override { return "store file " + file_.string(); }

  Claim claim(std::string& why) override {
    std::error_code ec;
    fs::create_directories(folder_, ec);  // a failure shows in the claim or the read
    switch (claim_.take(folder_, ec)) {
      case storefile::FolderClaim::State::Held:
        // Nobody else writes here now, so what a killed run left is nobody's.
        storefile::removeLeftovers(file_);
        return Claim::Writer;
      case storefile::FolderClaim::State::Busy:
        return Claim::Busy;
      case storefile::FolderClaim::State::Unavailable:
        break;
    }
    why = "the folder's lock file " + (folder_ / "store.lock").string() + " cannot be used (" +
          ec.message() + ")";
    return Claim::Open;
  }

  Stored read() override {
    Stored s;
    std::error_code ec = storefile::readAll(file_, s.text);
    if (!ec) {
      s.kind = Stored::Kind::Text;
    } else if (ec == std::errc::no_such_file_or_directory) {
      s.kind = Stored::Kind::None;
    } else {
      s.kind = Stored::Kind::Unreadable;
      s.why = ec.message();
    }
    return s;
  }

  std::string keepAside(const std::string& text, bool copy, std::string& why) override {
    fs::path aside;
    if (auto ec = storefile::keepAside(file_, copy, text, aside)) {
      why = ec.message();
      return {};
    }
    return aside.string();
  }

  Written write(const std::string& text) override {
    Written w;
    if (auto ec = storefile::replaceDurably(file_, text, w.published)) w.why = ec.message();
    return w;
  }

 private:
  fs::path folder_;
  fs::path file_;
  storefile::FolderClaim claim_;
};

}  // namespace

std::unique_ptr<StoreBackend> makeBackend(const fs::path& folder) {
  return std::make_unique<FileBackend>(folder);
}

}  // namespace engine::store
#endif
