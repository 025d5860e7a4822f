/*
 * Collects tables in Files, which owns them, then drives each load pass over the whole list.
 */
#include "core/common/ConfigParserManager.h"

#include <utility>

namespace Common {

ConfigParserBase& ConfigParserManager::Push(std::unique_ptr<ConfigParserBase> baseFile,
                                            std::unique_ptr<TextReader> sr,
                                            std::string szFileName) {
  baseFile->szFileName = std::move(szFileName);
  baseFile->Reader = std::move(sr);
  Files.push_back(std::move(baseFile));
  // The reference outlives growth of Files, since the table sits behind a unique_ptr, but not
  // Files.clear().
  return *Files.back();
}

void ConfigParserManager::LoadAllFiles() {
  ErrorStr.clear();
  for (auto& file : Files) file->OnReset();
  for (auto& file : Files) file->OnLoad();
  for (auto& file : Files) file->OnCheck();
}

}  // namespace Common
