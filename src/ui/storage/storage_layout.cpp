// The saved circuits dialog's controls at their designed places (pixels at 96 dots per inch):
// the list of saved circuits, its note, the name and description fields and the buttons.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "ui/kit/fonts.h"
#include "ui/kit/tag.h"
#include "ui/storage/storage.h"

namespace {

constexpr int kFormWidth = 471;
constexpr int kFormHeight = 313;

// A caption label at its place, sized to its text.
QLabel* MakeCaption(QWidget* parent, const char* name, const QString& text, int left, int top, int tag) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(left, top);
    label->adjustSize();
    SetTag(label, tag);
    return label;
}

} // namespace

void TStorageForm::CreateControls() {
    setFont(ArialPx(11, true));
    Label3 = MakeCaption(this, "Label3", QStringLiteral("Previously Saved Circuit Values"), 16, 2, 120);

    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setGeometry(16, 17, 337, 113);
    SetTag(ListBox, 121);

    LblInfo = new QLabel(this);
    LblInfo->setObjectName(QStringLiteral("LblInfo"));
    LblInfo->setGeometry(16, 144, 337, 68);
    LblInfo->setWordWrap(true);
    LblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblInfo->setFont(ArialPx(12));

    LblCircuitName = MakeCaption(this, "LblCircuitName", QString(), 16, 220, 122);

    EditName = new QLineEdit(this);
    EditName->setObjectName(QStringLiteral("EditName"));
    EditName->setGeometry(16, 236, 337, 21);
    SetTag(EditName, 124);

    LblCircuitDes = MakeCaption(this, "LblCircuitDes", QStringLiteral("Circuit Description"), 16, 259, 125);

    EditDescription = new QLineEdit(this);
    EditDescription->setObjectName(QStringLiteral("EditDescription"));
    EditDescription->setGeometry(16, 275, 337, 21);
    SetTag(EditDescription, 126);

    OKBtn = new QPushButton(this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(368, 16, 89, 27);
    OKBtn->setDefault(true);
    OKBtn->setAutoDefault(true);

    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(368, 56, 89, 27);
    CancelBtn->setAutoDefault(false);
    SetTag(CancelBtn, 129);
    setFixedSize(kFormWidth, kFormHeight);
}
