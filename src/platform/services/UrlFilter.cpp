#include "platform/services/UrlFilter.h"

#include <cctype>
#include <cstdio>

namespace platform {

namespace {

constexpr std::size_t kMaxLength = 2048;

bool isHex(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}
bool isAlpha(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool isAlnum(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}
bool isDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// host[:port], where host is a name (letters, digits, '-', '.') or an [IPv6] literal.
std::string checkAuthority(std::string_view authority) {
  if (authority.empty()) return "has no host";
  const std::size_t at = authority.rfind('@');
  std::string_view hostPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
  std::string_view host = hostPort;
  std::string_view port;
  if (!hostPort.empty() && hostPort.front() == '[') {
    const std::size_t close = hostPort.find(']');
    if (close == std::string_view::npos) return "has a malformed host";
    for (char c : hostPort.substr(1, close - 1)) {
      if (!isHex(c) && c != ':' && c != '.') return "has a malformed host";
    }
    host = hostPort.substr(0, close + 1);
    const std::string_view rest = hostPort.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return "has a malformed host";
      port = rest.substr(1);
    }
    if (close < 3) return "has a malformed host";
  } else {
    const std::size_t colon = hostPort.find(':');
    if (colon != std::string_view::npos) {
      host = hostPort.substr(0, colon);
      port = hostPort.substr(colon + 1);
      if (port.empty()) return "has an empty port";
    }
    if (host.empty()) return "has no host";
    for (char c : host) {
      if (!isAlnum(c) && c != '-' && c != '.' && c != '%') return "has a malformed host";
    }
  }
  for (char c : port) {
    if (!isDigit(c)) return "has a malformed port";
  }
  if (port.size() > 5) return "has a malformed port";
  return {};
}

}  // namespace

std::string UrlFilter::refusal(std::string_view url) {
  if (url.empty()) return "empty";
  if (url.size() > kMaxLength) return "longer than 2048 characters";
  for (std::size_t i = 0; i < url.size(); ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (c <= 0x20 || c >= 0x7f) return "contains spaces, control or non-ASCII characters";
    switch (c) {
      case '"':
      case '<':
      case '>':
      case '\\':
      case '^':
      case '`':
      case '{':
      case '|':
      case '}':
        return std::string("contains the character '") + static_cast<char>(c) + "'";
      case '%':
        if (i + 2 >= url.size() || !isHex(url[i + 1]) || !isHex(url[i + 2]))
          return "has a malformed percent escape";
        break;
      default:
        break;
    }
  }
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !isAlpha(url[0])) return "has no scheme";
  for (char c : url.substr(0, colon)) {
    if (!isAlnum(c) && c != '+' && c != '-' && c != '.') return "has no scheme";
  }
  const std::string scheme = lower(url.substr(0, colon));
  const std::string_view rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    if (rest.substr(0, 2) != "//") return "is not of the form " + scheme + "://host/...";
    const std::string_view afterSlashes = rest.substr(2);
    const std::size_t end = afterSlashes.find_first_of("/?#");
    const std::string why = checkAuthority(afterSlashes.substr(0, end));
    return why;
  }
  if (scheme == "mailto") {
    const std::string_view address = rest.substr(0, rest.find('?'));
    const std::size_t at = address.find('@');
    if (address.empty() || at == std::string_view::npos || at == 0 || at + 1 == address.size())
      return "has no mail address";
    return {};
  }
  return "scheme '" + printable(scheme) + "' is not allowed (only http, https and mailto)";
}

std::string UrlFilter::printable(std::string_view url) {
  std::string out;
  for (char ch : url.substr(0, 200)) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c >= 0x7f || c == '\\') {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  if (url.size() > 200) out += "...";
  return out;
}

}  // namespace platform
