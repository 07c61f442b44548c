#pragma once

// The sessions the soak test plays: a fixed list of seeds, each for a fixed
// number of steps, unless the environment asks for another.
//
//   HALVORA_SOAK_SEED   run this one seed instead of the fixed list
//   HALVORA_SOAK_STEPS  steps per seed (default 1200); a failure names its
//                       seed and step, so a run with that seed and step+1
//                       steps replays it.

#include <QList>
#include <QtGlobal>

namespace soak {

constexpr int defaultSteps = 1200;
// Seed 6 is the session that found the cancelled-new-row fault (its fixed
// test is tests/isotopes/tst_grid_window.cpp).
inline const QList<quint64> defaultSeeds = {1, 6, 20240611, 987654321};

inline QList<quint64> seedsToRun()
{
    bool ok = false;
    const quint64 chosen = qEnvironmentVariable("HALVORA_SOAK_SEED").toULongLong(&ok);
    return ok ? QList<quint64>{chosen} : defaultSeeds;
}

inline int stepsPerSeed()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("HALVORA_SOAK_STEPS", &ok);
    return ok && value > 0 ? value : defaultSteps;
}

} // namespace soak
