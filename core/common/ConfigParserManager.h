#pragma once
// The registry of design tables. Loading goes in three passes over all tables (reset, read,
// check) so that a table's check may look at every other table already read.
#include <memory>
#include <string>
#include <vector>

#include "core/common/ConfigParserBase.h"
#include "core/common/TextReader.h"

namespace Common {

class ConfigParserManager {
 public:
  /// Every error of the last load, one "<file>: <line>----Exception:<message>\n" per line.
  static inline std::string ErrorStr;
  /// The registered tables, in registration order.
  static inline std::vector<std::unique_ptr<ConfigParserBase>> Files;

  /// Names the table, gives it its reader (may be null) and appends it to Files.
  static ConfigParserBase& Push(std::unique_ptr<ConfigParserBase> baseFile,
                                std::unique_ptr<TextReader> sr, std::string szFileName);
  /// Clears ErrorStr, then runs OnReset, OnLoad and OnCheck, each over every table in turn.
  static void LoadAllFiles();
};

}  // namespace Common
