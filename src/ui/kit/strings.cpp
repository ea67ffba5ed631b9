#include "ui/kit/strings.h"

#include <QComboBox>

std::string TextOf(const QComboBox* box) {
    return ToStd(box->currentText());
}
