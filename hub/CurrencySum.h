// The one place where currency amounts and prices are added or converted: every sum is held
// to the int range, so no grant, reward or price ever wraps around.
#pragma once

class CurrencySum {
public:
  CurrencySum() = delete;
  // a + b, held to INT_MIN..INT_MAX.
  static int Add(int a, int b);
  // The nearest int toward zero of `value`, held to the int range; NaN gives 0.
  static int Saturate(double value);
};
