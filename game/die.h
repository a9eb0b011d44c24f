#pragma once

namespace kwintessa {

class RandomSource;

// One die of the table: a face 1..6 and a turning flag.
//
// A turning die changes face at every tick of the 60 ms clock that its
// owner drives. Clearing the flag does not freeze the face: the die still
// takes its next tick, draws one last face and only then halts. `moving()`
// tells whether the die still wants ticks.
class Die
{
public:
    int face() const { return m_face; }
    // Shows `face` (1..6) at once; a turning die replaces it at its next tick.
    void setFace(int face);

    // The turning flag as set by start and stop.
    bool turning() const { return m_turning; }
    // True while the die still takes ticks: turning, or stopped but not yet
    // past its last tick.
    bool moving() const { return m_moving; }

    void startTurning();
    void requestStop();

    // One tick of the clock. A moving die draws a new face that always
    // differs from the one shown (a draw equal to it becomes one less, or 2
    // for a 1) and halts if it was told to stop. Returns true if the face
    // changed.
    bool tick(RandomSource &random);

private:
    int m_face = 1;
    bool m_turning = false;
    bool m_moving = false;
};

} // namespace kwintessa
