#include "model/derived_results.h"

void ShowResults(CircuitState&, const SetupTexts&, IResultSink&) {}
