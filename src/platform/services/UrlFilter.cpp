/*
 * Decides whether a link may be opened and words the reason when it may not; an empty string means
 * accepted. refusal() checks the length, then makes one pass over the characters that also proves
 * each percent escape whole, then reads the scheme and hands the rest to the check for it. Web
 * links go through checkAuthority() and, unless the host is in brackets, checkHostName(); mail
 * links go through checkMailto(). These helpers decode escapes without testing them, so they may
 * run only after that pass.
 */
#include "platform/services/UrlFilter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t kMaxLength = 2048;

// The <cctype> functions are undefined for negative values, so each char is made unsigned first,
// here and in the helpers below.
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

// Only meaningful for a hex digit: 'F' is lowered to 'f' and gives 5 + 10 = 15.
int hexValue(char c) {
  return isDigit(c) ? c - '0' : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

// %XX escapes decoded (the caller has checked every escape is well formed).
std::string percentDecoded(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      // "%41" gives 4 * 16 + 1 = 65, the letter A.
      out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// A dotted-decimal IPv4 address: four numbers 0-255 without leading zeros. (The URL standard
// also reads hex, octal and shortened forms; a link the game shows never needs them.)
bool isIpv4(std::string_view host) {
  int parts = 0;
  std::size_t start = 0;
  // The <= gives a trailing dot its own empty part: "1.2.3." reaches start 6, equal to the size,
  // and is refused.
  while (start <= host.size()) {
    const std::size_t dot = std::min(host.find('.', start), host.size());
    const std::string_view part = host.substr(start, dot - start);
    // At most three digits also keeps value below 1000, so it cannot overflow.
    if (part.empty() || part.size() > 3 || (part.size() > 1 && part[0] == '0')) return false;
    int value = 0;
    for (char c : part) {
      if (!isDigit(c)) return false;
      value = value * 10 + (c - '0');
    }
    if (value > 255) return false;
    ++parts;
    start = dot + 1;
  }
  return parts == 4;
}

// A host name after percent-decoding, by the rules the URL standard and DNS give it: ASCII
// letters, digits and hyphens in labels of 1 to 63 characters that neither start nor end with a
// hyphen, at most 253 in all, no empty label (one trailing dot is allowed), and a name whose last
// label is a number must be an IPv4 address. Non-ASCII names arrive in their xn-- form.
std::string checkHostName(std::string_view written) {
  // Decoding comes first so that the rules judge the name the escapes stand for: "a%2Fb" becomes
  // "a/b" and is refused.
  std::string host = lower(percentDecoded(written));
  if (!host.empty() && host.back() == '.') host.pop_back();
  if (host.empty()) return "has no host";
  if (host.size() > 253) return "has a host name longer than 253 characters";
  // The labels are views into host, which must not change from here on.
  std::vector<std::string_view> labels;
  for (std::size_t start = 0; start <= host.size();) {
    const std::size_t dot = std::min(host.find('.', start), host.size());
    labels.push_back(std::string_view(host).substr(start, dot - start));
    start = dot + 1;
  }
  for (std::string_view label : labels) {
    if (label.empty()) return "has an empty label in its host";
    if (label.size() > 63) return "has a host label longer than 63 characters";
    for (char c : label) {
      if (!isAlnum(c) && c != '-') return "has a malformed host";
    }
    if (label.front() == '-' || label.back() == '-')
      return "has a host label that starts or ends with '-'";
  }
  const std::string_view last = labels.back();
  if (std::all_of(last.begin(), last.end(), isDigit) && !isIpv4(host)) {
    return "has a malformed IPv4 host";
  }
  return {};
}

// host[:port], where host is a name or an [IPv6] literal, and the port is 1 to 65535.
std::string checkAuthority(std::string_view authority) {
  if (authority.empty()) return "has no host";
  const std::size_t at = authority.rfind('@');
  std::string_view hostPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
  std::string_view port;
  bool hasPort = false;
  if (!hostPort.empty() && hostPort.front() == '[') {
    const std::size_t close = hostPort.find(']');
    // The bracket must close at index 3 or later, which leaves room for "::", the shortest IPv6
    // address.
    if (close == std::string_view::npos || close < 3) return "has a malformed host";
    for (char c : hostPort.substr(1, close - 1)) {
      if (!isHex(c) && c != ':' && c != '.') return "has a malformed host";
    }
    const std::string_view rest = hostPort.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return "has a malformed host";
      port = rest.substr(1);
      hasPort = true;
    }
  } else {
    const std::size_t colon = hostPort.find(':');
    std::string_view host = hostPort;
    if (colon != std::string_view::npos) {
      host = hostPort.substr(0, colon);
      port = hostPort.substr(colon + 1);
      hasPort = true;
    }
    if (host.empty()) return "has no host";
    if (const std::string why = checkHostName(host); !why.empty()) return why;
  }
  if (hasPort) {
    if (port.empty()) return "has an empty port";
    // Testing length and digits first means std::stol below cannot throw; it sees 99999 at most.
    if (port.size() > 5 || !std::all_of(port.begin(), port.end(), isDigit)) {
      return "has a malformed port";
    }
    const long number = std::stol(std::string(port));
    if (number < 1 || number > 65535) return "has a port outside 1-65535";
  }
  return {};
}

// mailto:address[?header=value&...]: only the headers of an ordinary message, never ones that
// make the mail program attach or read a file.
std::string checkMailto(std::string_view rest) {
  const std::size_t question = rest.find('?');
  // Without a '?' the position is npos and the whole rest is the address. It is decoded first, so
  // an '@' written as %40 counts too.
  const std::string address = percentDecoded(rest.substr(0, question));
  const std::size_t at = address.find('@');
  if (address.empty() || at == std::string::npos || at == 0 || at + 1 == address.size())
    return "has no mail address";
  if (question == std::string_view::npos) return {};
  std::string_view query = rest.substr(question + 1);
  // Takes one field per turn: "subject=Hi&body=x" yields subject, then body. A single trailing '&'
  // ends the loop, but an empty field before another one has an empty name and is refused.
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view field = query.substr(0, amp);
    // Decoded and lowered before the comparison, so neither escapes nor capitals can disguise a
    // header name.
    const std::string name = lower(percentDecoded(field.substr(0, field.find('='))));
    if (name != "to" && name != "cc" && name != "bcc" && name != "subject" && name != "body" &&
        name != "in-reply-to") {
      return "has the mail header '" + name.substr(0, 40) +
             "' (only to, cc, bcc, subject, body and in-reply-to)";
    }
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
  }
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
        // An escape needs two more characters, so "%4" at the end of the link is refused before
        // the digits are read.
        if (i + 2 >= url.size() || !isHex(url[i + 1]) || !isHex(url[i + 2]))
          return "has a malformed percent escape";
        break;
      default:
        break;
    }
  }
  const std::size_t colon = url.find(':');
  // Since the first character must be a letter, text starting with '-' never gets through to look
  // like a program option.
  if (colon == std::string_view::npos || colon == 0 || !isAlpha(url[0])) return "has no scheme";
  for (char c : url.substr(0, colon)) {
    // In "example.org/a:b" the colon belongs to the path, and the '/' before it shows that no
    // scheme was given.
    if (!isAlnum(c) && c != '+' && c != '-' && c != '.') return "has no scheme";
  }
  const std::string scheme = lower(url.substr(0, colon));
  const std::string_view rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    if (rest.substr(0, 2) != "//") return "is not of the form " + scheme + "://host/...";
    const std::string_view afterSlashes = rest.substr(2);
    // The authority ends at the first of these, or at the end of the link when none is found.
    // Cutting here keeps an '@' or ':' further on away from the host check.
    const std::size_t end = afterSlashes.find_first_of("/?#");
    const std::string why = checkAuthority(afterSlashes.substr(0, end));
    return why;
  }
  if (scheme == "mailto") return checkMailto(rest);
  return "scheme '" + printable(scheme) + "' is not allowed (only http, https and mailto)";
}

std::string UrlFilter::printable(std::string_view url) {
  std::string out;
  // The cut counts input bytes, and an escaped byte takes four characters, so the result can reach
  // 800 plus the dots.
  for (char ch : url.substr(0, 200)) {
    const auto c = static_cast<unsigned char>(ch);
    // The backslash is escaped as well, so a literal "\x41" in the link cannot pass for an escaped
    // byte.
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
