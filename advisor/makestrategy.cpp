// Makes the strategy the program ships (StrategyData): the game's table in
// single precision with every state's variance, and the optimal player's
// exact final scores, computed by
// the engine on every core. The build runs it and puts what it wrote into
// the program (shippedstrategy.cpp):
//
//   kwintessa-strategy-data FILE STAMP
//
// FILE receives the bytes and STAMP a header naming their length and
// checksum, which the file that takes the bytes in includes, so that a
// compiler cache sees new bytes as a new source. Either is written only
// when it changes, so that nothing built from it is built again for
// nothing. Prints what it made: the expected final score and the final
// scores' mean, deviation and percentiles (nearest rank, as
// `kwintessa-advisor simulate` prints those of played games).

#include "exactdistribution.h"
#include "strategydata.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace kwintessa::advisor;

namespace {

std::string contentOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeIfChanged(const std::string &path, const std::string &content)
{
    if (contentOf(path) == content)
        return true;
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        if (!out.flush())
            return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: kwintessa-strategy-data FILE STAMP\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    ValueTable::Options options;
    options.spread = true;
    options.storage = ValueTable::Storage::Single;
    const ValueTable table(Rules::Ours, options);
    const double tableSeconds = secondsSince(start);
    const ScoreDistribution scores = ScoreDistribution::exact(ExactDistribution::compute(table));
    const double scoresSeconds = secondsSince(start) - tableSeconds;

    const std::vector<unsigned char> bytes = StrategyData::write(table, scores);
    const std::uint64_t checksum = StrategyData::checksum(
        bytes.data() + StrategyData::kHeaderBytes, bytes.size() - StrategyData::kHeaderBytes);
    char stamp[512];
    std::snprintf(stamp, sizeof stamp,
                  "#pragma once\n\n"
                  "// Written by kwintessa-strategy-data with the strategy's bytes.\n"
                  "#define KWINTESSA_STRATEGY_BYTES %zu\n"
                  "#define KWINTESSA_STRATEGY_CHECKSUM 0x%016" PRIx64 "ull\n",
                  bytes.size(), checksum);
    if (!writeIfChanged(argv[1], std::string(bytes.begin(), bytes.end())) ||
        !writeIfChanged(argv[2], stamp)) {
        std::fprintf(stderr, "kwintessa-strategy-data: cannot write %s or %s\n", argv[1], argv[2]);
        return 1;
    }

    std::ostringstream summary;
    summary << "strategy: " << bytes.size() << " bytes, table " << table.cellCount()
            << " values in " << tableSeconds << " s, final scores " << scores.lowest() << " to "
            << scores.highest() << " in " << scoresSeconds << " s\n";
    std::printf("%s", summary.str().c_str());
    std::printf("expected final score %.7f, deviation %.6f; exact mean %.7f, deviation %.6f\n",
                table.startValue(), table.startDeviation(), scores.mean(), scores.deviation());
    std::printf("percentiles 1/10/50/90/99: %d %d %d %d %d\n", scores.scoreAtPercentile(1),
                scores.scoreAtPercentile(10), scores.scoreAtPercentile(50),
                scores.scoreAtPercentile(90), scores.scoreAtPercentile(99));
    return 0;
}
