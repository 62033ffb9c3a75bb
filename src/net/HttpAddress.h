// Web addresses as the web commands take them: "scheme://user:password@host:port/path?query".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vnt {

struct THttpAddress {
  std::string Scheme;  // "http" or "https", in lower case
  std::string User, Password;
  bool HasUser = false;
  std::string Host;  // as written, brackets of an IPv6 literal kept
  uint16_t Port = 80;
  std::string PathAndQuery = "/";

  bool Secure() const { return Scheme == "https"; }
  uint16_t DefaultPort() const { return Secure() ? 443 : 80; }
  // The address again, without user information or fragment.
  std::string Text() const;
};

// Each space as "%20"; every other character stays as given.
std::string SpacesAsPercent20(const std::string& address);

// The parts of an absolute http or https address; none for anything else, and for an address
// holding control characters, which would break the request's lines.
std::optional<THttpAddress> ParseHttpAddress(const std::string& address);

// Where a redirect leads: an absolute address as it stands, "//host/path" with the base's
// scheme, "/path" on the base's host, anything else beside the base's path.
std::string ResolveLocation(const THttpAddress& base, const std::string& location);

}  // namespace vnt
