#include "shippedstrategy.h"

// The length and checksum of the bytes taken in below: a change of the bytes
// changes this file as a compiler (and its cache) reads it.
#include "strategystamp.h"

#if defined(__ELF__) && defined(KWINTESSA_STRATEGY_FILE)

// The bytes, read by the assembler from the file the build made, into the
// program's read-only data: mapped from the program file only when read.
__asm__(".pushsection .rodata.kwintessa_strategy,\"a\",@progbits\n"
        ".balign 16\n"
        ".globl kwintessa_strategy_begin\n"
        ".hidden kwintessa_strategy_begin\n"
        "kwintessa_strategy_begin:\n"
        ".incbin \"" KWINTESSA_STRATEGY_FILE "\"\n"
        ".globl kwintessa_strategy_end\n"
        ".hidden kwintessa_strategy_end\n"
        "kwintessa_strategy_end:\n"
        ".popsection\n");

extern "C" {
extern const unsigned char kwintessa_strategy_begin[];
extern const unsigned char kwintessa_strategy_end[];
}

namespace kwintessa::advisor {

StrategyBytes shippedStrategy()
{
    const auto size = static_cast<std::size_t>(kwintessa_strategy_end - kwintessa_strategy_begin);
    if (size != KWINTESSA_STRATEGY_BYTES)
        return {};
    return {kwintessa_strategy_begin, size, true};
}

} // namespace kwintessa::advisor

#else

namespace kwintessa::advisor {

// Where the bytes cannot be taken in, the engine computes its strategy.
StrategyBytes shippedStrategy()
{
    return {};
}

} // namespace kwintessa::advisor

#endif
