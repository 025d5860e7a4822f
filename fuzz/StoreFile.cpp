// The key-value store opening a store.json of any bytes. What it reads must write back and
// read again as the same values.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/store/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  using engine::KeyValueStore;
  const fs::path folder = fuzz::scratch() / "save";
  std::error_code ec;
  // Kept-aside copies of earlier inputs would pile up.
  fs::remove_all(folder, ec);
  fs::create_directories(folder);
  std::ofstream(folder / "store.json", std::ios::binary) << fuzz::textOf(data, size);
  KeyValueStore::open(folder);
  const std::map<std::string, std::string> read = KeyValueStore::all();
  if (!read.empty()) {
    // A write through the store, then a fresh open, must give the same texts back.
    KeyValueStore::setString(read.begin()->first, read.begin()->second);
    KeyValueStore::open(folder);
    if (KeyValueStore::all() != read) {
      std::fprintf(stderr, "the store lost or changed values over a write and a read\n");
      std::abort();
    }
  }
  fuzz::clearLog();
  return 0;
}
