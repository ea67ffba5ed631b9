// The transformer list on a host of its own: what each selection applies and shows, the sorted
// lists kept in step, "User Defined", and the Quick Help hooks.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/circuit_state.h"
#include "model/formatters.h"
#include "model/transformer_catalogue.h"
#include "support/dialog_recorder.h"
#include "support/find_control.h"
#include "support/modal_answer.h"
#include "support/pointer.h"
#include "ui/kit/hints.h"
#include "ui/tranlist/tranlist.h"

namespace {

QColor TextColour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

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

// The value cells top to bottom, left column first, and their captions and figure fields.
constexpr std::array<const char*, 8> kValueNames{"ImpedLbl", "RatioLbl", "InductLbl", "PotentLbl",
                                                 "LabelW",   "ImaxLbl",  "RtLbl",     "LabelRsec"};
constexpr std::array<const char*, 8> kCaptionNames{"Label101", "Label102", "Label103", "Label104",
                                                   "Label105", "Label106", "Label107", "Label108"};
constexpr std::array<const char*, 8> kFieldNames{"CmbBxI", "CmbBxTR",   "CmbBxH",    "CmbBxEff",
                                                 "CmbBxW", "CmbBxImax", "CmbBxPriR", "CmbBxSecR"};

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

    // The dialog's controls by name.
    static QLabel* Label(const TTransForm& d, const char* name) { return find_control<QLabel>(d, name); }
    static QListWidget* List(const TTransForm& d, const char* name) {
        return find_control<QListWidget>(d, name);
    }
    static QComboBox* Field(const TTransForm& d, const char* name) {
        return find_control<QComboBox>(d, name);
    }
    static QLineEdit* NameEdit(const TTransForm& d) { return find_control<QLineEdit>(d, "Edit1"); }
    static QPushButton* Button(const TTransForm& d, const char* name) {
        return find_control<QPushButton>(d, name);
    }
    static QButtonGroup* SortItems(const TTransForm& d) {
        return find_control<QButtonGroup>(d, "RadioGroup1Items");
    }

    // A click on a sort item: 0 by name, 1 by impedance, 2 by maximum current.
    static void ChooseSort(const TTransForm& d, int item) {
        QTest::mouseClick(SortItems(d)->button(item), Qt::LeftButton, {}, QPoint(6, 9));
    }
    // The one list that shows.
    static QListWidget* FrontList(const TTransForm& d) {
        QListWidget* front = nullptr;
        for (const char* name : {"ListBoxName", "ListBoxImpedance", "ListBoxCurrent"})
            if (QListWidget* list = List(d, name); !list->isHidden()) {
                EXPECT_EQ(front, nullptr) << "two lists show";
                front = list;
            }
        return front;
    }

    static std::vector<QLabel*> Labels(const TTransForm& d, const std::array<const char*, 8>& names) {
        std::vector<QLabel*> labels;
        for (const char* name : names)
            labels.push_back(Label(d, name));
        return labels;
    }
    static std::vector<QString> Texts(const TTransForm& d) {
        std::vector<QString> texts;
        for (const QLabel* label : Labels(d, kValueNames))
            texts.push_back(label->text());
        return texts;
    }
    static std::vector<QColor> Colours(const TTransForm& d) {
        std::vector<QColor> colours;
        for (const QLabel* label : Labels(d, kValueNames))
            colours.push_back(TextColour(label));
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
    const QLabel* note = Label(d, "Label2");
    EXPECT_TRUE(note->text().startsWith("The One Electron UBT2 has a primary impedance"));
    EXPECT_TRUE(note->text().endsWith("at around " + Q(FormatVolts(530)) + "."));
    EXPECT_EQ(NameEdit(d)->text(), "One Electron UBT2");
    EXPECT_FALSE(NameEdit(d)->isEnabled());
    for (const char* name : kFieldNames)
        EXPECT_FALSE(Field(d, name)->isVisible()) << name;
    for (const char* name : kCaptionNames)
        EXPECT_FALSE(Label(d, name)->font().bold()) << name;
    EXPECT_EQ(SortItems(d)->checkedId(), 0);
    EXPECT_EQ(FrontList(d), List(d, "ListBoxName"));
    EXPECT_EQ(Text(List(d, "ListBoxImpedance")), "One Electron UBT2");
    EXPECT_EQ(Text(List(d, "ListBoxCurrent")), "One Electron UBT2");
    EXPECT_EQ(Button(d, "OKBtn"), QApplication::focusWidget());
    EXPECT_TRUE(Recorder.Errors.isEmpty());
}

TEST_F(TransformerListDialog, DerivedFiguresShowInYellowUntilAFullySpecifiedEntryIsShown) {
    TTransForm& d = Open(82);
    QListWidget* names = List(d, "ListBoxName");
    ClickRow(names, 1); // Audio Note Trans 012: 16 W given, the rest derived
    EXPECT_EQ(Host.Applied.back(), 1);
    EXPECT_EQ(d.TransformerIndex(), 1);
    EXPECT_EQ(Label(d, "RtLbl")->text(), Q(FormatOhms(312)));
    EXPECT_EQ(Label(d, "InductLbl")->text(), Q(FormatNumber(TheCircuit().PrimaryInductance)) + " H");
    EXPECT_EQ(Label(d, "LabelW")->text(), "16 w");
    std::vector<QColor> colours(8, kAqua);
    colours[2] = colours[6] = colours[7] = kYellow; // inductance, primary and secondary DCR
    EXPECT_EQ(Colours(d), colours);
    EXPECT_EQ(NameEdit(d)->text(), "Audio Note Trans 012");

    ClickRow(names, 50); // Black Art EGO: 4.5 W derived, shown as 4 (halves to even)
    EXPECT_EQ(Label(d, "LabelW")->text(), "4 w");
    EXPECT_EQ(TextColour(Label(d, "LabelW")), kYellow);
    EXPECT_EQ(TextColour(Label(d, "RtLbl")), kAqua);

    ClickRow(names, 21); // fully specified
    EXPECT_EQ(Colours(d), std::vector<QColor>(8, kAqua));
    EXPECT_EQ(Label(d, "RtLbl")->text(), Q(FormatOhms(32.6L)));
}

TEST_F(TransformerListDialog, KeysAndClicksEachApplyTheEntryOnce) {
    TTransForm& d = Open(82);
    QListWidget* names = List(d, "ListBoxName");
    Host.Applied.clear();
    names->setFocus();
    QTest::keyClick(names, Qt::Key_Down);
    EXPECT_EQ(Host.Applied, std::vector<int>{83});
    EXPECT_EQ(NameEdit(d)->text(), "One Electron UBT3");
    ClickRow(names, 83); // the row already selected: still a click
    ClickRow(names, 84); // a new row: one application, not two
    EXPECT_EQ(Host.Applied, (std::vector<int>{83, 83, 84}));
}

TEST_F(TransformerListDialog, EveryNameOfTheSortedListsSelectsItsCataloguePosition) {
    TTransForm& d = Open(82);
    const auto catalogue = TransformerNames();
    QListWidget* names = List(d, "ListBoxName");
    QListWidget* byImpedance = List(d, "ListBoxImpedance");
    QListWidget* byCurrent = List(d, "ListBoxCurrent");
    for (int sort : {1, 2}) {
        QListWidget* list = sort == 1 ? byImpedance : byCurrent;
        QListWidget* other = sort == 1 ? byCurrent : byImpedance;
        ChooseSort(d, sort);
        ASSERT_EQ(FrontList(d), list);
        for (int row = 0; row < list->count(); ++row) {
            const QString name = list->item(row)->text();
            ClickRow(list, row);
            ASSERT_EQ(Text(names), name) << name.toStdString();
            const int position = names->currentRow();
            ASSERT_EQ(QString::fromUtf8(catalogue[std::size_t(position)].data()), name);
            ASSERT_EQ(d.TransformerIndex(), position);
            ASSERT_EQ(Host.Applied.back(), position);
            ASSERT_EQ(list->currentRow(), row);
            ASSERT_EQ(Text(other), name);
        }
    }
    // The impedance order places the 1000-ohm entry 130 fourth behind "User Defined".
    EXPECT_EQ(byImpedance->item(4)->text(), "Tango FW 50-10S");
    EXPECT_EQ(byCurrent->item(1)->text(), "Black Art 417");
}

TEST_F(TransformerListDialog, SwitchingTheSortOrderBringsAListToTheFrontAndAppliesNothing) {
    TTransForm& d = Open(82);
    Host.Applied.clear();
    ChooseSort(d, 1);
    EXPECT_EQ(FrontList(d), List(d, "ListBoxImpedance"));
    EXPECT_TRUE(List(d, "ListBoxImpedance")->isVisible());
    EXPECT_FALSE(List(d, "ListBoxName")->isVisible());
    ChooseSort(d, 2);
    EXPECT_EQ(FrontList(d), List(d, "ListBoxCurrent"));
    ChooseSort(d, 0);
    EXPECT_EQ(FrontList(d), List(d, "ListBoxName"));
    EXPECT_TRUE(Host.Applied.empty());
    for (const char* name : {"ListBoxName", "ListBoxImpedance", "ListBoxCurrent"})
        EXPECT_EQ(Text(List(d, name)), "One Electron UBT2") << name;
}

TEST_F(TransformerListDialog, UserDefinedKeepsTheFiguresAndOpensTheNameAndFields) {
    Host.UserName = "My Own";
    TTransForm& d = Open(82);
    QListWidget* names = List(d, "ListBoxName");
    QLineEdit* edit = NameEdit(d);
    const QLabel* note = Label(d, "Label2");
    const std::vector<QString> before = Texts(d);
    ClickRow(names, 0);
    EXPECT_EQ(Host.Applied.back(), 0);
    EXPECT_EQ(d.TransformerIndex(), 0);
    EXPECT_EQ(Texts(d), before); // the figures in force
    EXPECT_EQ(Colours(d), std::vector<QColor>(8, kAqua));
    for (const char* name : kFieldNames)
        EXPECT_TRUE(Field(d, name)->isVisible()) << name;
    EXPECT_EQ(Field(d, "CmbBxI")->currentText(), "4800");
    EXPECT_EQ(Field(d, "CmbBxSecR")->currentText(), "0.6");
    EXPECT_EQ(Field(d, "CmbBxI")->count(), 49 + 4 + 13);
    const QComboBox* ratio = Field(d, "CmbBxTR");
    EXPECT_EQ(ratio->itemText(ratio->count() - 1), "30");
    EXPECT_EQ(Field(d, "CmbBxW")->count(), 0);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(edit->text(), "My Own");
    for (const char* name : kCaptionNames)
        EXPECT_TRUE(Label(d, name)->font().bold()) << name;
    EXPECT_TRUE(note->text().startsWith("The My Own has a primary impedance"));
    EXPECT_EQ(Text(List(d, "ListBoxImpedance")), "User Defined");

    // Typing stores the name; the sentence takes it up only when the entry is shown again.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "SE Iron");
    EXPECT_EQ(Host.UserName, "SE Iron");
    EXPECT_TRUE(note->text().startsWith("The My Own has"));

    // Leaving "User Defined" closes them again, and the catalogue name shown keeps the user's.
    ClickRow(names, 82);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(Field(d, "CmbBxI")->isVisible());
    EXPECT_FALSE(Label(d, "Label101")->font().bold());
    QTest::keyClicks(edit, "changed");
    EXPECT_EQ(edit->text(), "One Electron UBT2");
    EXPECT_EQ(Host.UserName, "SE Iron");
    ClickRow(names, 0);
    EXPECT_TRUE(note->text().startsWith("The SE Iron has"));
}

TEST_F(TransformerListDialog, ALongUserNameCutsTheSentenceAt255Characters) {
    Host.UserName = QString(200, 'x');
    TTransForm& d = Open(0);
    const QLabel* note = Label(d, "Label2");
    EXPECT_EQ(note->text().size(), 255);
    EXPECT_TRUE(note->text().startsWith("The " + QString(200, 'x') + " has a primary"));
    // The stored name itself keeps at most 255 characters.
    QLineEdit* edit = NameEdit(d);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString(300, 'y'));
    EXPECT_EQ(Host.UserName, QString(255, 'y'));
}

TEST_F(TransformerListDialog, WithoutASelectionTheDialogShowsAnUnnamedEntry) {
    TTransForm& d = Open(-1);
    EXPECT_TRUE(Recorder.Errors.isEmpty());
    EXPECT_EQ(Host.Applied, std::vector<int>{-1});
    EXPECT_EQ(d.TransformerIndex(), -1);
    EXPECT_EQ(NameEdit(d)->text(), "");
    EXPECT_FALSE(NameEdit(d)->isEnabled());
    EXPECT_EQ(List(d, "ListBoxImpedance")->currentRow(), -1);
    EXPECT_TRUE(Label(d, "Label2")->text().startsWith("The  has a primary"));
}

TEST_F(TransformerListDialog, AFigureWithoutAValueShowsTheErrorAndKeepsTheCellsWrittenBefore) {
    TTransForm& d = Open(82);
    QListWidget* names = List(d, "ListBoxName");
    ClickRow(names, 0);
    const QString ratio = Label(d, "RatioLbl")->text();
    TheCircuit().RLoad = -4800; // a negative load left by "User Defined"
    ClickRow(names, 0);
    EXPECT_EQ(Recorder.Errors, QStringList{"Invalid floating point operation."});
    EXPECT_EQ(Label(d, "ImpedLbl")->text(), Q(FormatOhms(-4800)));
    EXPECT_EQ(Label(d, "RatioLbl")->text(), ratio);
}

TEST_F(TransformerListDialog, FramesFitTheValueLabelsAndCarryTheCellHints) {
    TTransForm& d = Open(82);
    std::array<QFrame*, 8> bevels{};
    for (std::size_t i = 0; i < bevels.size(); ++i)
        bevels[i] = find_control<QFrame>(d, ("Bevel" + std::to_string(i + 1)).c_str());
    const std::vector<QLabel*> values = Labels(d, kValueNames);
    const QLabel* impedance = Label(d, "ImpedLbl");
    for (std::size_t i = 0; i < 8; ++i) {
        const QRect value = values[i]->geometry();
        const QRect frame = bevels[i]->geometry();
        const QRect column = (i < 4 ? impedance : Label(d, "LabelW"))->geometry();
        EXPECT_EQ(frame.left(), column.left() - 1) << i;
        EXPECT_EQ(frame.size(), impedance->size() + QSize(2, 2)) << i;
        EXPECT_TRUE(frame.contains(value)) << i;
    }
    EXPECT_EQ(HintShortPart(HintOf(bevels[0])), "Winding ratio ");
    EXPECT_EQ(HintShortPart(HintOf(bevels[5])), "Winding ratio square ");
    EXPECT_EQ(HintShortPart(HintOf(bevels[6])), "Primary DC Resistance");
    EXPECT_EQ(HintOf(bevels[3]), HintOf(bevels[7]));
    EXPECT_EQ(HintOf(bevels[0]), HintOf(bevels[4]));
    // Hovering a value reaches its frame, whose long hint goes to the main window's hint line.
    const QPoint centre = values[6]->geometry().center();
    EXPECT_EQ(d.childAt(centre), bevels[6]);
    QStatusTipEvent tip(HintLongPart(HintOf(bevels[6])));
    QApplication::sendEvent(bevels[6], &tip);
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
    const QFrame* frame = find_control<QFrame>(d, "BevelHelp");

    // Hover over a caption: the frame goes round it and the topic follows.
    QLabel* maxCurrent = Label(d, "Label106");
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(maxCurrent, &move);
    const QRect label = maxCurrent->geometry();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->geometry(),
              QRect(label.left() - 3, label.top() - 1, label.width() + 5, label.height() + 2));
    EXPECT_EQ(Host.Topics.back(), 1390);
    EXPECT_EQ(Host.Entries.back(), 9);
    // The same label again changes nothing more.
    const std::size_t topics = Host.Topics.size();
    QApplication::sendEvent(maxCurrent, &move);
    EXPECT_EQ(Host.Topics.size(), topics);
    // Over the Accept button: topic only, the frame stays.
    QApplication::sendEvent(Button(d, "OKBtn"), &move);
    EXPECT_EQ(Host.Topics.back(), 1420);
    EXPECT_TRUE(frame->isVisible());
    QListWidget* names = List(d, "ListBoxName");
    QApplication::sendEvent(names->viewport(), &move);
    EXPECT_EQ(Host.Topics.back(), 1320);
    // Over the window itself the frame goes away.
    QMouseEvent bare(QEvent::MouseMove, QPointF(603, 276), QPointF(603, 276), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(&d, &bare);
    EXPECT_FALSE(frame->isVisible());

    // Press and release of a caption.
    QLabel* inductance = Label(d, "Label103");
    const QPoint at = inductance->pos();
    QTest::mousePress(inductance, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(inductance->pos(), at + QPoint(1, 1));
    EXPECT_EQ(frame->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(Host.Shown, 1);
    EXPECT_EQ(Host.Topics.back(), 1360);
    QTest::mouseRelease(inductance, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(inductance->pos(), at);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(frame->frameShadow(), QFrame::Raised);

    // Focus: the name list has its topic, a drop-down field none.
    names->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Host.Topics.back(), 1320);
    EXPECT_EQ(Host.Entries.back(), 2);
    ClickRow(names, 0);
    QComboBox* inductanceField = Field(d, "CmbBxH");
    inductanceField->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Host.Topics.back(), 0);

    // Keys: F1 shows the window; every key sets the name topic.
    QTest::keyClick(inductanceField, Qt::Key_1);
    EXPECT_EQ(Host.Topics.back(), 1310);
    EXPECT_EQ(Host.Shown, 1);
    QTest::keyClick(NameEdit(d), Qt::Key_F1);
    EXPECT_EQ(Host.Shown, 2);
    EXPECT_EQ(Host.Topics.back(), 1310);

    // Closing puts the main window's list back.
    QTest::keyClick(NameEdit(d), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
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
            QListWidget* names = List(d, "ListBoxName");
            ClickRow(names, 1);
            ClickRow(names, 50);
            switch (c.How) {
            case Close::Accept:
                QTest::mouseClick(Button(d, "OKBtn"), Qt::LeftButton);
                break;
            case Close::Cancel:
                QTest::mouseClick(Button(d, "CancelBtn"), Qt::LeftButton);
                break;
            case Close::EnterInList:
                QTest::keyClick(names, Qt::Key_Return);
                break;
            case Close::Escape:
                QTest::keyClick(names, Qt::Key_Escape);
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
