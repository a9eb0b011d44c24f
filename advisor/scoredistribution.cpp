/*
 * Turns final scores, or ready-made probabilities, into shares indexed by score. Both ways end in
 * summarise(), which derives the lowest score, mean and deviation; the queries then only read the
 * shares.
 */
#include "scoredistribution.h"

#include "simulator.h"

#include <algorithm>
#include <cmath>

namespace kwintessa::advisor {

ScoreDistribution::ScoreDistribution(const std::vector<int> &scores)
{
    std::vector<std::uint64_t> counts;
    for (int s : scores) {
        // Negative scores are left out of the game count too, so the shares still add up to 1.
        if (s < 0)
            continue;
        if (static_cast<std::size_t>(s) >= counts.size())
            counts.resize(static_cast<std::size_t>(s) + 1);
        ++counts[static_cast<std::size_t>(s)];
        ++m_games;
    }
    m_shares.resize(counts.size());
    // When no score was counted the loop does not run, so nothing is divided by zero games.
    for (std::size_t s = 0; s < counts.size(); ++s)
        m_shares[s] = static_cast<double>(counts[s]) / static_cast<double>(m_games);
    summarise();
}

ScoreDistribution ScoreDistribution::exact(std::vector<double> probabilities)
{
    ScoreDistribution d;
    d.m_shares = std::move(probabilities);
    // Without the trailing zeros highest() is a score that can occur; if nothing is left, the
    // distribution is empty and not exact.
    while (!d.m_shares.empty() && d.m_shares.back() <= 0)
        d.m_shares.pop_back();
    d.m_exact = !d.m_shares.empty();
    d.summarise();
    return d;
}

void ScoreDistribution::summarise()
{
    const auto first =
        std::find_if(m_shares.begin(), m_shares.end(), [](double p) { return p > 0; });
    m_lowest = static_cast<int>(first - m_shares.begin());
    double mean = 0;
    for (std::size_t s = 0; s < m_shares.size(); ++s)
        mean += static_cast<double>(s) * m_shares[s];
    double variance = 0;
    // Weighted by shares, this divides by n, not by n - 1 as ScoreHistogram::summary() does.
    for (std::size_t s = 0; s < m_shares.size(); ++s)
        variance += (static_cast<double>(s) - mean) * (static_cast<double>(s) - mean) * m_shares[s];
    m_mean = mean;
    m_deviation = std::sqrt(variance);
}

ScoreDistribution ScoreDistribution::simulate(const ValueTable &table, std::uint64_t games,
                                              std::uint64_t seed, unsigned threads)
{
    return ScoreDistribution(Simulator(table).play(games, seed, threads));
}

double ScoreDistribution::share(int score) const
{
    return score >= 0 && score <= highest() ? m_shares[static_cast<std::size_t>(score)] : 0;
}

double ScoreDistribution::percentile(int score) const
{
    if (empty())
        return 0;
    double below = 0;
    for (int s = 0; s < score && s <= highest(); ++s)
        below += m_shares[static_cast<std::size_t>(s)];
    // With shares 0.2, 0.5 and 0.3 on 10, 20 and 30, a score of 20 ranks at 20 + 25 = 45. The cap
    // catches sums that round to just over 1.
    return std::min(100.0, 100.0 * (below + share(score) / 2));
}

int ScoreDistribution::scoreAtPercentile(double percent) const
{
    // A share a rounding short of the mark still reaches it.
    const double mark = percent / 100 - 1e-12;
    double seen = 0;
    for (int s = 0; s <= highest(); ++s) {
        seen += m_shares[static_cast<std::size_t>(s)];
        // Scores nobody reaches are passed over, so 0 per cent gives the lowest score that occurs,
        // not 0.
        if (m_shares[static_cast<std::size_t>(s)] > 0 && seen >= mark)
            return s;
    }
    return highest();
}

std::vector<double> ScoreDistribution::bins(int width) const
{
    if (width < 1 || m_shares.empty())
        return {};
    // The extra bin takes the remainder: 25 shares at width 10 need 25 / 10 + 1 = 3 bins, the last
    // for 20 to 24.
    std::vector<double> out(m_shares.size() / static_cast<std::size_t>(width) + 1);
    for (std::size_t s = 0; s < m_shares.size(); ++s)
        out[s / static_cast<std::size_t>(width)] += m_shares[s];
    return out;
}

} // namespace kwintessa::advisor
