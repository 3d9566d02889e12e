/*
 * Does the arithmetic in a wider type and tests the limits before narrowing to int.
 */
#include "hub/CurrencySum.h"

#include <climits>
#include <cmath>

int CurrencySum::Add(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return static_cast<int>(sum);
}

int CurrencySum::Saturate(double value) {
  // NaN would fail both limit tests below and reach the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}
