#include "model/tube_library.h"

#include "model/circuit_state.h"

const TubeLibrary& TheTubeLibrary() {
    static const TubeLibrary library{};
    return library;
}

std::span<const std::string_view> TubeListTexts() {
    return {};
}

const TubeModel* FindTubeModel(std::string_view) {
    return nullptr;
}

void LoadTubeModel(CircuitState&) {}

void LoadTubeRatings(CircuitState&, int) {}

std::optional<std::string> IdleCurrentCapText(const CircuitState&, Extended) {
    return std::nullopt;
}

TubeDataTexts TubeDataLabelTexts(const CircuitState&) {
    return {};
}
