// The program start: one main window and the event loop.
#include <QApplication>
#include <QLocale>
#include <filesystem>
#include <iostream>

#include "ui/app/AppIdentity.h"
#include "ui/app/CommandLine.h"
#include "ui/app/QtTranslations.h"
#include "ui/main/MPK_PAS_KELD1.h"
#include "ui/platform/CommandLineFile.h"
#include "ui/platform/Console.h"
#include "ui/platform/FontEngine.h"
#include "ui/platform/SingleInstance.h"
#include "ui/platform/UiFont.h"

int main(int argc, char* argv[]) {
    // --help and --version answer before Qt looks for a display.
    const rokal::AppCommandLine command = rokal::ReadAppCommandLine(argc, argv);
    if (command.action != rokal::AppCommandLine::Action::Run) {
        rokal::UseParentConsole();
    }
    if (const std::optional<int> status =
            rokal::AnswerWithoutWindow(command, std::cout, std::cerr)) {
        return *status;
    }

    rokal::PreferEmbeddableFontEngine();
    QApplication app(argc, argv);
    rokal::ApplyApplicationIdentity(app);
    rokal::InstallQtTranslations(app, QLocale::system());
    rokal::ApplyPlatformUiFont();

    // A file named on the command line, as a file manager passes it: its name byte
    // for byte, as rokal-cli takes it.
    std::filesystem::path file;
    if (command.file) {
        file = rokal::CommandLineFilePath(*command.file);
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(file, error);
        if (!error) {
            file = absolute;
        }
    }
    // One running copy: a copy already running opens the file and comes to the front.
    rokal::SingleInstance instance(rokal::DefaultInstanceKey());
    if (instance.HandOver(file)) {
        return 0;
    }
    if (!instance.Listen() && instance.HandOver(file)) {
        return 0;  // another copy started at the same moment and took the channel
    }

    TMPK_FRM_KELD1 window;
    TMPK_FRM_KELD1::SetMainWindow(&window);
    window.show();
    QObject::connect(&instance, &rokal::SingleInstance::FileHandedOver, &window,
                     [&window](const std::filesystem::path& path) { window.ComeForward(path); });
    if (!file.empty()) {
        window.OpenScheduleWindow(file);
    }
    return app.exec();
}
