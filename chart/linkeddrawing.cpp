// Compiled into the programs that link the chart's drawing instead of
// loading halvora-chart.so from beside themselves (the tests and the
// benchmarks). The reference keeps the library among the program's own even
// where the linker drops libraries nothing refers to, and DecayChart then
// finds the entry point among the program's symbols.
#include "chart/decaychartview.h"

namespace {

[[gnu::used]] const DecayChartDrawingFactory linkedDrawing = &halvora_createDecayChartDrawing;

} // namespace
