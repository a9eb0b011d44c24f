// Thirteen turns of a game with known dice, with good and poor choices, an
// upper bonus and an extra five-of-a-kind, for the tests of the record and of
// the review. Each turn is a list of moves: rDDDDD a finished roll that lands
// the dice not held on those faces, hBBBBB the holds (1 held), eN an entry in
// category N.
#pragma once

namespace kwintessa::test {

inline constexpr const char *kScriptedGame[13] = {
    "r62616 h10101 r62656 h10101 r66626 e6",
    "r12346 e10",
    "r55555 e12",
    "r33224 h11000 r33312 e13",
    "r44411 e9",
    "r11256 h11000 r11134 h11100 r11112 e1",
    "r22653 h11000 r22244 e2",
    "r34561 h11110 r34562 e11",
    "r55123 h11000 r55566 e5",
    "r44661 h11000 r44432 h11100 r44441 e4",
    "r33366 e3",
    "r66662 e8",
    "r22251 h11100 r22222 e7",
};

} // namespace kwintessa::test
