// The scenario slots' data.
#include "ui/scenarios/scenarios.h"

void ScenarioSlot::Set(ScenarioField field, const QString& text) {
    Texts[static_cast<std::size_t>(field)] = text.left(kScenarioTextLength);
}

TScenarioStore::TScenarioStore(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("ScenarioStore"));
}
