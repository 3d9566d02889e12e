// Escaping for web requests: query values are percent-encoded and form bodies are
// form-encoded, so that a value holding "&", "=" or "+" stays one value.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace UrlEncoding {
// Every byte but A-Z, a-z, 0-9, "-", "_", "." and "~" as "%XX" (upper-case hex).
std::string Percent(const std::string& value);
// As Percent, with a space written "+" (application/x-www-form-urlencoded).
std::string Form(const std::string& value);
// Undoes Percent and Form ("+" reads as a space); a "%" not followed by two hex digits
// stays as it is.
std::string Decode(const std::string& text);
// "k1=v1&k2=v2" with keys and values form-encoded, in the given order.
std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields);
// The pairs of a query or form body, decoded, in order; a pair without "=" has an empty value.
std::vector<std::pair<std::string, std::string>> ParsePairs(const std::string& text);
}  // namespace UrlEncoding
