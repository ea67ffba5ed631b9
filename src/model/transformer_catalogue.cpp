#include "model/transformer_catalogue.h"

#include "model/circuit_state.h"

const TransformerCatalogue& TheTransformerCatalogue() {
    static const TransformerCatalogue catalogue{};
    return catalogue;
}

std::span<const std::string_view> TransformerNames() {
    return {};
}

TransformerApplication SetTransformerFigures(CircuitState&, int) {
    return {};
}
