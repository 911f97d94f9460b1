/*
 * Judges request fields by fixed ASCII rules and uses OpenSSL to make, hash and compare secrets.
 * Bad input comes back as a return value, while a failed random source throws. Tokens and digests
 * share one lowercase hex encoder.
 */
#include "apps/zen-services/board_rules.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace zen::services {

namespace {

std::string Hex(const unsigned char* data, size_t n) {
  static const char digits[] = "0123456789abcdef";
  std::string out(2 * n, '0');
  for (size_t i = 0; i < n; ++i) {
    // The high half goes first: 0x2f becomes "2f".
    out[2 * i] = digits[data[i] >> 4];
    out[2 * i + 1] = digits[data[i] & 15];
  }
  return out;
}

bool NameChar(char c) {
  // Explicit ranges ignore the locale and refuse every byte of a multi-byte UTF-8 character.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
         c == '-' || c == '.';
}

}  // namespace

std::string NameProblem(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (name.size() > kMaxNameLength) return "the name is longer than 20 characters";
  for (char c : name)
    if (!NameChar(c)) return "the name may hold only letters, digits, spaces, '_', '-' and '.'";
  // front() and back() rely on the empty check above.
  if (name.front() == ' ' || name.back() == ' ') return "the name starts or ends with a space";
  return {};
}

bool ValidScore(int64_t score) { return score >= 0 && score <= kMaxScore; }

std::string NewToken() {
  unsigned char bytes[32];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for a token");
  return Hex(bytes, sizeof bytes);
}

std::string Sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(text.data(), text.size(), digest, &n, EVP_sha256(), nullptr);
  return Hex(digest, n);
}

bool SameSecret(std::string_view a, std::string_view b) {
  // Compare digests, so the length of the secret does not leak either.
  std::string da = Sha256Hex(a), db = Sha256Hex(b);
  // Both digests have 64 characters, so one size covers both even when a and b differ in length.
  return CRYPTO_memcmp(da.data(), db.data(), da.size()) == 0;
}

std::optional<int64_t> ParseCount(std::string_view text) {
  // Eighteen digits stay below 10^18, so v cannot overflow; leading zeros count towards the 18.
  if (text.empty() || text.size() > 18) return std::nullopt;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace zen::services
