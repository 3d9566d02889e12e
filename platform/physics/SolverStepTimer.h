// The solver's own step timer, made silent: the solver times the phases of each step with
// the wall clock for a profile that nothing in this game reads.
#pragma once

namespace SolverStepTimer {
// Does nothing; the physics world calls it so that the silent timer is linked into every
// program that steps a world.
void Use();
}  // namespace SolverStepTimer
