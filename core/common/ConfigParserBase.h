#pragma once
// Base of every tab-separated design table. A table only decodes one row in ReadOneLine;
// line splitting, comments, column consumption, line numbers and error collection live
// here, so that one bad row costs that row and nothing else.
#include <deque>
#include <memory>
#include <string>

#include "core/common/TextReader.h"

namespace Common {

class ConfigParserBase {
 public:
  virtual ~ConfigParserBase() = default;

  /// The table's file name, used only in error messages ("Data/生产配置表.txt").
  std::string szFileName;
  /// The source of the table's lines; a table without one is skipped. Released once read.
  std::unique_ptr<TextReader> Reader;

  /// Reads every line of `Reader`, handing each non-comment line with columns to
  /// ReadOneLine and recording its failure in ConfigParserManager::ErrorStr.
  void OnLoad();

  /// Decodes the current line's columns into a row, through the Read* calls.
  virtual void ReadOneLine() = 0;
  /// Prepares for a load, before any table is read.
  virtual void OnReset() {}
  /// Checks across tables, after all of them are read.
  virtual void OnCheck() {}

 protected:
  /// Takes the next column; throws std::out_of_range when the line has no more.
  std::string ReadString();
  /// Takes the next column as a whole 32-bit decimal integer; throws on anything else.
  int ReadNumber();
  /// Takes the next column as a whole finite 32-bit float ("1.5", "-2", "1e3"); throws
  /// on anything else.
  float ReadFloat();

 private:
  void SplitColumns(const std::string& line);

  std::deque<std::string> StringList;
  int iLine = 1;
  /// 1-based number of the column the next Read* call takes, for error messages.
  int iColumn = 1;
};

}  // namespace Common
