/*
 * Keeps one die's face and two flags: starting sets both, stopping clears only the first, and the
 * next tick clears the second.
 */
#include "die.h"

#include "randomsource.h"

namespace kwintessa {

void Die::setFace(int face)
{
    if (face >= 1 && face <= 6)
        m_face = face;
}

void Die::startTurning()
{
    m_turning = true;
    m_moving = true;
}

void Die::requestStop()
{
    m_turning = false;
}

bool Die::tick(RandomSource &random)
{
    if (!m_moving)
        return false;
    int r = random.drawFace();
    // A 4 drawn on a shown 4 gives 3.
    if (r == m_face)
        r = (r == 1) ? 2 : r - 1;
    m_face = r;
    if (!m_turning)
        m_moving = false;
    return true;
}

} // namespace kwintessa
