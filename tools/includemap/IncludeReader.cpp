/*
 * Goes through the text line by line, strips the comments from each line and records the name
 * after an #include with its line number. The open-comment flag is the one piece of state that
 * passes between lines, so each line must go through the stripping in order, even one that holds
 * no include.
 */
#include "IncludeReader.h"

#include <cctype>

namespace includemap {

namespace {

// The line without its comments; `inBlock` carries an open /* comment over to the next line.
std::string codeOf(std::string_view line, bool& inBlock) {
  std::string code;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (inBlock) {
      if (line.compare(i, 2, "*/") == 0) {
        inBlock = false;
        ++i;
      }
      continue;
    }
    if (line.compare(i, 2, "//") == 0) break;
    if (line.compare(i, 2, "/*") == 0) {
      inBlock = true;
      ++i;
      // The comment leaves one space behind, so the words on either side of it do not join up.
      code += ' ';
      continue;
    }
    code += line[i];
  }
  return code;
}

std::size_t skipSpace(const std::string& s, std::size_t i) {
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  return i;
}

}  // namespace

std::vector<Include> IncludeReader::read(std::string_view text) {
  std::vector<Include> out;
  bool inBlock = false;
  int number = 0;
  std::size_t from = 0;
  // After a final newline `from` equals text.size(): the last line is then empty, adds nothing and
  // ends the loop.
  while (from <= text.size()) {
    const std::size_t end = text.find('\n', from);
    const std::string_view line =
        text.substr(from, end == std::string_view::npos ? text.npos : end - from);
    ++number;
    const std::string code = codeOf(line, inBlock);
    std::size_t i = skipSpace(code, 0);
    if (i < code.size() && code[i] == '#') {
      i = skipSpace(code, i + 1);
      // skipSpace stops at code.size() at the latest, so a lone '#' still gives compare a valid
      // position.
      if (code.compare(i, 7, "include") == 0) {
        i = skipSpace(code, i + 7);
        if (i < code.size() && (code[i] == '"' || code[i] == '<')) {
          const char close = code[i] == '"' ? '"' : '>';
          const std::size_t stop = code.find(close, i + 1);
          if (stop != std::string::npos) {
            out.push_back({number, code.substr(i + 1, stop - i - 1), close == '>'});
          }
        }
      }
    }
    if (end == std::string_view::npos) break;
    from = end + 1;
  }
  return out;
}

}  // namespace includemap
