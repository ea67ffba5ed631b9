// The tube list with the real main window: the start pictures, the "Tube List..." command of
// both menus, and the main window's own tube change keeping the dialog in step.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "support/find_control.h"
#include "support/main_test_fixture.h"
#include "support/modal_answer.h"
#include "support/pointer.h"
#include "ui/ptubes/ptubes.h"

namespace {

using TubeListMain = MainWindowTest;

QString ResourceOf(const QLabel* label) {
    return label->property("PictureResource").toString();
}

// Picks `position` in the open dialog and closes it with the button of that name.
TModalAnswer WhileOpen(TPowerTubesDlg& dialog, int position, const char* button) {
    return AnswerDialog(dialog, [position, button](TPowerTubesDlg& shown) {
        const QByteArray name = QStringLiteral("RdGrpTubes_%1").arg(position).toLatin1();
        QAbstractButton* tube = find_control<QRadioButton>(shown, name.constData());
        QTest::mouseClick(tube, Qt::LeftButton, {}, QPoint(8, tube->height() / 2));
        QTest::mouseClick(find_control<QPushButton>(shown, button), Qt::LeftButton);
    });
}

TEST_F(TubeListMain, StartShowsThe300BWePicturesAndTheDialogFollowsTheCombo) {
    TMainForm& form = Open();
    ASSERT_TRUE(find_control<TPowerTubesDlg>(form, "PowerTubesDlg"));
    EXPECT_EQ(ResourceOf(find_control<QLabel>(form, "ImageOutline")),
              QStringLiteral(":/tubes/ImageP_300B.svg"));
    EXPECT_EQ(ResourceOf(find_control<QLabel>(form, "ImageBase")), QStringLiteral(":/tubes/ImageB_2A3.svg"));
    EXPECT_EQ(find_control<TPowerTubesDlg>(form, "PowerTubesDlg")->ItemIndex(), 15);
    EXPECT_EQ(find_control<TPowerTubesDlg>(form, "PowerTubesDlg")->windowTitle(),
              QStringLiteral("Power Tube List   [300B WE]"));
}

TEST_F(TubeListMain, AcceptOnEl84FromEitherMenuRunsTheTubeChangeWithoutACalculation) {
    TMainForm& form = Open();
    for (QAction* command :
         {find_control<QAction>(form, "Tubelist1"), find_control<QAction>(form, "TubeList2")}) {
        SCOPED_TRACE(command->objectName().toStdString());
        Pick(find_control<QComboBox>(form, "CmbBxTube"), 15);
        QTest::mouseClick(find_control<QPushButton>(form, "CalcBtn"), Qt::LeftButton);
        ASSERT_EQ(form.Shape2Colour(), CurrentFrameColour());

        const auto answer = WhileOpen(*find_control<TPowerTubesDlg>(form, "PowerTubesDlg"), 25, "BitBtn1");
        command->trigger();

        EXPECT_EQ(find_control<QComboBox>(form, "CmbBxTube")->currentIndex(), 25);
        EXPECT_EQ(TheCircuit().TubeName, "EL84");
        EXPECT_EQ(ResourceOf(find_control<QLabel>(form, "ImageOutline")),
                  QStringLiteral(":/tubes/ImageP_6BQ5.svg"));
        EXPECT_EQ(ResourceOf(find_control<QLabel>(form, "ImageBase")),
                  QStringLiteral(":/tubes/ImageB_6BQ5.svg"));
        EXPECT_FALSE(find_control<QLabel>(form, "ImageOutline")->pixmap().isNull());
        EXPECT_FALSE(find_control<QLabel>(form, "ImageBase")->pixmap().isNull());
        EXPECT_EQ(find_control<QLabel>(form, "Label60")->text(), QStringLiteral("50 ma"));
        // A calculation would have turned the schematic frame white again.
        EXPECT_EQ(form.Shape2Colour(), StaleColour());
    }
}

TEST_F(TubeListMain, CancelKeepsTheMainWindowsTube) {
    TMainForm& form = Open();
    const auto answer = WhileOpen(*find_control<TPowerTubesDlg>(form, "PowerTubesDlg"), 18, "BitBtn2");
    find_control<QAction>(form, "Tubelist1")->trigger();
    EXPECT_EQ(find_control<QComboBox>(form, "CmbBxTube")->currentIndex(), 15);
    EXPECT_EQ(ResourceOf(find_control<QLabel>(form, "ImageOutline")),
              QStringLiteral(":/tubes/ImageP_300B.svg"));
    EXPECT_EQ(find_control<TPowerTubesDlg>(form, "PowerTubesDlg")->ItemIndex(), 18);
}

TEST_F(TubeListMain, TheMainWindowsTubeChangeMovesTheDialogAndThePictures) {
    TMainForm& form = Open();
    Pick(find_control<QComboBox>(form, "CmbBxTube"), 22);
    EXPECT_EQ(find_control<TPowerTubesDlg>(form, "PowerTubesDlg")->ItemIndex(), 22);
    EXPECT_EQ(find_control<TPowerTubesDlg>(form, "PowerTubesDlg")->windowTitle(),
              QStringLiteral("Power Tube List   [7189A]"));
    EXPECT_EQ(ResourceOf(find_control<QLabel>(form, "ImageOutline")),
              QStringLiteral(":/tubes/ImageP_6BQ5.svg"));
    EXPECT_EQ(ResourceOf(find_control<QLabel>(form, "ImageBase")), QStringLiteral(":/tubes/ImageB_6BQ5.svg"));
}

} // namespace
