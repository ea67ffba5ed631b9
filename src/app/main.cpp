// Program start: one instance per user, the splash, the title, the main window, the event loop.
#include <QApplication>
#include <memory>

#include "platform/convert.h"
#include "ui/kit/single_instance.h"
#include "ui/main/main.h"
#include "ui/splash/splash.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    LoadSeparatorsFromLocale();

    // A second start hands over to the running instance and shows nothing.
    TSingleInstance instance(DefaultInstanceName());
    if (!instance.Claim())
        return 0;

    auto splash = std::make_unique<TSplashForm>();
    splash->ShowNow();

    // The caption of every error box.
    QApplication::setApplicationName(QStringLiteral("Corvane"));

    TMainForm form(nullptr, splash.get());
    splash.reset();
    QObject::connect(&instance, &TSingleInstance::ActivationRequested, &form,
                     [&form] { form.BringToFront(); });
    form.show();
    return app.exec();
}
