// The transformer list on a host of its own: what each selection applies and shows, the sorted
// lists kept in step, "User Defined", and the Quick Help hooks.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "model/circuit_state.h"
#include "model/formatters.h"
#include "model/transformer_catalogue.h"
#include "support/dialog_recorder.h"
#include "support/modal_answer.h"
#include "support/pointer.h"
#include "ui/kit/hints.h"
#include "ui/main/main.h"
#include "ui/tranlist/tranlist.h"

namespace {

class TFakeHost final : public ITransformerListHost {
public:
    int ComboIndex = 82;
    std::vector<int> Applied;
    std::vector<int> Topics;
    std::vector<int> Entries;
    int Shown = 0;
    int Refreshed = 0;
    QStringList TopicList;
    int Restored = 0;
    QStringList Hints;
    QString UserName;

    int TransformerComboIndex() const override { return ComboIndex; }
    void SetTransformerComboIndex(int index) override { ComboIndex = index; }
    void SetTransformer(int Index) override {
        Applied.push_back(Index);
        SetTransformerFigures(TheCircuit(), Index);
    }
    void CmbBxTranChange(QObject*) override { SetTransformer(ComboIndex); }
    void ShowHint(const QString& hint) override { Hints << hint; }
    QString UserTransformerName() const override { return UserName; }
    void SetUserTransformerName(const QString& name) override { UserName = name; }
    void SetHelpTopic(int topic) override { Topics.push_back(topic); }
    void ShowQuickHelp() override { ++Shown; }
    void RefreshQuickHelp() override { ++Refreshed; }
    void SetHelpTopicList(const QStringList& names) override { TopicList = names; }
    void SelectHelpTopicEntry(int index) override { Entries.push_back(index); }
    void FillHelpTopics() override { ++Restored; }
};

const QColor kAqua(0, 255, 255);
const QColor kYellow(255, 255, 0);

class TransformerListDialog : public ::testing::Test {
protected:
    void SetUp() override { TheCircuit() = CircuitState{}; }
    void TearDown() override { Dialog.reset(); }

    // Creates the dialog on the host's transformer and shows it (its show handler runs).
    TTransForm& Open(int comboIndex = 82) {
        Host.ComboIndex = comboIndex;
        // As at start: the start transformer is in force before any other choice.
        SetTransformerFigures(TheCircuit(), 82);
        SetTransformerFigures(TheCircuit(), comboIndex);
        Dialog = std::make_unique<TTransForm>(Host);
        Dialog->show();
        QApplication::processEvents();
        return *Dialog;
    }

    static int RowOf(const QListWidget* list, const QString& text) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text)
                return i;
        return -1;
    }

    static QString Text(const QListWidget* list) {
        return list->currentItem() ? list->currentItem()->text() : QString();
    }

    static std::vector<QString> Texts(const TTransForm& d) {
        std::vector<QString> texts;
        for (const QLabel* label : d.ValueLabels())
            texts.push_back(label->text());
        return texts;
    }

    static std::vector<QColor> Colours(const TTransForm& d) {
        std::vector<QColor> colours;
        for (const QLabel* label : d.ValueLabels())
            colours.push_back(TMainForm::LabelColour(label));
        return colours;
    }

    static QString Q(const std::string& s) { return QString::fromStdString(s); }

    TDialogRecorder Recorder;
    TFakeHost Host;
    std::unique_ptr<TTransForm> Dialog;
};

TEST_F(TransformerListDialog, OpeningOnTheStartTransformerShowsItsFigures) {
    TTransForm& d = Open(82);
    EXPECT_EQ(d.windowTitle(), "Transformer List");
    EXPECT_EQ(d.size(), QSize(607, 280));
    EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(Host.Applied, std::vector<int>{82});
    EXPECT_EQ(d.TransformerIndex(), 82);
    const std::vector<QString> expected{
        Q(FormatOhms(4800)),
        Q(FormatNumber(24.494897427831780982L)) + " : 1",
        Q(FormatNumber(35)) + " H",
        Q(FormatNumber(800.0L / (455.0L / 600.0L + 8.0L))) + "%",
        "15 w",
        Q(FormatAmps(0.11L)),
        Q(FormatOhms(455)),
        Q(FormatOhms(0.6L)),
    };
    EXPECT_EQ(Texts(d), expected);
    EXPECT_EQ(Colours(d), std::vector<QColor>(8, kAqua));
    EXPECT_TRUE(d.Label2->text().startsWith("The One Electron UBT2 has a primary impedance"));
    EXPECT_TRUE(d.Label2->text().endsWith("at around " + Q(FormatVolts(530)) + "."));
    EXPECT_EQ(d.Edit1->text(), "One Electron UBT2");
    EXPECT_FALSE(d.Edit1->isEnabled());
    for (QComboBox* field : d.FigureFields())
        EXPECT_FALSE(field->isVisible());
    for (QLabel* caption : d.CaptionLabels())
        EXPECT_FALSE(caption->font().bold()) << caption->objectName().toStdString();
    EXPECT_EQ(d.SortIndex(), 0);
    EXPECT_EQ(d.FrontList(), d.ListBoxName);
    EXPECT_EQ(Text(d.ListBoxImpedance), "One Electron UBT2");
    EXPECT_EQ(Text(d.ListBoxCurrent), "One Electron UBT2");
    EXPECT_EQ(d.OKBtn, QApplication::focusWidget());
    EXPECT_TRUE(Recorder.Errors.isEmpty());
}

TEST_F(TransformerListDialog, DerivedFiguresShowInYellowUntilAFullySpecifiedEntryIsShown) {
    TTransForm& d = Open(82);
    ClickRow(d.ListBoxName, 1); // Audio Note Trans 012: 16 W given, the rest derived
    EXPECT_EQ(Host.Applied.back(), 1);
    EXPECT_EQ(d.TransformerIndex(), 1);
    EXPECT_EQ(d.RtLbl->text(), Q(FormatOhms(312)));
    EXPECT_EQ(d.InductLbl->text(), Q(FormatNumber(TheCircuit().PrimaryInductance)) + " H");
    EXPECT_EQ(d.LabelW->text(), "16 w");
    std::vector<QColor> colours(8, kAqua);
    colours[2] = colours[6] = colours[7] = kYellow; // inductance, primary and secondary DCR
    EXPECT_EQ(Colours(d), colours);
    EXPECT_EQ(d.Edit1->text(), "Audio Note Trans 012");

    ClickRow(d.ListBoxName, 50); // Black Art EGO: 4.5 W derived, shown as 4 (halves to even)
    EXPECT_EQ(d.LabelW->text(), "4 w");
    EXPECT_EQ(TMainForm::LabelColour(d.LabelW), kYellow);
    EXPECT_EQ(TMainForm::LabelColour(d.RtLbl), kAqua);

    ClickRow(d.ListBoxName, 21); // fully specified
    EXPECT_EQ(Colours(d), std::vector<QColor>(8, kAqua));
    EXPECT_EQ(d.RtLbl->text(), Q(FormatOhms(32.6L)));
}

TEST_F(TransformerListDialog, KeysAndClicksEachApplyTheEntryOnce) {
    TTransForm& d = Open(82);
    Host.Applied.clear();
    d.ListBoxName->setFocus();
    QTest::keyClick(d.ListBoxName, Qt::Key_Down);
    EXPECT_EQ(Host.Applied, std::vector<int>{83});
    EXPECT_EQ(d.Edit1->text(), "One Electron UBT3");
    ClickRow(d.ListBoxName, 83); // the row already selected: still a click
    ClickRow(d.ListBoxName, 84); // a new row: one application, not two
    EXPECT_EQ(Host.Applied, (std::vector<int>{83, 83, 84}));
}

TEST_F(TransformerListDialog, EveryNameOfTheSortedListsSelectsItsCataloguePosition) {
    TTransForm& d = Open(82);
    const auto names = TransformerNames();
    for (QListWidget* list : {d.ListBoxImpedance, d.ListBoxCurrent}) {
        QListWidget* other = list == d.ListBoxImpedance ? d.ListBoxCurrent : d.ListBoxImpedance;
        for (int row = 0; row < list->count(); ++row) {
            const QString name = list->item(row)->text();
            // A row change made as the user's would be (the list's signal runs).
            list->setCurrentRow(row);
            ASSERT_EQ(Text(d.ListBoxName), name) << name.toStdString();
            const int position = d.ListBoxName->currentRow();
            ASSERT_EQ(QString::fromUtf8(names[std::size_t(position)].data()), name);
            ASSERT_EQ(d.TransformerIndex(), position);
            ASSERT_EQ(Host.Applied.back(), position);
            ASSERT_EQ(list->currentRow(), row);
            ASSERT_EQ(Text(other), name);
        }
    }
    // The impedance order places the 1000-ohm entry 130 fourth behind "User Defined".
    EXPECT_EQ(d.ListBoxImpedance->item(4)->text(), "Tango FW 50-10S");
    EXPECT_EQ(d.ListBoxCurrent->item(1)->text(), "Black Art 417");
}

TEST_F(TransformerListDialog, SwitchingTheSortOrderBringsAListToTheFrontAndAppliesNothing) {
    TTransForm& d = Open(82);
    Host.Applied.clear();
    QTest::mouseClick(d.RadioGroup1Items->button(1), Qt::LeftButton, {}, QPoint(6, 9));
    EXPECT_EQ(d.FrontList(), d.ListBoxImpedance);
    EXPECT_TRUE(d.ListBoxImpedance->isVisible());
    EXPECT_FALSE(d.ListBoxName->isVisible());
    d.SetSortIndex(2);
    EXPECT_EQ(d.FrontList(), d.ListBoxCurrent);
    d.SetSortIndex(0);
    EXPECT_EQ(d.FrontList(), d.ListBoxName);
    EXPECT_TRUE(Host.Applied.empty());
    for (QListWidget* list : {d.ListBoxName, d.ListBoxImpedance, d.ListBoxCurrent})
        EXPECT_EQ(Text(list), "One Electron UBT2");
}

TEST_F(TransformerListDialog, UserDefinedKeepsTheFiguresAndOpensTheNameAndFields) {
    Host.UserName = "My Own";
    TTransForm& d = Open(82);
    const std::vector<QString> before = Texts(d);
    ClickRow(d.ListBoxName, 0);
    EXPECT_EQ(Host.Applied.back(), 0);
    EXPECT_EQ(d.TransformerIndex(), 0);
    EXPECT_EQ(Texts(d), before); // the figures in force
    EXPECT_EQ(Colours(d), std::vector<QColor>(8, kAqua));
    for (QComboBox* field : d.FigureFields())
        EXPECT_TRUE(field->isVisible()) << field->objectName().toStdString();
    EXPECT_EQ(d.CmbBxI->currentText(), "4800");
    EXPECT_EQ(d.CmbBxSecR->currentText(), "0.6");
    EXPECT_EQ(d.CmbBxI->count(), 49 + 4 + 13);
    EXPECT_EQ(d.CmbBxTR->itemText(d.CmbBxTR->count() - 1), "30");
    EXPECT_EQ(d.CmbBxW->count(), 0);
    EXPECT_TRUE(d.Edit1->isEnabled());
    EXPECT_EQ(d.Edit1->text(), "My Own");
    for (QLabel* caption : d.CaptionLabels())
        EXPECT_TRUE(caption->font().bold()) << caption->objectName().toStdString();
    EXPECT_TRUE(d.Label2->text().startsWith("The My Own has a primary impedance"));
    EXPECT_EQ(Text(d.ListBoxImpedance), "User Defined");

    // Typing stores the name; the sentence takes it up only when the entry is shown again.
    d.Edit1->setFocus();
    d.Edit1->selectAll();
    QTest::keyClicks(d.Edit1, "SE Iron");
    EXPECT_EQ(Host.UserName, "SE Iron");
    EXPECT_TRUE(d.Label2->text().startsWith("The My Own has"));

    // Leaving "User Defined" closes them again; typing no longer reaches the name.
    ClickRow(d.ListBoxName, 82);
    EXPECT_FALSE(d.Edit1->isEnabled());
    EXPECT_FALSE(d.CmbBxI->isVisible());
    EXPECT_FALSE(d.Label101->font().bold());
    d.Edit1->setText("changed");
    EXPECT_EQ(Host.UserName, "SE Iron");
    ClickRow(d.ListBoxName, 0);
    EXPECT_TRUE(d.Label2->text().startsWith("The SE Iron has"));
}

TEST_F(TransformerListDialog, ALongUserNameCutsTheSentenceAt255Characters) {
    Host.UserName = QString(200, 'x');
    TTransForm& d = Open(0);
    EXPECT_EQ(d.Label2->text().size(), 255);
    EXPECT_TRUE(d.Label2->text().startsWith("The " + QString(200, 'x') + " has a primary"));
    // The stored name itself keeps at most 255 characters.
    d.Edit1->setText(QString(300, 'y'));
    EXPECT_EQ(Host.UserName, QString(255, 'y'));
}

TEST_F(TransformerListDialog, WithoutASelectionTheDialogShowsAnUnnamedEntry) {
    TTransForm& d = Open(-1);
    EXPECT_TRUE(Recorder.Errors.isEmpty());
    EXPECT_EQ(Host.Applied, std::vector<int>{-1});
    EXPECT_EQ(d.TransformerIndex(), -1);
    EXPECT_EQ(d.Edit1->text(), "");
    EXPECT_FALSE(d.Edit1->isEnabled());
    EXPECT_EQ(d.ListBoxImpedance->currentRow(), -1);
    EXPECT_TRUE(d.Label2->text().startsWith("The  has a primary"));
}

TEST_F(TransformerListDialog, AFigureWithoutAValueShowsTheErrorAndKeepsTheCellsWrittenBefore) {
    TTransForm& d = Open(82);
    ClickRow(d.ListBoxName, 0);
    const QString ratio = d.RatioLbl->text();
    TheCircuit().RLoad = -4800; // a negative load left by "User Defined"
    ClickRow(d.ListBoxName, 0);
    EXPECT_EQ(Recorder.Errors, QStringList{"Invalid floating point operation."});
    EXPECT_EQ(d.ImpedLbl->text(), Q(FormatOhms(-4800)));
    EXPECT_EQ(d.RatioLbl->text(), ratio);
}

TEST_F(TransformerListDialog, FramesFitTheValueLabelsAndCarryTheCellHints) {
    TTransForm& d = Open(82);
    for (std::size_t i = 0; i < 8; ++i) {
        const QRect value = d.ValueLabels()[i]->geometry();
        const QRect frame = d.Bevels[i]->geometry();
        const QRect column = (i < 4 ? d.ImpedLbl : d.LabelW)->geometry();
        EXPECT_EQ(frame.left(), column.left() - 1) << i;
        EXPECT_EQ(frame.size(), d.ImpedLbl->size() + QSize(2, 2)) << i;
        EXPECT_TRUE(frame.contains(value)) << i;
    }
    EXPECT_EQ(HintShortPart(HintOf(d.Bevels[0])), "Winding ratio ");
    EXPECT_EQ(HintShortPart(HintOf(d.Bevels[5])), "Winding ratio square ");
    EXPECT_EQ(HintShortPart(HintOf(d.Bevels[6])), "Primary DC Resistance");
    EXPECT_EQ(HintOf(d.Bevels[3]), HintOf(d.Bevels[7]));
    EXPECT_EQ(HintOf(d.Bevels[0]), HintOf(d.Bevels[4]));
    // Hovering a value reaches its frame, whose long hint goes to the main window's hint line.
    const QPoint centre = d.ValueLabels()[6]->geometry().center();
    EXPECT_EQ(d.childAt(centre), d.Bevels[6]);
    QStatusTipEvent tip(HintLongPart(HintOf(d.Bevels[6])));
    QApplication::sendEvent(d.Bevels[6], &tip);
    ASSERT_FALSE(Host.Hints.isEmpty());
    EXPECT_TRUE(Host.Hints.back().startsWith("The DC resistance of the primary winding."));
}

TEST_F(TransformerListDialog, QuickHelpFollowsHoverPressFocusAndKeys) {
    TTransForm& d = Open(82);
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    ASSERT_EQ(Host.TopicList.size(), 14);
    EXPECT_EQ(Host.TopicList.front(), "Sort Transformer List");
    EXPECT_EQ(Host.TopicList[9], "Maximum Current");
    EXPECT_EQ(Host.TopicList.back(), "Cancel");

    // Hover over a caption: the frame goes round it and the topic follows.
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(d.Label106, &move);
    const QRect label = d.Label106->geometry();
    EXPECT_TRUE(d.BevelHelp->isVisible());
    EXPECT_EQ(d.BevelHelp->geometry(),
              QRect(label.left() - 3, label.top() - 1, label.width() + 5, label.height() + 2));
    EXPECT_EQ(Host.Topics.back(), 1390);
    EXPECT_EQ(Host.Entries.back(), 9);
    // The same label again changes nothing more.
    const std::size_t topics = Host.Topics.size();
    QApplication::sendEvent(d.Label106, &move);
    EXPECT_EQ(Host.Topics.size(), topics);
    // Over the Accept button: topic only, the frame stays.
    QApplication::sendEvent(d.OKBtn, &move);
    EXPECT_EQ(Host.Topics.back(), 1420);
    EXPECT_TRUE(d.BevelHelp->isVisible());
    QApplication::sendEvent(d.ListBoxName->viewport(), &move);
    EXPECT_EQ(Host.Topics.back(), 1320);
    // Over the window itself the frame goes away.
    QMouseEvent bare(QEvent::MouseMove, QPointF(603, 276), QPointF(603, 276), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(&d, &bare);
    EXPECT_FALSE(d.BevelHelp->isVisible());

    // Press and release of a caption.
    const QPoint at = d.Label103->pos();
    QTest::mousePress(d.Label103, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(d.Label103->pos(), at + QPoint(1, 1));
    EXPECT_EQ(d.BevelHelp->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(Host.Shown, 1);
    EXPECT_EQ(Host.Topics.back(), 1360);
    QTest::mouseRelease(d.Label103, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(d.Label103->pos(), at);
    EXPECT_FALSE(d.BevelHelp->isVisible());
    EXPECT_EQ(d.BevelHelp->frameShadow(), QFrame::Raised);

    // Focus: the name list has its topic, a drop-down field none.
    d.ListBoxName->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Host.Topics.back(), 1320);
    EXPECT_EQ(Host.Entries.back(), 2);
    ClickRow(d.ListBoxName, 0);
    d.CmbBxH->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Host.Topics.back(), 0);

    // Keys: F1 shows the window; every key sets the name topic.
    QTest::keyClick(d.CmbBxH, Qt::Key_1);
    EXPECT_EQ(Host.Topics.back(), 1310);
    EXPECT_EQ(Host.Shown, 1);
    QTest::keyClick(d.Edit1, Qt::Key_F1);
    EXPECT_EQ(Host.Shown, 2);
    EXPECT_EQ(Host.Topics.back(), 1310);

    // Closing puts the main window's list back.
    d.reject();
    EXPECT_EQ(Host.Restored, 1);
}

TEST_F(TransformerListDialog, CommandAcceptsTheLastShownEntryOrReappliesTheOneBefore) {
    enum class Close { Accept, Cancel, EnterInList, Escape };
    struct Case {
        Close How;
        const char* Name;
        int ComboAfter;
    };
    const Case cases[] = {{Close::Accept, "Accept", 50},
                          {Close::Cancel, "Cancel", 82},
                          {Close::EnterInList, "Enter in the list", 50},
                          {Close::Escape, "Escape", 82}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Host = TFakeHost{};
        Host.ComboIndex = 82;
        const auto answer = AnswerTopLevelDialog<TTransForm>([&](TTransForm& d) {
            ClickRow(d.ListBoxName, 1);
            ClickRow(d.ListBoxName, 50);
            switch (c.How) {
            case Close::Accept:
                d.OKBtn->click();
                break;
            case Close::Cancel:
                d.CancelBtn->click();
                break;
            case Close::EnterInList:
                QTest::keyClick(d.ListBoxName, Qt::Key_Return);
                break;
            case Close::Escape:
                QTest::keyClick(d.ListBoxName, Qt::Key_Escape);
                break;
            }
            EXPECT_FALSE(d.isVisible()) << "still open";
        });
        RunTransformerListCommand(Host, nullptr, nullptr);
        EXPECT_TRUE(answer.Seen());
        EXPECT_EQ(Host.ComboIndex, c.ComboAfter);
        EXPECT_EQ(Host.Applied, (std::vector<int>{82, 1, 50, c.ComboAfter}));
        EXPECT_EQ(Host.Restored, 1);
    }
}

TEST_F(TransformerListDialog, OpensCentredOnTheScreen) {
    TTransForm& d = Open(82);
    EXPECT_EQ(d.frameGeometry().center(), d.screen()->availableGeometry().center());
}

} // namespace
