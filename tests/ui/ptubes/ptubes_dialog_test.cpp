// The tube list dialog: what it shows for each tube, the three display buttons, Accept and
// Cancel through the "Tube List..." command, the main window's tube change moving it, and the
// Quick Help hooks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QSvgWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/circuit_state.h"
#include "model/tube_library.h"
#include "support/find_control.h"
#include "support/modal_answer.h"
#include "support/pointer.h"
#include "ui/kit/colours.h"
#include "ui/ptubes/ptubes.h"

namespace {
// A stand-in main window: it keeps the tube combo's position and the names of the two result
// pictures, runs a tube change as the main window does (the dialog follows, the pictures are
// handed over, the tube is loaded) and records what the dialog asked of it.

class TFakeMainWindow final : public ITubeListHost {
public:
    int TubeComboIndex() const override { return ComboIndex; }
    void SetTubeComboIndex(int index) override {
        ComboIndex = index;
        Calls.push_back("SetTubeComboIndex");
    }
    void CmbBxTubeChange(QObject*) override {
        Calls.push_back("CmbBxTubeChange");
        CircuitState& circuit = TheCircuit();
        circuit.TubeName =
            ComboIndex < 0 ? std::string() : std::string(TubeListTexts()[std::size_t(ComboIndex)]);
        Dialog->FollowMainTube(ComboIndex);
        LoadTubeModel(circuit);
        LoadTubeRatings(circuit, ComboIndex);
    }
    void TubeListUpdateSchematic() override { Calls.push_back("UpdateSchematic"); }
    bool CurveOverlayDown() const override { return OverlayDown; }
    void SetShape1Colour(const QColor& colour) override {
        Shape1 = colour;
        Calls.push_back("SetShape1Colour");
    }
    bool CurvesPageShowing() const override { return CurvesShowing; }
    void RedrawCurvePlot() override { Calls.push_back("RedrawCurvePlot"); }
    void ShowTubePictures(std::string_view outline, std::string_view base) override {
        Outline = QString::fromLatin1(outline.data(), static_cast<int>(outline.size()));
        Base = QString::fromLatin1(base.data(), static_cast<int>(base.size()));
    }

    void SetHelpTopic(int topic) override { HelpTopic = topic; }
    void ShowQuickHelp() override { ++QuickHelpShown; }
    void RefreshQuickHelp() override { ++Refreshes; }
    void SetHelpTopicList(const QStringList& names) override { TopicList = names; }
    void SelectHelpTopicEntry(int index) override { SelectedEntry = index; }
    void FillHelpTopics() override { TopicList = QStringList{QStringLiteral("main list")}; }

    QWidget Window;
    QString Outline; // the pictures last shown; empty before any
    QString Base;
    TPowerTubesDlg* Dialog = nullptr;
    int ComboIndex = 15; // the main window selects "300B WE" at start
    bool OverlayDown = false;
    bool CurvesShowing = false;
    QColor Shape1;
    std::vector<std::string> Calls;
    int HelpTopic = 0;
    int QuickHelpShown = 0;
    int Refreshes = 0;
    int SelectedEntry = -1;
    QStringList TopicList;
};

class TubeListTest : public ::testing::Test {
protected:
    void SetUp() override {
        TheCircuit().SetStartValues();
        Dialog = std::make_unique<TPowerTubesDlg>(Host, &Host.Window);
        Host.Dialog = Dialog.get();
    }

    // Runs `whileOpen` once the dialog's modal loop has started.
    void WhileOpen(const std::function<void()>& whileOpen) {
        Answer.reset();
        Answer.emplace([this]() -> QDialog* { return Dialog.get(); }, [whileOpen](QDialog&) { whileOpen(); });
    }
    std::optional<TModalAnswer> Answer;

    QString Caption() const { return Dialog->windowTitle(); }
    // A control of the dialog, found by its name.
    template <class T> T* Control(const char* name) const { return find_control<T>(Dialog, name); }

    TFakeMainWindow Host;
    std::unique_ptr<TPowerTubesDlg> Dialog;
};

QStringList Values(const TPowerTubesDlg& d) {
    QStringList texts;
    for (const char* name : {"Labelmu", "Labelgm", "Labelrp", "LabelImax", "LabelVmax", "LabelWmax",
                             "LabelVh", "LabelIh", "LabelCpg"})
        texts << find_control<QLabel>(d, name)->text();
    return texts;
}

// The picture the group box shows, none while it is hidden.
QString ShownPictureName(const TPowerTubesDlg& d) {
    const QGroupBox* box = find_control<QGroupBox>(d, "GrpBx1");
    if (box->isHidden())
        return {};
    for (const QSvgWidget* picture : box->findChildren<QSvgWidget*>())
        if (!picture->isHidden())
            return picture->objectName();
    return {};
}

QRadioButton* TubeButton(const TPowerTubesDlg& d, int position) {
    const QByteArray name = QStringLiteral("RdGrpTubes_%1").arg(position).toLatin1();
    return find_control<QRadioButton>(d, name.constData());
}

void PickTube(TPowerTubesDlg& d, int position) {
    // On the indicator: a short caption leaves the middle of the button empty.
    QAbstractButton* button = TubeButton(d, position);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

TEST_F(TubeListTest, OpeningRightAfterStartShowsThe300BWeAndTheDataPanel) {
    bool checked = false;
    WhileOpen([&] {
        EXPECT_EQ(Caption(), QStringLiteral("Power Tube List   [300B WE]"));
        EXPECT_EQ(Values(*Dialog), QStringList({"4", "5", "800", "100", "450", "40", "5", "1.2", "15"}));
        EXPECT_EQ(Dialog->ItemIndex(), 15);
        EXPECT_TRUE(Control<QToolButton>("SpdBtnData")->isChecked());
        EXPECT_TRUE(Control<QGroupBox>("GrpBx1")->isHidden());
        EXPECT_EQ(Dialog->focusWidget(), Control<QPushButton>("BitBtn1"));
        checked = true;
        Dialog->reject();
    });
    EXPECT_FALSE(ExecuteTubeList(*Dialog));
    EXPECT_TRUE(checked);
}

struct DisplayCase {
    int Position;
    const char* Caption;
    std::array<const char*, 9> Values;
};

class TubeListDisplayTest : public TubeListTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(TubeListDisplayTest, PickingATubeWritesItsCaptionNameAndItsOwnTexts) {
    const DisplayCase& c = GetParam();
    Dialog->show();
    PickTube(*Dialog, c.Position);
    EXPECT_EQ(Caption(),
              QStringLiteral("Power Tube List   [") + QString::fromUtf8(c.Caption) + QStringLiteral("]"));
    QStringList expected;
    for (const char* text : c.Values)
        expected << QString::fromUtf8(text);
    EXPECT_EQ(Values(*Dialog), expected);
}

// The texts are the dialog's own: units on a few rows, digit grouping on others, and figures
// that differ from the library's ratings (6BL7's 370 v, 13.2 and 0.76 are 6BQ5's).
INSTANTIATE_TEST_SUITE_P(
    Rows, TubeListDisplayTest,
    ::testing::Values(
        DisplayCase{0, "2A3", {"4.2", "5.25", "800 ohms", "90 mA", "300 v", "15", "2.5", "2.5", "16.5"}},
        DisplayCase{3, "6BL7", {"17", "8.5", "2000", "72", "370", "13.2", "6.3", "0.76", "6"}},
        DisplayCase{4, "6BQ5", {"17", "8.5", "2000", "72", "370", "13.2", "6.3", "0.76", "10.8"}},
        DisplayCase{8, "6L6GC", {"8", "4.7", "1700", "160", "450", "30", "6.3", "0.9", "10"}},
        DisplayCase{22, "7189A", {"17", "8.5", "2000", "72", "400", "13", "6.3", "0.76", "10"}},
        DisplayCase{26, "KT66", {"8", "4.7", "1,700", "160", "450", "30", "6.3", "1.3", "10"}},
        DisplayCase{33, "SV811-3", {"3.5", "1.7", "2,000", "160 mA", "800 v", "65 w", "6.3 v", "4 A", "8"}},
        DisplayCase{35, "VV30B", {"3.85", "5.5", "700", "160", "800", "65", "5", "1.2", "15"}}),
    [](const ::testing::TestParamInfo<DisplayCase>& info) {
        std::string name = info.param.Caption;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST_F(TubeListTest, CaptionNameIsTheListTextExceptFor6L6And7189) {
    const auto texts = TubeListTexts();
    Dialog->show();
    for (int i = 0; i < TubeCount; ++i) {
        PickTube(*Dialog, i);
        QString name = QString::fromUtf8(texts[std::size_t(i)].data(), int(texts[std::size_t(i)].size()));
        if (i == 8)
            name = QStringLiteral("6L6GC");
        if (i == 22)
            name = QStringLiteral("7189A");
        EXPECT_EQ(Caption(), QStringLiteral("Power Tube List   [") + name + QStringLiteral("]")) << i;
    }
}

struct PictureCase {
    int Position;
    const char* Outline;
    const char* Base;
};

class TubeListPictureTest : public TubeListTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(TubeListPictureTest, ProfileAndBaseShowThePicturesMappedToTheTube) {
    const PictureCase& c = GetParam();
    Dialog->show();
    QTest::mouseClick(Control<QToolButton>("SpdBtnProfile"), Qt::LeftButton);
    PickTube(*Dialog, c.Position);
    EXPECT_FALSE(Control<QGroupBox>("GrpBx1")->isHidden());
    EXPECT_EQ(Control<QGroupBox>("GrpBx1")->title(), QStringLiteral(" Profile"));
    EXPECT_EQ(ShownPictureName(*Dialog), QString::fromLatin1(c.Outline));

    QTest::mouseClick(Control<QToolButton>("SpdBtnBase"), Qt::LeftButton);
    EXPECT_EQ(Control<QGroupBox>("GrpBx1")->title(), QStringLiteral(" Base"));
    EXPECT_EQ(ShownPictureName(*Dialog), QString::fromLatin1(c.Base));

    QTest::mouseClick(Control<QToolButton>("SpdBtnData"), Qt::LeftButton);
    EXPECT_TRUE(Control<QGroupBox>("GrpBx1")->isHidden());
    EXPECT_EQ(ShownPictureName(*Dialog), QString());
}

INSTANTIATE_TEST_SUITE_P(Tubes, TubeListPictureTest,
                         ::testing::Values(PictureCase{27, "ImageP_KT66", "ImageB_EL34"},
                                           PictureCase{6, "ImageP_6C33", "Imageb_6C33"},
                                           PictureCase{20, "ImageP_7027", "ImageB_KT88"},
                                           PictureCase{23, "ImageP_6L6", "ImageB_8417"},
                                           PictureCase{35, "ImageP_300B", "ImageB_2A3"}),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                             return "Position" + std::to_string(info.param.Position);
                         });

TEST_F(TubeListTest, EveryPositionShowsExactlyOneExistingPicture) {
    Dialog->show();
    for (QToolButton* mode : {Control<QToolButton>("SpdBtnProfile"), Control<QToolButton>("SpdBtnBase")}) {
        QTest::mouseClick(mode, Qt::LeftButton);
        for (int i = 0; i < TubeCount; ++i) {
            PickTube(*Dialog, i);
            int shown = 0;
            for (const QSvgWidget* picture : Control<QGroupBox>("GrpBx1")->findChildren<QSvgWidget*>())
                shown += picture->isVisible();
            EXPECT_EQ(shown, 1) << i;
            EXPECT_FALSE(ShownPictureName(*Dialog).isEmpty()) << i;
        }
    }
    EXPECT_TRUE(Dialog->findChildren<QSvgWidget*>(QStringLiteral("ImageP_6080")).isEmpty());
}

TEST_F(TubeListTest, ClickingTheDisplayButtonThatIsDownKeepsItDown) {
    Dialog->show();
    PickTube(*Dialog, 24);
    QTest::mouseClick(Control<QToolButton>("SpdBtnProfile"), Qt::LeftButton);
    QTest::mouseClick(Control<QToolButton>("SpdBtnProfile"), Qt::LeftButton);
    EXPECT_TRUE(Control<QToolButton>("SpdBtnProfile")->isChecked());
    EXPECT_FALSE(Control<QToolButton>("SpdBtnData")->isChecked());
    EXPECT_EQ(ShownPictureName(*Dialog), QStringLiteral("ImageP_EL34"));

    QTest::mouseClick(Control<QToolButton>("SpdBtnData"), Qt::LeftButton);
    QTest::mouseClick(Control<QToolButton>("SpdBtnData"), Qt::LeftButton);
    EXPECT_TRUE(Control<QToolButton>("SpdBtnData")->isChecked());
    EXPECT_TRUE(Control<QGroupBox>("GrpBx1")->isHidden());
}

TEST_F(TubeListTest, DisplayModeAndSelectionPersistBetweenOpenings) {
    WhileOpen([&] {
        QTest::mouseClick(Control<QToolButton>("SpdBtnBase"), Qt::LeftButton);
        PickTube(*Dialog, 28);
        Dialog->reject();
    });
    EXPECT_FALSE(ExecuteTubeList(*Dialog));
    WhileOpen([&] {
        EXPECT_TRUE(Control<QToolButton>("SpdBtnBase")->isChecked());
        EXPECT_EQ(ShownPictureName(*Dialog), QStringLiteral("ImageB_KT88"));
        EXPECT_EQ(Caption(), QStringLiteral("Power Tube List   [KT88]"));
        Dialog->reject();
    });
    EXPECT_FALSE(ExecuteTubeList(*Dialog));
}

TEST_F(TubeListTest, AcceptOnEl84ChangesTheMainTubeAndCopiesItsPictures) {
    WhileOpen([&] {
        PickTube(*Dialog, 25);
        QTest::mouseClick(Control<QPushButton>("BitBtn1"), Qt::LeftButton);
    });
    RunTubeListCommand(*Dialog, Host);

    EXPECT_EQ(Host.ComboIndex, 25);
    EXPECT_EQ(TheCircuit().TubeName, "EL84");
    EXPECT_EQ(static_cast<double>(TheCircuit().IMax), 0.05); // the tube change loaded its ratings
    EXPECT_EQ(Host.Outline, QStringLiteral("ImageP_6BQ5"));
    EXPECT_EQ(Host.Base, QStringLiteral("ImageB_6BQ5"));
    // With no overlay down and another page showing, nothing is redrawn.
    EXPECT_EQ(Host.Calls,
              (std::vector<std::string>{"SetTubeComboIndex", "CmbBxTubeChange", "UpdateSchematic"}));
}

TEST_F(TubeListTest, AcceptMarksTheCurvesAndRedrawsThePlotWhenTheCurvesPageShows) {
    Host.OverlayDown = true;
    Host.CurvesShowing = true;
    WhileOpen([&] { QTest::keyClick(Control<QPushButton>("BitBtn1"), Qt::Key_Return); });
    RunTubeListCommand(*Dialog, Host);
    EXPECT_EQ(Host.Calls, (std::vector<std::string>{"SetTubeComboIndex", "CmbBxTubeChange", "UpdateSchematic",
                                                    "SetShape1Colour", "RedrawCurvePlot"}));
    EXPECT_EQ(Host.Shape1, StaleColour());
    // Accept with the main window's own tube runs the whole change again.
    EXPECT_EQ(TheCircuit().TubeName, "300B WE");
}

TEST_F(TubeListTest, CancelKeepsTheMainTubeButTheNextOpeningShowsTheBrowsedOne) {
    WhileOpen([&] {
        PickTube(*Dialog, 18);
        QTest::mouseClick(Control<QPushButton>("BitBtn2"), Qt::LeftButton);
    });
    RunTubeListCommand(*Dialog, Host);
    EXPECT_TRUE(Host.Calls.empty());
    EXPECT_EQ(Host.ComboIndex, 15);
    EXPECT_TRUE(Host.Outline.isEmpty());

    WhileOpen([&] {
        EXPECT_EQ(Dialog->ItemIndex(), 18);
        EXPECT_EQ(Caption(), QStringLiteral("Power Tube List   [845]"));
        QTest::keyClick(Dialog.get(), Qt::Key_Escape);
    });
    RunTubeListCommand(*Dialog, Host);
    EXPECT_TRUE(Host.Calls.empty());
}

TEST_F(TubeListTest, MainWindowTubeChangeMovesTheSelectionAndCopiesThePictures) {
    Dialog->show();
    QTest::mouseClick(Control<QToolButton>("SpdBtnProfile"), Qt::LeftButton);
    Host.ComboIndex = 8;
    Host.CmbBxTubeChange(nullptr);
    EXPECT_EQ(Dialog->ItemIndex(), 8);
    EXPECT_EQ(Caption(), QStringLiteral("Power Tube List   [6L6GC]"));
    EXPECT_EQ(ShownPictureName(*Dialog), QStringLiteral("ImageP_6L6"));
    EXPECT_EQ(Host.Outline, QStringLiteral("ImageP_6L6"));
    EXPECT_EQ(Host.Base, QStringLiteral("ImageB_6L6"));

    // No tube: the selection goes, nothing is written or copied.
    Host.ComboIndex = -1;
    Host.CmbBxTubeChange(nullptr);
    EXPECT_EQ(Dialog->ItemIndex(), -1);
    EXPECT_EQ(Caption(), QStringLiteral("Power Tube List   [6L6GC]"));
    EXPECT_EQ(Host.Outline, QStringLiteral("ImageP_6L6"));
    // Opened again with no tube: the last texts stay, no picture shows.
    Dialog->hide();
    Dialog->show();
    EXPECT_EQ(Values(*Dialog)[0], QStringLiteral("8"));
    EXPECT_EQ(ShownPictureName(*Dialog), QString());
}

TEST_F(TubeListTest, CreationFollowsTheMainWindowsTubeAndSetsTheHintPause) {
    Host.ComboIndex = 0;
    TPowerTubesDlg other(Host, &Host.Window);
    EXPECT_EQ(other.ItemIndex(), 0);
    EXPECT_EQ(other.windowTitle(), QStringLiteral("Power Tube List   [2A3]"));
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
    EXPECT_EQ(HintPause(), 500);
}

} // namespace

namespace {

TEST_F(TubeListTest, F1OnAcceptOrCancelShowsTheirTopics) {
    struct Case {
        QPushButton* Button;
        int Topic;
    };
    for (const Case& c :
         {Case{Control<QPushButton>("BitBtn1"), 1100}, Case{Control<QPushButton>("BitBtn2"), 1110}}) {
        const int shownBefore = Host.QuickHelpShown;
        QTest::keyClick(c.Button, Qt::Key_F1);
        EXPECT_EQ(Host.HelpTopic, c.Topic);
        EXPECT_EQ(Host.QuickHelpShown, shownBefore + 1);
    }
    // Other keys are left alone.
    Host.HelpTopic = 0;
    QTest::keyClick(Control<QPushButton>("BitBtn1"), Qt::Key_F2);
    EXPECT_EQ(Host.HelpTopic, 0);
}

TEST_F(TubeListTest, HoverFramesLabelsAndSetsTheTopicOfEveryControl) {
    Dialog->show();
    QTest::mouseMove(Control<QLabel>("Label30"));
    EXPECT_TRUE(Control<QFrame>("BevelHelp")->isVisible());
    const QRect label = Control<QLabel>("Label30")->geometry();
    EXPECT_EQ(Control<QFrame>("BevelHelp")->geometry(),
              QRect(label.left() - 3, label.top() - 1, label.width() + 5, label.height() + 2));
    EXPECT_EQ(Host.HelpTopic, 1030);
    EXPECT_EQ(Host.SelectedEntry, 3);
    EXPECT_EQ(Host.Refreshes, 1);

    // The same control again does nothing.
    QTest::mouseMove(Control<QLabel>("Label30"), QPoint(4, 4));
    EXPECT_EQ(Host.Refreshes, 1);

    // A button is no label: the frame goes, the topic follows.
    QTest::mouseMove(Control<QToolButton>("SpdBtnBase"));
    EXPECT_FALSE(Control<QFrame>("BevelHelp")->isVisible());
    EXPECT_EQ(Host.HelpTopic, 1140);
    EXPECT_EQ(Host.SelectedEntry, 14);

    // The background hides the frame but keeps its Tag: back on the same label, no frame.
    QTest::mouseMove(Control<QLabel>("Label9"));
    EXPECT_TRUE(Control<QFrame>("BevelHelp")->isVisible());
    MoveOverBackground(Dialog.get());
    EXPECT_FALSE(Control<QFrame>("BevelHelp")->isVisible());
    QTest::mouseMove(Control<QLabel>("Label9"), QPoint(4, 4));
    EXPECT_FALSE(Control<QFrame>("BevelHelp")->isVisible());
}

TEST_F(TubeListTest, PressingALabelShowsQuickHelpAndReleaseRestoresIt) {
    Dialog->show();
    const QPoint at = Control<QLabel>("Label2")->pos();
    QTest::mouseMove(Control<QLabel>("Label2"));
    QTest::mousePress(Control<QLabel>("Label2"), Qt::LeftButton);
    EXPECT_EQ(Control<QLabel>("Label2")->pos(), at + QPoint(1, 1));
    EXPECT_EQ(Control<QFrame>("BevelHelp")->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(Host.HelpTopic, 1070);
    EXPECT_EQ(Host.QuickHelpShown, 1);
    QTest::mouseRelease(Control<QLabel>("Label2"), Qt::LeftButton);
    EXPECT_EQ(Control<QLabel>("Label2")->pos(), at);
    EXPECT_EQ(Control<QFrame>("BevelHelp")->frameShadow(), QFrame::Raised);
    EXPECT_FALSE(Control<QFrame>("BevelHelp")->isVisible());
}

TEST_F(TubeListTest, TopicListIsTheDialogsWhileOpenAndTheMainOneAfter) {
    Dialog->show();
    Dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog.get()));
    ASSERT_EQ(Host.TopicList.size(), 17);
    EXPECT_EQ(Host.TopicList.front(), QStringLiteral("Tube Data"));
    EXPECT_EQ(Host.TopicList[9], QStringLiteral("Plate to Grid Capcitance"));
    EXPECT_EQ(Host.TopicList.back(), QStringLiteral("Outline Display"));

    // Focus entering the list from a button.
    Control<QPushButton>("BitBtn1")->setFocus(Qt::TabFocusReason);
    TubeButton(*Dialog, 3)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Host.SelectedEntry, 15);
    EXPECT_EQ(Host.HelpTopic, 1150);

    WhileOpen([&] { Dialog->reject(); });
    ExecuteTubeList(*Dialog);
    EXPECT_EQ(Host.TopicList, QStringList{QStringLiteral("main list")});
}

TEST_F(TubeListTest, OpensCentredOnTheScreenEachTime) {
    // The dialog lives for the whole run; a place the user moved it to is not kept.
    for (int opening = 0; opening < 2; ++opening) {
        Dialog->show();
        QApplication::processEvents();
        EXPECT_EQ(Dialog->frameGeometry().center(), Dialog->screen()->availableGeometry().center())
            << opening;
        Dialog->move(Dialog->pos() + QPoint(-120, 90));
        Dialog->hide();
    }
}

} // namespace
