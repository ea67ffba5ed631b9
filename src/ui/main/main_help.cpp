// The main window's Quick Help: the hover, press and focus handlers of its setup box, results
// panel and pages that feed the Quick Help window.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "ui/help/help.h"
#include "ui/help/help_texts.h"
#include "ui/kit/guard.h"
#include "ui/kit/layout.h"
#include "ui/kit/quick_help_host.h"
#include "ui/kit/spin_edit.h"
#include "ui/kit/strings.h"
#include "ui/kit/tag.h"
#include "ui/main/main.h"
#include "ui/main/main_ui.h"
#include "ui/schematic/schematic_radio_group.h"
#include "ui/schematic/schematic_ui.h"

namespace {

QWidget* ChildUnder(QWidget* widget, QEvent* event) {
    return widget->childAt(static_cast<QMouseEvent*>(event)->position().toPoint());
}

// True when the move reached the widget's own surface, not a child that passed it on.
bool OverBackground(QWidget* widget, QEvent* event) {
    return ChildUnder(widget, event) == nullptr;
}

} // namespace

// Routes the main window's mouse, focus and activation events to its Quick Help handlers (a
// friend of the window: the handlers are its own).
class TMainHelpFilter final : public QObject {
public:
    enum class Role { SetupLabel, ResultLabel, SetupControl, Panel2, Panel3, OutputBevel, Enter, Form };

    explicit TMainHelpFilter(TMainForm& form) : QObject(&form), Form(form) {}

    void Watch(QWidget* widget, Role role, bool track = true) {
        if (!widget)
            return;
        Roles.insert(widget, role);
        if (track)
            widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }
    // Pointer moves over this inner widget are moves over control.
    void WatchAlias(QWidget* inner, QWidget* control) {
        AliasOf.insert(inner, control);
        inner->setMouseTracking(true);
        inner->installEventFilter(this);
    }
    // Focus entering this widget is the Enter of control.
    void WatchEnter(QWidget* widget, QObject* control) {
        if (!widget)
            return;
        EnterOf.insert(widget, control);
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseMove:
            Move(watched, event);
            break;
        case QEvent::MouseButtonPress:
            Press(watched, true, event);
            break;
        case QEvent::MouseButtonRelease:
            Press(watched, false, event);
            break;
        case QEvent::FocusIn:
            if (QObject* control = EnterOf.value(watched); control && Enters(control, event))
                RunGuarded(&Form, [&] { Form.CmbBxTubeEnter(control); });
            break;
        case QEvent::WindowActivate:
            if (watched == &Form)
                RunGuarded(&Form, [&] { Form.FormActivate(&Form); });
            break;
        case QEvent::WindowDeactivate:
            if (watched == &Form) {
                QWidget* focus = Form.focusWidget();
                LeftInControl = EnterOf.value(focus, focus);
                Deactivated = true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Whether focus coming into control enters it. Focus coming back after a drop-down list, or
    // with the window to the control that had it when the window was left, is no entering. A
    // click that chose another control while the window was inactive reaches it only with the
    // window's activation, and that is an entering.
    bool Enters(QObject* control, QEvent* event) const {
        switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::PopupFocusReason:
            return false;
        case Qt::ActiveWindowFocusReason:
            return Deactivated && control != LeftInControl;
        default:
            return true;
        }
    }

    // The results caption under a point of one of the output rows' hint frames.
    QLabel* CaptionUnder(QObject* bevel, QEvent* event) const {
        auto* widget = static_cast<QWidget*>(bevel);
        const QPoint at =
            widget->mapTo(UiOf(Form).Panel3, static_cast<QMouseEvent*>(event)->position().toPoint());
        for (QObject* o : Roles.keys())
            if (Roles.value(o) == Role::ResultLabel)
                if (auto* label = static_cast<QLabel*>(o); label->geometry().contains(at))
                    return label;
        return nullptr;
    }

    void Move(QObject* watched, QEvent* event) {
        watched = AliasOf.value(watched, watched);
        if (!Roles.contains(watched))
            return;
        switch (Roles.value(watched)) {
        case Role::SetupLabel:
        case Role::SetupControl:
            RunGuarded(&Form, [&] { Form.Label3MouseMove(watched); });
            break;
        case Role::ResultLabel:
            RunGuarded(&Form, [&] { Form.Label13MouseMove(watched); });
            break;
        case Role::OutputBevel:
            if (QLabel* caption = CaptionUnder(watched, event))
                RunGuarded(&Form, [&] { Form.Label13MouseMove(caption); });
            break;
        case Role::Panel2:
            if (OverBackground(UiOf(Form).Panel2, event))
                RunGuarded(&Form, [&] { Form.Panel2MouseMove(UiOf(Form).Panel2); });
            break;
        case Role::Panel3:
            if (OverBackground(UiOf(Form).Panel3, event))
                RunGuarded(&Form, [&] { Form.Panel3MouseMove(UiOf(Form).Panel3); });
            break;
        default:
            break;
        }
    }

    void Press(QObject* watched, bool down, QEvent* event) {
        if (!Roles.contains(watched))
            return;
        QObject* label = watched;
        Role role = Roles.value(watched);
        if (role == Role::OutputBevel) {
            label = CaptionUnder(watched, event);
            role = Role::ResultLabel;
            if (!label)
                return;
        }
        if (role == Role::SetupLabel)
            RunGuarded(&Form, [&] { down ? Form.Label3MouseDown(label) : Form.Label3MouseUp(label); });
        else if (role == Role::ResultLabel)
            RunGuarded(&Form, [&] { down ? Form.Label13MouseDown(label) : Form.Label13MouseUp(label); });
    }

    TMainForm& Form;
    QHash<QObject*, Role> Roles;
    QHash<QObject*, QObject*> EnterOf;
    QHash<QObject*, QObject*> AliasOf;
    // The control (or other widget) that had the focus when the window was last left.
    QPointer<QObject> LeftInControl;
    bool Deactivated = false;
};

namespace {

// Focus may land on a field's inner editor; it is the field's Enter all the same.
void WatchFieldEnter(TMainHelpFilter& filter, QWidget* field) {
    filter.WatchEnter(field, field);
    if (auto* box = qobject_cast<QComboBox*>(field); box && box->lineEdit())
        filter.WatchEnter(box->lineEdit(), field);
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
        for (QLineEdit* edit : spin->findChildren<QLineEdit*>())
            filter.WatchEnter(edit, field);
}

} // namespace

void TMainForm::SetupQuickHelp() {
    Ui->BevelHelp = MakeHelpFrame(Ui->Panel2);
    Ui->BevelHelp2 = MakeHelpFrame(Ui->Panel3);
    Ui->BevelHelp2->setObjectName(QStringLiteral("BevelHelp2"));
    HelpForm = std::make_unique<THelpForm>(FHelpTopic, FExpanded);

    using Role = TMainHelpFilter::Role;
    auto* filter = new TMainHelpFilter(*this);
    HelpFilter = filter;
    filter->Watch(this, Role::Form, false);
    filter->Watch(Ui->Panel2, Role::Panel2);
    filter->Watch(Ui->Panel3, Role::Panel3);
    for (QLabel* label : {Ui->Label3, Ui->Label1, Ui->Label28, Ui->Label33, Ui->Label19, Ui->Label18,
                          Ui->Label10, Ui->Label12, Ui->Label37})
        filter->Watch(label, Role::SetupLabel);
    for (QLabel* label : Ui->Panel3->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (const int tag = TagOf(label); tag >= 20 && tag <= 73)
            filter->Watch(label, Role::ResultLabel);
    for (QFrame* bevel : {Ui->Bevel11, Ui->Bevel12, Ui->Bevel13})
        filter->Watch(bevel, Role::OutputBevel);
    filter->Watch(Ui->UnitsSpnEdt, Role::SetupControl);
    for (QLineEdit* edit : Ui->UnitsSpnEdt->findChildren<QLineEdit*>())
        filter->WatchAlias(edit, Ui->UnitsSpnEdt);
    filter->Watch(Ui->CalcBtn, Role::SetupControl);
    TSchematicPage& schematic = *Ui->SchematicPage;
    for (QWidget* control :
         std::initializer_list<QWidget*>{UiOf(schematic).RadioButtonCathode, UiOf(schematic).RadioButtonFixed,
                                         UiOf(schematic).ChckBxShowV, UiOf(schematic).ChckBxShowVal})
        filter->Watch(control, Role::SetupControl);
    // The pages report the moves over their buttons themselves.
    for (QWidget* page : std::initializer_list<QWidget*>{Ui->CurvesPage, Ui->ScopePage})
        for (QToolButton* button : page->findChildren<QToolButton*>())
            button->setMouseTracking(true);

    for (QWidget* field : std::initializer_list<QWidget*>{Ui->CmbBxTube, Ui->UnitsSpnEdt, Ui->CmbBxTran,
                                                          Ui->CmbBxVin, Ui->IqCmbBx, Ui->VBCmbBx, Ui->RkCmbBx,
                                                          Ui->TransformerCmbBx, Ui->RloadCmbBx})
        WatchFieldEnter(*filter, field);
    for (QWidget* control :
         std::initializer_list<QWidget*>{UiOf(schematic).RadioButtonCathode, UiOf(schematic).RadioButtonFixed,
                                         UiOf(schematic).ChckBxShowV, UiOf(schematic).ChckBxShowVal})
        filter->WatchEnter(control, control);
    for (QGroupBox* group : std::initializer_list<QGroupBox*>{
             UiOf(schematic).RdGrpACDC, UiOf(schematic).RdGrpTran, UiOf(schematic).RdGrpPS}) {
        filter->WatchEnter(group, group);
        for (QRadioButton* button : group->findChildren<QRadioButton*>())
            filter->WatchEnter(button, group);
    }
}

void TMainForm::Label3MouseMove(QObject* Sender) {
    ShowHoveredTopic(TagOf(Sender), qobject_cast<const QLabel*>(Sender));
}

void TMainForm::ShowHoveredTopic(int tag, const QLabel* label) {
    if (!HelpForm)
        return;
    if (tag == TagOf(Ui->BevelHelp))
        return;
    if (label) {
        FrameHelpLabel(Ui->BevelHelp, label);
        SetTag(Ui->BevelHelp, tag);
    }
    HelpForm->SelectTopic(tag);
    FHelpTopic = tag * 10;
    HelpForm->RefreshIfVisible();
}

void TMainForm::Label13MouseMove(QObject* Sender) {
    if (!HelpForm)
        return;
    const int tag = TagOf(Sender);
    if (tag == TagOf(Ui->BevelHelp2))
        return;
    if (auto* label = qobject_cast<QLabel*>(Sender)) {
        FrameHelpLabel(Ui->BevelHelp2, label);
        SetTag(Ui->BevelHelp2, tag);
    }
    HelpForm->SelectTopic(tag);
    FHelpTopic = tag * 10;
    HelpForm->RefreshIfVisible();
}

void TMainForm::Label3MouseDown(QObject* Sender) {
    if (!HelpForm)
        return;
    PressHelpLabel(Sender, Ui->BevelHelp, *this, 0);
}

void TMainForm::Label13MouseDown(QObject* Sender) {
    if (!HelpForm)
        return;
    PressHelpLabel(Sender, Ui->BevelHelp2, *this, 0);
}

void TMainForm::Label3MouseUp(QObject* Sender) {
    ReleaseHelpLabel(Sender, Ui->BevelHelp);
}

void TMainForm::Label13MouseUp(QObject* Sender) {
    ReleaseHelpLabel(Sender, Ui->BevelHelp2);
}

void TMainForm::Panel2MouseMove(QObject*) {
    for (QFrame* frame : {Ui->BevelHelp, Ui->BevelHelp2}) {
        frame->hide();
        SetTag(frame, 0);
    }
}

void TMainForm::Panel3MouseMove(QObject* Sender) {
    Panel2MouseMove(Sender);
}

void TMainForm::CmbBxTubeEnter(QObject* Sender) {
    ShowEnteredTopic(TagOf(Sender));
}

void TMainForm::ShowEnteredTopic(int tag) {
    if (!HelpForm)
        return;
    HelpForm->SelectTopic(tag);
    FHelpTopic = tag * 10;
    HelpForm->RefreshIfVisible();
}

void TMainForm::PageFieldKeyDown(int tag, int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        CalcBtnClick(this);
    FHelpTopic = tag * 10;
    if (key == Qt::Key_F1)
        QuickHelp1Click(this);
}

void TMainForm::FormActivate(QObject*) {
    if (HelpForm)
        HelpForm->FillHelpTopics();
}
