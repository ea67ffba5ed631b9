#pragma once
// Answers the modal dialog that the code run next opens, with a guard against a test that would
// otherwise wait on it for ever:
//
//     const auto answer = AnswerChildDialog<TStorageForm>(&form, [](TStorageForm& d) { ... });
//     RunStorageCommand(form, mode); // the dialog's modal loop runs the answer
//
// The answer runs once, as soon as the dialog shows (looked for at every pass of the event loop,
// in steps of 10 ms). Should no dialog show within the bound, the test fails and the modal
// dialog that holds the loop, if any, is rejected; should the dialog still be open at the bound,
// the test fails and the dialog is rejected. Either way the modal loop ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <utility>

class [[nodiscard]] TModalAnswer final {
public:
    using Finder = std::function<QDialog*()>;
    using Answer = std::function<void(QDialog&)>;
    static constexpr int kBoundMs = 5000;

    TModalAnswer(Finder find, Answer answer, int boundMs = kBoundMs)
        : Find(std::move(find)), Respond(std::move(answer)), BoundMs(boundMs) {
        Poll.setInterval(10);
        QObject::connect(&Poll, &QTimer::timeout, [this] { Look(); });
        Bound.setSingleShot(true);
        QObject::connect(&Bound, &QTimer::timeout, [this] { Expire(); });
        Poll.start();
        Bound.start(BoundMs);
        // The first look comes with the first pass of the event loop.
        QTimer::singleShot(0, &Poll, [this] { Look(); });
    }
    TModalAnswer(const TModalAnswer&) = delete;
    TModalAnswer& operator=(const TModalAnswer&) = delete;

    // Whether the dialog showed and was answered.
    bool Seen() const { return Answered; }
    // The dialog answered, while it exists.
    QDialog* Dialog() const { return Shown; }

private:
    void Look() {
        if (Answered)
            return;
        QDialog* dialog = Find();
        if (dialog == nullptr || !dialog->isVisible())
            return;
        Answered = true;
        Poll.stop();
        Shown = dialog;
        Respond(*dialog);
    }
    void Expire() {
        Poll.stop();
        if (!Answered) {
            ADD_FAILURE() << "no dialog showed within " << BoundMs << " ms";
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                modal->reject();
        } else if (Shown && Shown->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open for " << BoundMs << " ms";
            Shown->reject();
        }
    }

    Finder Find;
    Answer Respond;
    int BoundMs;
    QTimer Poll;
    QTimer Bound;
    bool Answered = false;
    QPointer<QDialog> Shown;
};

// The dialog of type T among owner's children.
template <class T, class Act>
TModalAnswer AnswerChildDialog(QObject* owner, Act act, int boundMs = TModalAnswer::kBoundMs) {
    return TModalAnswer(
        [owner]() -> QDialog* {
            for (T* dialog : owner->findChildren<T*>())
                if (dialog->isVisible())
                    return dialog;
            return nullptr;
        },
        [act](QDialog& dialog) { act(static_cast<T&>(dialog)); }, boundMs);
}

// The dialog of type T among the top-level windows (a dialog without an owner).
template <class T, class Act>
TModalAnswer AnswerTopLevelDialog(Act act, int boundMs = TModalAnswer::kBoundMs) {
    return TModalAnswer(
        []() -> QDialog* {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<T*>(window); dialog && dialog->isVisible())
                    return dialog;
            return nullptr;
        },
        [act](QDialog& dialog) { act(static_cast<T&>(dialog)); }, boundMs);
}

// A dialog the test holds already (one that lives for the whole run), once it shows.
template <class T, class Act>
TModalAnswer AnswerDialog(T& dialog, Act act, int boundMs = TModalAnswer::kBoundMs) {
    return TModalAnswer([&dialog]() -> QDialog* { return &dialog; },
                        [act](QDialog& shown) { act(static_cast<T&>(shown)); }, boundMs);
}
