#include "scoredistribution.h"

#include "simulator.h"

#include <algorithm>

namespace kwintessa::advisor {

ScoreDistribution::ScoreDistribution(const std::vector<int> &scores)
{
    double sum = 0;
    for (int s : scores) {
        if (s < 0)
            continue;
        if (static_cast<std::size_t>(s) >= m_counts.size())
            m_counts.resize(static_cast<std::size_t>(s) + 1);
        ++m_counts[static_cast<std::size_t>(s)];
        ++m_games;
        sum += s;
    }
    m_mean = m_games ? sum / static_cast<double>(m_games) : 0;
    const auto first =
        std::find_if(m_counts.begin(), m_counts.end(), [](std::uint64_t n) { return n > 0; });
    m_lowest = static_cast<int>(first - m_counts.begin());
}

ScoreDistribution ScoreDistribution::simulate(const ValueTable &table, std::uint64_t games,
                                              std::uint64_t seed, unsigned threads)
{
    return ScoreDistribution(Simulator(table).play(games, seed, threads));
}

std::uint64_t ScoreDistribution::count(int score) const
{
    return score >= 0 && score <= highest() ? m_counts[static_cast<std::size_t>(score)] : 0;
}

double ScoreDistribution::percentile(int score) const
{
    if (m_games == 0)
        return 0;
    std::uint64_t below = 0;
    for (int s = 0; s < score && s <= highest(); ++s)
        below += m_counts[static_cast<std::size_t>(s)];
    const double rank = static_cast<double>(below) + count(score) / 2.0;
    return 100.0 * rank / static_cast<double>(m_games);
}

std::vector<std::uint64_t> ScoreDistribution::bins(int width) const
{
    if (width < 1 || m_counts.empty())
        return {};
    std::vector<std::uint64_t> out(m_counts.size() / static_cast<std::size_t>(width) + 1);
    for (std::size_t s = 0; s < m_counts.size(); ++s)
        out[s / static_cast<std::size_t>(width)] += m_counts[s];
    return out;
}

} // namespace kwintessa::advisor
