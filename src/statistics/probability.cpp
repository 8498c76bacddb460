#include "statistics/probability.h"

#include <cmath>
#include <limits>

namespace vl {
namespace {

// Regularized upper incomplete gamma Q(a, x), by its series below a + 1 and its continued
// fraction above (the usual split: each converges fast on its side).
double upperGamma(double a, double x)
{
    if (x <= 0)
        return 1;
    const double logPrefix = a * std::log(x) - x - std::lgamma(a);
    if (x < a + 1) {
        double term = 1 / a, sum = term;
        for (int n = 1; n < 1000 && std::fabs(term) > std::fabs(sum) * 1e-15; ++n) {
            term *= x / (a + n);
            sum += term;
        }
        return 1 - sum * std::exp(logPrefix);
    }
    const double tiny = std::numeric_limits<double>::min() / std::numeric_limits<double>::epsilon();
    double b = x + 1 - a, c = 1 / tiny, d = 1 / b, h = d;
    for (int i = 1; i < 1000; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < tiny)
            d = tiny;
        c = b + an / c;
        if (std::fabs(c) < tiny)
            c = tiny;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1) < 1e-15)
            break;
    }
    return std::exp(logPrefix) * h;
}

// Binomial coefficients up to C(80, 20) ~ 3.5e18, by products, to double precision.
double choose(int n, int k)
{
    double c = 1;
    for (int i = 1; i <= k; ++i)
        c = c * (n - k + i) / i;
    return c;
}

} // namespace

double chiSquareUpperTail(double x, int df)
{
    return upperGamma(df / 2.0, x / 2.0);
}

// The variance. A draw holds number n with p = 20/80 = 1/4, so over D draws its count X_n
// is binomial: Var X_n = D p (1 - p). Two numbers are drawn together with probability
// (20 * 19) / (80 * 79), so per draw Cov(X_n, X_m) = 380/6320 - 1/16 = -p (1 - p) / 79, and
// over D draws Cov = -D p (1 - p) / 79. The covariance matrix is therefore
//     C = c (I - J / 80),  c = D p (1 - p) * 80 / 79,
// c times the projection onto the counts that sum to 20 D (J: all ones; the counts always
// sum to 20 D, so one direction carries no variance). Hence, for large D,
//     T = sum (X_n - D p)^2 / c
// is chi-square with 79 degrees of freedom. The plain Pearson statistic divides by D p
// instead: it is T * (1 - p) * 80 / 79 ~ 0.76 T, so its mean is 60, not 79, and it almost
// never reaches the critical values of its nominal distribution even under a real bias.
UniformityTest testUniformity(const ByNumber<int> &count, int draws)
{
    UniformityTest t;
    t.draws = draws;
    constexpr double p = 0.25;
    t.expected = draws * p;
    if (draws <= 0)
        return t;
    const double c = draws * p * (1 - p) * 80.0 / 79.0;
    const double sd = std::sqrt(draws * p * (1 - p));
    for (int n = 1; n <= 80; ++n) {
        const double deviation = count[n] - t.expected;
        t.statistic += deviation * deviation / c;
        t.pearson += deviation * deviation / t.expected;
        t.z[n] = deviation / sd;
        if (count[n] > count[t.mostDrawn])
            t.mostDrawn = n;
        if (count[n] < count[t.leastDrawn])
            t.leastDrawn = n;
    }
    t.pValue = chiSquareUpperTail(t.statistic, t.degreesOfFreedom);
    return t;
}

double matchProbability(int k, int m)
{
    if (m < 0 || m > k || m > 20 || k - m > 60)
        return 0;
    return choose(k, m) * choose(80 - k, 20 - m) / choose(80, 20);
}

} // namespace vl
